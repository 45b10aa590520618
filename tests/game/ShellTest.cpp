// The shell and the first two screens, driven like a child and a host would:
// launches, the map's buttons, the exit popup, the screen overlay, the loading
// screen's routing and the map's closing scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "engine/app/Runtime.h"
#include "engine/director/Director.h"
#include "engine/store/AtomicFile.h"
#include "game/routine/MRN_level_1.h"
#include "game/routine/MRN_level_Screen.h"
#include "game/shell/GameState.h"
#include "game/shell/LoadingScreen.h"

namespace felquist::test {
namespace {

using fq::Director;
using fq::Sprite;

// Tap points for level buttons 1 to 7, in order. The table counts from 0, while levelButton()
// counts from 1, so the point for button k is kButtonAt[k - 1].
constexpr float kButtonAt[7][2] = {{215, 487}, {436, 485}, {653, 488}, {879, 490}, {224, 288}, {446, 286}, {666, 288}};

// Drives the shell from the title that a launch leaves in front. openLevel1() goes through
// openMap(), and both need the title showing when they are called. A failed ASSERT in a helper
// ends that helper, not the test that called it.
class Shell : public GameTest {
protected:
    /// From the title: wait for the play button to slide in, tap it, land on the map.
    void openMap() {
        wait(3.0f);
        tap(678, 202);
        wait(0.4f);
        ASSERT_EQ(screenClass(), "MRN_level_Screen");
    }
    // Relies on stored progress of at least 1, which the first launch writes; with 0 the first
    // button is dimmed and ignores the tap.
    void openLevel1() {
        openMap();
        tap(kButtonAt[0][0], kButtonAt[0][1]);
        wait(0.4f);
        ASSERT_EQ(screenClass(), "MRN_level_1");
    }
    Sprite* levelButton(int k) { return findSprite(screen(), "Level_" + std::to_string(k) + ".png"); }
    // Counts exact file name matches. The cast is there because std::count returns a signed
    // number, while the tests compare with unsigned literals.
    std::size_t countPlayed(const std::string& file) {
        auto files = sound().playedFiles();
        return static_cast<std::size_t>(std::count(files.begin(), files.end(), file));
    }
};

TEST_F(Shell, FirstLaunchWritesProgressOnceAndLaterLaunchesKeepIt) {
    EXPECT_EQ(store().getInt("Total_Level"), 1);
    EXPECT_TRUE(store().getBool("BOOL_coins"));
    EXPECT_EQ(screenClass(), "MRN_main_Screen");
    EXPECT_EQ(sound().musicFile(), "bg_music.mp3");
    EXPECT_TRUE(sound().musicLoops());
    EXPECT_FLOAT_EQ(sound().musicVolume(), 0.5f);

    // Progress stored by a level survives the next launch; the choices are reset.
    store().setInt("Total_Level", 4);
    store().flush();
    // Values unlike the launch defaults, so the checks after the relaunch can tell a reset from a
    // value that was never touched.
    selectedBoxInt = 5;
    selectedStickerInt = 3;
    relaunch();
    EXPECT_EQ(store().getInt("Total_Level"), 4);
    EXPECT_EQ(selectedBoxInt, 1);
    EXPECT_EQ(selectedCoverInt, 1);
    EXPECT_EQ(selectedStickerInt, 0);
    EXPECT_EQ(drees_up_1, 1);
    EXPECT_FALSE(level_Complate);
}

// Another game holding the settings file's lock at launch: the first-launch keys wait in memory,
// the frames go on, and the first frame after the lock is free writes them.
TEST_F(Shell, FirstLaunchKeysWaitForAHeldStoreLockAndAreWrittenOnceItIsFree) {
    store().finishWrite();  // the title's own save, which holds the lock while it writes
    std::filesystem::remove(storePath_);
    {
        fq::WriterLock otherGame;
        std::string error;
        ASSERT_TRUE(otherGame.acquire(storePath_, std::chrono::milliseconds(0), true, error)) << error;
        relaunch();
        wait(1.0f);
        EXPECT_EQ(store().getInt("Total_Level"), 1);
        EXPECT_TRUE(store().flushPending());
        EXPECT_FALSE(std::filesystem::exists(storePath_));
    }
    frames(1);
    EXPECT_FALSE(store().flushPending());
    fq::SettingsStore onDisk;
    onDisk.open(storePath_);
    EXPECT_EQ(onDisk.getInt("Total_Level"), 1);
    EXPECT_TRUE(onDisk.getBool("BOOL_coins"));
}

TEST_F(Shell, BackgroundStopsTheFramesAndPausesTheSound) {
    fq::Node* plane = findSprite(screen(), "plen.png");
    // Lets the plane get under way first; a plane already at rest would pass the background check
    // without proving anything.
    wait(1.5f);
    // Kept as a copy, so the later comparisons are with this moment and not with the moving node.
    const fq::Vec2 before = plane->getPosition();
    fq::Runtime::enterBackground(*app_);
    EXPECT_EQ(sound().musicState(), fq::RecordingSound::MusicState::Paused);
    EXPECT_EQ(sound().effects().back().op, "pauseAll");
    wait(2.0f);
    EXPECT_EQ(plane->getPosition(), before);

    fq::Runtime::enterForeground(*app_);
    EXPECT_EQ(sound().musicState(), fq::RecordingSound::MusicState::Playing);
    EXPECT_EQ(sound().effects().back().op, "resumeAll");
    frames(1);  // the first frame back moves nothing
    EXPECT_EQ(plane->getPosition(), before);
    // Shows that the plane does move again. Without this, a plane stuck after the return would
    // satisfy the equality checks above.
    wait(0.5f);
    EXPECT_NE(plane->getPosition(), before);
}

TEST_F(Shell, TitleBackKeyEndsTheApplication) {
    back();
    EXPECT_TRUE(Director::getInstance()->hasEnded());
    EXPECT_EQ(sound().effects().back().op, "stopAll");
}

TEST_F(Shell, TitlePlayButtonIsTakenOnceAndOpensTheMap) {
    wait(3.0f);
    tap(678, 202);
    tap(678, 202);  // gate closed: ignored
    EXPECT_EQ(countPlayed("play_btn_click.mp3"), 1u);
    wait(0.3f);
    EXPECT_EQ(screenClass(), "MRN_level_Screen");
}

// The number of open buttons follows Total_Level but stops at the seven that exist: progress 3
// opens buttons 1 to 3, and progress 9 opens 7. Open buttons have opacity 255, dimmed ones 50.
TEST_F(Shell, MapOpensButtonsByProgress) {
    struct Case {
        int progress;
        int open;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{7, 7}, Case{9, 7}}) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        store().setInt("Total_Level", c.progress);
        store().flush();
        // A new map for each case, so the buttons are built from the progress just stored and not
        // from the previous round's.
        Director::getInstance()->replaceScene(MRN_level_Screen::createScene());
        frames(1);
        for (int k = 1; k <= 7; ++k) {
            ASSERT_NE(levelButton(k), nullptr);
            EXPECT_EQ(levelButton(k)->getOpacity(), k <= c.open ? 255 : 50) << "button " << k;
        }
        // A dimmed button does nothing at all.
        if (c.open < 7) {
            sound().clear();
            whichLevel = 0;
            tap(kButtonAt[c.open][0], kButtonAt[c.open][1]);
            wait(0.4f);
            EXPECT_EQ(whichLevel, 0);
            EXPECT_TRUE(sound().playedFiles().empty());
            EXPECT_EQ(screenClass(), "MRN_level_Screen");
        }
    }
}

