// The activity table's lists of files read ahead, against what each activity's
// scene reads as it starts: a picture or particle file the list lacks would be
// loaded in the scene's first frame, the stutter the loading screen is there to hide.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "engine/base/Assets.h"
#include "engine/director/Director.h"
#include "engine/scene/Texture.h"
#include "game/Main.h"
#include "game/buswash/WHL_level_Screen.h"
#include "game/lunchbox/PKD_DoneScreen.h"
#include "game/shell/GameState.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Routes.h"
#include "tests/game/GameFixture.h"

namespace felquist::test {
namespace {

// Every file in `read` is listed, and every listed name is an asset.
void expectListed(const std::set<std::string>& read, std::span<const char* const> pictures,
                  std::span<const char* const> particleFiles) {
    std::set<std::string> unlisted = read;
    for (const char* name : pictures) unlisted.erase(name);
    for (const char* name : particleFiles) unlisted.erase(name);
    EXPECT_EQ(GameTest::quoted(unlisted), "") << "read by the scene as it starts but not listed";
    for (const auto list : {pictures, particleFiles}) {
        for (const char* name : list) {
            EXPECT_EQ(fq::Assets::read(name, 64u << 20).status, fq::ReadStatus::Ok) << name << " is no asset";
        }
    }
}

using ActivityFiles = GameTest;

TEST_F(ActivityFiles, EachListHoldsWhatTheSceneReadsAsItStarts) {
    for (int number = 1; number <= 8; ++number) {
        SCOPED_TRACE("activity " + std::to_string(number));
        const Activity* activity = findActivity(number);
        ASSERT_NE(activity, nullptr);
        fq::TextureCache::shared().clear();  // what the scene before holds is read again
        const auto read = filesReadDuring([&] {
            fq::Director::getInstance()->replaceScene(activity->createScene());
            wait(1.0f);
        });
        expectListed(read, activity->pictures, activity->particleFiles);
    }
}

TEST_F(ActivityFiles, TheTitlesListHoldsWhatTheLaunchReads) {
    fq::TextureCache::shared().clear();
    const auto read = filesReadDuring([&] {
        relaunch();
        frames(1);
    });
    ASSERT_EQ(screenClass(), "MRN_main_Screen");
    expectListed(read, titlePictures(), {});
}

TEST_F(ActivityFiles, EachBusLevelsListHoldsWhatItReadsAsItStarts) {
    for (std::size_t k = 0; k < busLevels().size(); ++k) {
        SCOPED_TRACE("bus level " + std::to_string(k + 1));
        const BusLevel& level = busLevels()[k];
        fq::TextureCache::shared().clear();
        const auto read = filesReadDuring([&] {
            fq::Director::getInstance()->replaceScene(level.createScene());
            wait(1.0f);
        });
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
        const auto read = filesReadDuring([&] { wait(1.1f); });  // the swap, and the new scene's first second
        ASSERT_NE(fq::Director::getInstance()->getRunningScene(), finished);
        EXPECT_EQ(quoted(read), "") << "read at the swap";
    }
}

TEST_F(ActivityFiles, TheLoadingScreensListHoldsWhatItShowsAndANextButtonReadsIt) {
    whichLevel = 0;  // routes nowhere: nothing else read ahead
    fq::TextureCache::shared().clear();
    auto read = filesReadDuring([&] {
        fq::Director::getInstance()->getRunningScene()->addChild(LoadingScreen::create(), 1500);
        frames(1);
    });
    expectListed(read, LoadingScreen::pictures(), {});

    // The lunch box's done screen: its next button opens the loading screen after 0.5 s.
    whichLevel = 4;
    fq::Director::getInstance()->replaceScene(PKD_DoneScreen::scene());
    wait(1.0f);
    fq::TextureCache::shared().removeUnused();  // the loading screen above is gone
    tap(900, 720);
    wait(0.45f);
    read = filesReadDuring([&] { wait(0.1f); });
    ASSERT_EQ(findClass(screen(), "LoadingScreen") != nullptr, true);
    for (const char* name : LoadingScreen::pictures()) EXPECT_EQ(read.count(name), 0u) << name << " read at use";
}

// Ways in without a loading screen, each read ahead as the screen before leads there: the map
// from the title, an activity from its map button's press, a bus level from its bus's press.
TEST_F(ActivityFiles, ScreensEnteredByAButtonFindTheirFilesRead) {
    relaunch();
    wait(3.0f);  // a child looks at the title a while
    auto read = filesReadDuring([&] {
        tap(678, 202);  // the title's play button
        wait(1.0f);
    });
    ASSERT_EQ(screenClass(), "MRN_level_Screen");
    EXPECT_EQ(quoted(read), "") << "read by the map as it starts";

    tap(215, 487);  // the wake-up's button
    wait(0.25f);    // the press, until just before its activity starts
    read = filesReadDuring([&] { wait(1.0f); });
    ASSERT_EQ(screenClass(), "MRN_level_1");
    EXPECT_EQ(quoted(read), "") << "read by the activity as it starts";

    whichLevel = 7;
    fq::Director::getInstance()->replaceScene(WHL_level_Screen::createScene());
    wait(0.5f);
    tap(538, 300);  // the bus in view, the first
    wait(0.75f);    // the press, until just before its level starts
    read = filesReadDuring([&] { wait(1.0f); });
    ASSERT_EQ(screenClass(), "WHL_level_1");
    EXPECT_EQ(quoted(read), "") << "read by the level as it starts";
}

}  // namespace
}  // namespace felquist::test
