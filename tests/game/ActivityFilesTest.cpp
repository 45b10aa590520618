// The activity table's lists of files read ahead, against what each activity's
// scene reads as it starts: a picture or particle file the list lacks would be
// loaded in the scene's first frame, the stutter the loading screen is there to hide.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>

#include "engine/base/Assets.h"
#include "engine/director/Director.h"
#include "engine/scene/Texture.h"
#include "game/Main.h"
#include "game/buswash/WHL_level_Screen.h"
#include "game/shell/GameState.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Routes.h"
#include "tests/game/GameFixture.h"

namespace felquist::test {
namespace {

// The asset folder, noting each name read.
class RecordingSource : public fq::AssetSource {
public:
    explicit RecordingSource(std::set<std::string>* names) : names_(names) {}
    fq::ReadResult read(const std::string& name, std::size_t cap) override {
        names_->insert(name);
        return fq::readRegularFile(std::string(FELQUIST_ASSET_DIR) + "/" + name, cap);
    }

private:
    std::set<std::string>* names_;
};

bool endsWith(const std::string& name, const char* tail) {
    const std::string t = tail;
    return name.size() >= t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0;
}

// Every picture and particle file in `read` is listed, and every listed name is an asset.
void expectListed(const std::set<std::string>& read, std::span<const char* const> pictures,
                  std::span<const char* const> particleFiles) {
    std::set<std::string> listed(pictures.begin(), pictures.end());
    listed.insert(particleFiles.begin(), particleFiles.end());
    std::string unlisted;
    for (const std::string& name : read) {
        if ((endsWith(name, ".png") || endsWith(name, ".plist")) && !listed.count(name)) {
            unlisted += "\"" + name + "\", ";
        }
    }
    EXPECT_EQ(unlisted, "") << "read by the scene as it starts but not listed";
    for (const std::string& name : listed) {
        EXPECT_EQ(fq::Assets::read(name, 64u << 20).status, fq::ReadStatus::Ok) << name << " is no asset";
    }
}

using ActivityFiles = GameTest;

TEST_F(ActivityFiles, EachListHoldsWhatTheSceneReadsAsItStarts) {
    for (int number = 1; number <= 8; ++number) {
        SCOPED_TRACE("activity " + std::to_string(number));
        const Activity* activity = findActivity(number);
        ASSERT_NE(activity, nullptr);
        std::set<std::string> read;
        fq::Assets::setSource(std::make_unique<RecordingSource>(&read));
        fq::TextureCache::shared().clear();  // what the scene before holds is read again
        fq::Director::getInstance()->replaceScene(activity->createScene());
        wait(1.0f);
        fq::Assets::setSource(nullptr);

        expectListed(read, activity->pictures, activity->particleFiles);
    }
}

TEST_F(ActivityFiles, TheTitlesListHoldsWhatTheLaunchReads) {
    std::set<std::string> read;
    fq::Assets::setSource(std::make_unique<RecordingSource>(&read));
    fq::TextureCache::shared().clear();
    relaunch();
    frames(1);
    fq::Assets::setSource(nullptr);
    ASSERT_EQ(screenClass(), "MRN_main_Screen");
    expectListed(read, titlePictures(), {});
}

TEST_F(ActivityFiles, EachBusLevelsListHoldsWhatItReadsAsItStarts) {
    for (std::size_t k = 0; k < busLevels().size(); ++k) {
        SCOPED_TRACE("bus level " + std::to_string(k + 1));
        const BusLevel& level = busLevels()[k];
        std::set<std::string> read;
        fq::Assets::setSource(std::make_unique<RecordingSource>(&read));
        fq::TextureCache::shared().clear();
        fq::Director::getInstance()->replaceScene(level.createScene());
        wait(1.0f);
        fq::Assets::setSource(nullptr);
        expectListed(read, level.pictures, level.particleFiles);
    }
}

TEST_F(ActivityFiles, AnActivityEnteredThroughTheLoadingScreenFindsItsFilesRead) {
    for (int number = 1; number <= 8; ++number) {
        SCOPED_TRACE("activity " + std::to_string(number));
        whichLevel = number;
        fq::Scene* finished = fq::Director::getInstance()->getRunningScene();
        finished->addChild(LoadingScreen::create(), 1500);
        wait(5.9f);
        std::set<std::string> read;
        fq::Assets::setSource(std::make_unique<RecordingSource>(&read));
        wait(1.1f);  // the swap, and the new scene's first second
        fq::Assets::setSource(nullptr);
        ASSERT_NE(fq::Director::getInstance()->getRunningScene(), finished);
        std::erase_if(read,
                      [](const std::string& name) { return !endsWith(name, ".png") && !endsWith(name, ".plist"); });
        EXPECT_TRUE(read.empty()) << "read at the swap: " << *read.begin();
    }
}

// The map is entered from the title with no loading screen; the title reads its files ahead.
TEST_F(ActivityFiles, TheMapEnteredFromTheTitleFindsItsFilesRead) {
    relaunch();
    ASSERT_EQ(screenClass(), "MRN_main_Screen");
    wait(3.0f);  // a child looks at the title a while
    std::set<std::string> read;
    fq::Assets::setSource(std::make_unique<RecordingSource>(&read));
    fq::Director::getInstance()->replaceScene(createMapScene());
    wait(1.0f);
    fq::Assets::setSource(nullptr);
    ASSERT_EQ(screenClass(), "MRN_level_Screen");
    std::erase_if(read, [](const std::string& name) { return !endsWith(name, ".png") && !endsWith(name, ".plist"); });
    std::string atTheSwap;
    for (const std::string& name : read) atTheSwap += "\"" + name + "\", ";
    EXPECT_EQ(atTheSwap, "") << "read by the map as it starts";
}

// An activity started from the map has its files read while its button is pressed.
TEST_F(ActivityFiles, AnActivityStartedFromTheMapFindsItsFilesRead) {
    relaunch();
    wait(3.0f);
    tap(678, 202);  // the title's play button
    wait(0.4f);
    ASSERT_EQ(screenClass(), "MRN_level_Screen");
    tap(215, 487);  // the wake-up's button
    std::set<std::string> read;
    wait(0.25f);  // the press, until just before its activity starts
    fq::Assets::setSource(std::make_unique<RecordingSource>(&read));
    wait(1.0f);
    fq::Assets::setSource(nullptr);
    ASSERT_EQ(screenClass(), "MRN_level_1");
    std::erase_if(read, [](const std::string& name) { return !endsWith(name, ".png") && !endsWith(name, ".plist"); });
    std::string atTheSwap;
    for (const std::string& name : read) atTheSwap += "\"" + name + "\", ";
    EXPECT_EQ(atTheSwap, "") << "read by the activity as it starts";
}

// A bus level has its files read while the chosen bus's press plays.
TEST_F(ActivityFiles, ABusLevelFindsItsFilesReadWhenItsBusIsChosen) {
    whichLevel = 7;
    fq::Director::getInstance()->replaceScene(WHL_level_Screen::createScene());
    wait(0.5f);
    tap(538, 300);  // the bus in view, the first
    wait(0.75f);    // the press, until just before its level starts
    std::set<std::string> read;
    fq::Assets::setSource(std::make_unique<RecordingSource>(&read));
    wait(1.0f);
    fq::Assets::setSource(nullptr);
    ASSERT_EQ(screenClass(), "WHL_level_1");
    std::erase_if(read, [](const std::string& name) { return !endsWith(name, ".png") && !endsWith(name, ".plist"); });
    std::string atTheSwap;
    for (const std::string& name : read) atTheSwap += "\"" + name + "\", ";
    EXPECT_EQ(atTheSwap, "") << "read by the level as it starts";
}

}  // namespace
}  // namespace felquist::test