TEST_F(Shell, MapButtonStartsItsActivityAndHomeReturnsToTitle) {
    openMap();
    EXPECT_EQ(host().methods(), std::vector<std::string>{"cacheInterstitial"});
    tap(kButtonAt[0][0], kButtonAt[0][1]);
    // The number is set during the tap itself, before the screen changes. Other tests use this to
    // tell at once whether a level button took a touch.
    EXPECT_EQ(whichLevel, 1);
    wait(0.4f);
    EXPECT_EQ(screenClass(), "MRN_level_1");

    Director::getInstance()->replaceScene(MRN_level_Screen::createScene());
    frames(1);
    tap(60, 630);
    wait(0.4f);
    EXPECT_EQ(screenClass(), "MRN_main_Screen");
}

// Both buttons lie under the touch, and one must take it. Had the level button reacted, whichLevel
// would be 1 straight after the tap, so the 0 is checked before the wait and the screen after it.
TEST_F(Shell, HomeButtonWinsOverAnOverlappingLevelButton) {
    openMap();
    levelButton(1)->setPosition(60, 630);  // lay button 1 over the home button
    tap(60, 630);
    EXPECT_EQ(whichLevel, 0);
    wait(0.4f);
    EXPECT_EQ(screenClass(), "MRN_main_Screen");
}

TEST_F(Shell, MapBackKeyReturnsToTitle) {
    openMap();
    back();
    frames(1);
    EXPECT_EQ(screenClass(), "MRN_main_Screen");
}

// isExitShow and the stored "rectads" flag go up together when the popup opens, and both are down
// again after no. Yes drops isExitShow at once, while the map takes the front a frame later.
TEST_F(Shell, ExitPopupBackTwiceNoAndYes) {
    openLevel1();
    back();
    ASSERT_TRUE(isExitShow);
    EXPECT_TRUE(store().getBool("rectads"));
    EXPECT_NE(findClass(screen(), "ExitPopoupView"), nullptr);

    back();  // silences the effects, opens nothing more
    int popups = 0;
    // The class name is made a std::string so that == compares the text and not two pointers. The
    // true or false result adds 1 or 0 to the count.
    for (fq::Node* child : screen()->getChildren()) popups += std::string(child->className()) == "ExitPopoupView";
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(sound().effects().back().op, "stopAll");

    // A touch that starts on no and ends elsewhere does nothing.
    down(906, 394);
    up(500, 300);
    EXPECT_TRUE(isExitShow);

    tap(906, 394);  // no
    EXPECT_FALSE(isExitShow);
    EXPECT_FALSE(store().getBool("rectads"));
    EXPECT_EQ(findClass(screen(), "ExitPopoupView"), nullptr);
    EXPECT_EQ(screenClass(), "MRN_level_1");

    back();
    tap(906, 544);  // yes
    EXPECT_FALSE(isExitShow);
    frames(1);
    EXPECT_EQ(screenClass(), "MRN_level_Screen");
}

TEST_F(Shell, ExitPopupMoreButtonOnlyWithIsMoreShow) {
    openLevel1();
    back();
    Sprite* more = findSprite(findClass(screen(), "ExitPopoupView"), "exit_more.png");
    EXPECT_EQ(more, nullptr) << "without isMoreShow the more button shows nothing";
    tap(906, 244);
    EXPECT_TRUE(isExitShow);
    // Closes the popup with no, so that the next back key opens a new one after the host has set
    // isMoreShow.
    tap(906, 394);

    hostSetBool("isMoreShow", true);
    back();
    more = findSprite(findClass(screen(), "ExitPopoupView"), "exit_more.png");
    ASSERT_NE(more, nullptr);
    tap(906, 244);
    EXPECT_GT(more->getNumberOfRunningActions(), 0);
    wait(1.2f);
    EXPECT_TRUE(isExitShow);  // more only animates
    EXPECT_EQ(screenClass(), "MRN_level_1");
}

// Only the height shrinks, and the anchor decides which edge stays put. With the banner on top,
// anchor y 0 holds the bottom edge and frees space above; with the banner below, anchor y 1 holds
// the top edge.
TEST_F(Shell, ScreenOverlaySqueezesForTheBanner) {
    fq::Node* title = screen();
    hostSetFloat("scaleRate", 0.9f);
    hostSetBool("banner_pos_top", true);
    hostSetBool("viewScale", true);
    frames(1);
    EXPECT_EQ(title->getAnchorPoint(), (fq::Vec2{0.5f, 0.0f}));
    EXPECT_FLOAT_EQ(title->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(title->getScaleX(), 1.0f);

    hostSetBool("banner_pos_top", false);
    frames(1);
    EXPECT_EQ(title->getAnchorPoint(), (fq::Vec2{0.5f, 1.0f}));

    hostSetBool("viewScale", false);
    frames(1);
    EXPECT_FLOAT_EQ(title->getScaleY(), 1.0f);
    EXPECT_EQ(title->getAnchorPoint(), (fq::Vec2{0.5f, 1.0f}));  // left as it was
}

// With viewScale on and no scaleRate stored, the rate counts as 0 and the screen gets no height.
// The host therefore has to supply the rate along with the switch.
TEST_F(Shell, ScreenOverlayWithoutScaleRateCollapsesTheScreen) {
    hostSetBool("viewScale", true);
    frames(1);
    EXPECT_FLOAT_EQ(screen()->getScaleY(), 0.0f);
    EXPECT_FALSE(store().has("scaleRate")) << "the game never writes scaleRate";
}

// Touches must be carried back through the screen's scale before they are matched to a button: a
// tap at y 504 divided by 0.8 gives 630, where the home button sits in its own layout.
TEST_F(Shell, TapLandsWhereTheSqueezedButtonIsDrawn) {
    openMap();
    hostSetFloat("scaleRate", 0.8f);
    hostSetBool("banner_pos_top", true);
    hostSetBool("viewScale", true);
    frames(1);
    // Squeezed towards the bottom edge, the home button at y 630 is drawn at 504.
    tap(60, 630 * 0.8f);
    wait(0.4f);
    EXPECT_EQ(screenClass(), "MRN_main_Screen");
}

TEST_F(Shell, LoadingScreenRoutesAfterSixSeconds) {
    struct Case {
        int whichLevelBefore;
        const char* expected;
        int interstitials;
    };
    // Freshen up is preceded by an interstitial; numbers outside the table go
    // back to the map.
    for (const Case c : {Case{0, "MRN_level_1", 0}, Case{1, "MRN_level_2", 1}, Case{2, "MRN_level_3", 0},
                         Case{8, "MRN_level_Screen", 0}}) {
        SCOPED_TRACE(c.whichLevelBefore);
        Director::getInstance()->replaceScene(MRN_level_1::createScene());
        frames(1);
        host().clear();
        // The loading screen is given the number of the level to open, one above the case's value:
        // 1 becomes 2 and leads to MRN_level_2, while 8 becomes 9 and falls back to the map.
        whichLevel = c.whichLevelBefore + 1;
        screen()->addChild(LoadingScreen::create(), 1500);
        isExitShow = true;
        EXPECT_TRUE(store().getBool("rectads"));
        EXPECT_EQ(host().methods(), std::vector<std::string>{"cacheInterstitial"});

        back();  // ignored while loading
        EXPECT_EQ(findClass(screen(), "ExitPopoupView"), nullptr);
        // This wait and the next bracket the six seconds: nothing has changed at 5.9, and the
        // routing is done by 6.1.
        wait(5.9f);
        EXPECT_EQ(screenClass(), "MRN_level_1");
        EXPECT_TRUE(isExitShow);
        wait(0.2f);
        // In the first case MRN_level_1 is in front both before and after, so the class name alone
        // proves nothing there; the cleared flag shows that the routing ran.
        EXPECT_FALSE(isExitShow);
        EXPECT_EQ(screenClass(), c.expected);
        const auto methods = host().methods();
        EXPECT_EQ(std::count(methods.begin(), methods.end(), "showInterstitial"), c.interstitials);
    }
}

TEST_F(Shell, LoadingScreenFillsItsBar) {
    screen()->addChild(LoadingScreen::create(), 1500);
    auto* bar = dynamic_cast<fq::ProgressBar*>(findClass(screen(), "ProgressBar"));
    ASSERT_NE(bar, nullptr);
    wait(3.0f);
    // Three of the six seconds make half a bar; the tolerance of one point absorbs frame rounding.
    EXPECT_NEAR(bar->getPercentage(), 50.0f, 1.0f);
}

TEST_F(Shell, ClosingSceneTimeline) {
    // Both globals are set before the map is created, since they shape what it builds: the flag
    // selects the closing scene, and drees_up_2 = 4 puts level_item_2_4.png on the boy.
    level_Complate = true;
    drees_up_2 = 4;
    Director::getInstance()->replaceScene(MRN_level_Screen::createScene());
    frames(1);
    Sprite* boy = findSprite(screen(), "level_boy.png");
    Sprite* bus = findSprite(screen(), "bus.png");
    ASSERT_NE(boy, nullptr);
    ASSERT_NE(bus, nullptr);
    EXPECT_NE(findSprite(boy, "level_item_2_4.png"), nullptr);

    // The level buttons do not react, even open ones.
    tap(kButtonAt[0][0], kButtonAt[0][1]);
    EXPECT_EQ(whichLevel, 0);

    wait(5.0f);  // the bus has arrived
    EXPECT_NEAR(bus->getPositionX(), 495, 1);
    wait(0.6f);  // the boy has boarded
    EXPECT_NEAR(boy->getScale(), 0.0f, 1e-4f);
    EXPECT_NEAR(boy->getPositionX(), 442, 1);

    wait(12.5f);  // 18.1 s: the map has scrolled, the boy gets off
    // The scroll is read from the layer that holds the level buttons, found through button 1's
    // parent.
    fq::Node* mapLayer = levelButton(1)->getParent();
    EXPECT_NEAR(mapLayer->getPositionX(), -1400, 1);
    wait(0.5f);
    EXPECT_NEAR(boy->getScale(), 1.0f, 1e-4f);
    EXPECT_NEAR(boy->getPositionX(), 273, 1);
    EXPECT_NEAR(bus->getPositionX(), 495, 1);

    wait(8.0f);  // 26.6 s: the bus has left
    EXPECT_NEAR(bus->getPositionX(), 1500, 1);
}

// level_Complate lives in memory and is lost with a relaunch, while Total_Level is stored. The map
// therefore comes back without the bus but with button 7 still open.
TEST_F(Shell, FinishedMorningIsNotStoredARelaunchShowsTheOrdinaryMap) {
    level_Complate = true;
    store().setInt("Total_Level", 7);
    store().flush();
    relaunch();
    openMap();
    EXPECT_FALSE(level_Complate);
    EXPECT_EQ(findSprite(screen(), "bus.png"), nullptr);
    EXPECT_EQ(levelButton(7)->getOpacity(), 255);  // the progress itself is kept
}

}  // namespace
}  // namespace felquist::test
