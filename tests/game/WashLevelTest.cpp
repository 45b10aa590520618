// The wash levels: each level's row of data, all eight steps on every bus, the
// hand-over to the bus dress-up, and the touch rules around the gate.
#include <gtest/gtest.h>

#include "WashFixture.h"
#include "engine/director/Director.h"
#include "game/shell/GameState.h"

namespace felquist::test {
namespace {

using fq::Sprite;
using fq::Vec2;

class WashLevel1 : public WashTest {
protected:
    void SetUp() override {
        WashTest::SetUp();
        startLevel(1);
    }
    bool gateClosed() const { return level()->isTouchGateClosed(); }
    int iconOpacity(int i) const { return sprite("WHL_icon_" + std::to_string(i) + ".png")->getOpacity(); }
};

// --- the level data --------------------------------------------------------------

// Each level's row, written out here rather than read from the level data.
struct LevelLook {
    int number;
    const char* background;
    const char* bus;
    const char* dust;
    const char* wetBus;
    Vec2 busAt;
    int foam;
    float brushLane;
    float pumpY;
    bool pumpMirrored;
    bool clearsFromMainScreen;
    int foamToFinish;  // the sponge step ends once more bubbles than this are full
    Vec2 pumpAtTyre[2];
};

constexpr LevelLook kLooks[] = {
    {.number = 1,
     .background = "WHL_level_1_bg.png",
     .bus = "WHL_level_1.png",
     .dust = "bus_1_dust.png",
     .wetBus = "woter_bus_1_4.png",
     .busAt = {535, 275},
     .foam = 28,
     .brushLane = 275,
     .pumpY = 116,
     .pumpMirrored = false,
     .clearsFromMainScreen = false,
     .foamToFinish = 23,
     .pumpAtTyre = {{923, 116}, {581, 116}}},
    {.number = 2,
     .background = "WHL_level_2_bg.png",
     .bus = "WHL_level_2.png",
     .dust = "bus_2_dust.png",
     .wetBus = "woter_bus_2_4.png",
     .busAt = {565, 335},
     .foam = 32,
     .brushLane = 330,
     .pumpY = 98,
     .pumpMirrored = false,
     .clearsFromMainScreen = true,
     .foamToFinish = 28,
     .pumpAtTyre = {{931, 98}, {575, 98}}},
    {.number = 3,
     .background = "WHL_level_3_bg.png",
     .bus = "WHL_level_3.png",
     .dust = "bus_3_dust.png",
     .wetBus = "woter_bus_3_4.png",
     .busAt = {572, 278},
     .foam = 28,
     .brushLane = 300,
     .pumpY = 115,
     .pumpMirrored = true,
     .clearsFromMainScreen = true,
     .foamToFinish = 23,
     .pumpAtTyre = {{632, 115}, {187, 115}}},
    {.number = 4,
     .background = "WHL_level_1_bg.png",
     .bus = "WHL_level_4.png",
     .dust = "bus_3_dust.png",
     .wetBus = "woter_bus_4_1.png",
     .busAt = {590, 287},
     .foam = 32,
     .brushLane = 340,
     .pumpY = 106,
     .pumpMirrored = true,
     .clearsFromMainScreen = true,
     .foamToFinish = 28,
     .pumpAtTyre = {{651, 106}, {538, 126}}},
};

void PrintTo(const LevelLook& look, std::ostream* os) {
    *os << "wash level " << look.number;
}

class EveryWashLevel : public WashTest, public ::testing::WithParamInterface<LevelLook> {};

TEST_P(EveryWashLevel, BuildsFromItsRowOfLevelData) {
    const LevelLook& look = GetParam();
    isFromMainScreen = true;
    startLevel(look.number);
    EXPECT_EQ(screenClass(), "WHL_level_" + std::to_string(look.number));
    EXPECT_FALSE(store().getBool("rectads"));
    EXPECT_EQ(isFromMainScreen, !look.clearsFromMainScreen);

    ASSERT_NE(sprite(look.background), nullptr);
    for (const char* image : {look.bus, look.dust, look.wetBus}) {
        Sprite* s = sprite(image);
        ASSERT_NE(s, nullptr) << image;
        EXPECT_EQ(s->getPosition(), look.busAt) << image;
    }
    EXPECT_EQ(level()->wetBusSprite()->getOpacity(), 0);
    EXPECT_NE(sprite("Bubble_play.png", look.foam - 1), nullptr);
    EXPECT_EQ(sprite("Bubble_play.png", look.foam), nullptr);

    // Every tool waits off the screen: the big brush on the right in its lane, the shower above.
    EXPECT_EQ(level()->toolSprite(4)->getPosition(), Vec2(1500, look.brushLane));
    EXPECT_EQ(level()->toolSprite(5)->getPosition(), Vec2(880, 1500));
    EXPECT_EQ(level()->toolSprite(1)->getPosition(), Vec2(1805, 50));
    Sprite* pump = level()->pumpSprite();
    EXPECT_EQ(pump->getPosition(), Vec2(1630, look.pumpY));
    EXPECT_FLOAT_EQ(pump->getScaleX(), look.pumpMirrored ? -1.0f : 1.0f);

    // Only icon 1 is lit; the tray shows page 1 and only its next arrow works.
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(sprite("WHL_icon_" + std::to_string(i) + ".png")->getOpacity(), i == 1 ? 255 : 100) << i;
    }
    EXPECT_EQ(sprite("next.png")->getOpacity(), 255);
    EXPECT_EQ(sprite("prews.png")->getOpacity(), 150);
    EXPECT_NE(findClass(screen(), "WHL_setting_penal"), nullptr);
}

TEST_P(EveryWashLevel, IsWashedThroughAllEightStepsAndMovesOn) {
    const LevelLook& look = GetParam();
    startLevel(look.number);
    WashLevel* wash = level();

    for (int step = 1; step <= 7; ++step) {
        // The selected tool names the current step once the first icon was tapped.
        ASSERT_EQ(wash->selectedTool(), step == 1 ? 0 : step) << "before step " << step;
        playStep(step);
        if (step == 3) {
            int full = 0;
            for (int n = 0; n < look.foam; ++n)
                full += sprite("Bubble_play.png", n)->getTag() == WashLevel::kTagFinished;
            // The step ends on the move that takes the count over the limit; the rest stay as they are.
            EXPECT_GT(full, look.foamToFinish);
            EXPECT_LE(full, look.foamToFinish + 2);
        }
        if (step == 4) {
            // The brush's seven groups cover every bubble of the level.
            for (int n = 0; n < look.foam; ++n) EXPECT_EQ(sprite("Bubble_play.png", n)->getOpacity(), 0) << n + 1;
        }
        const int next = step + 1;
        ASSERT_EQ(wash->selectedTool(), step == 7 ? 7 : next) << "after step " << step;
        for (int i = 1; i <= 7; ++i) {
            const int lit = step == 7 ? 0 : next;
            EXPECT_EQ(sprite("WHL_icon_" + std::to_string(i) + ".png")->getOpacity(), i == lit ? 255 : 100)
                << "icon " << i << " after step " << step;
        }
    }
    EXPECT_EQ(wash->wetBusSprite()->getTag(), WashLevel::kTagPolished);
    EXPECT_EQ(level()->pumpSprite()->getPosition(), look.pumpAtTyre[0]);

    pumpTyre();
    EXPECT_EQ(sprite("tyre.png", 0), sprite("tyre.png"));
    EXPECT_EQ(level()->pumpSprite()->getPosition(), look.pumpAtTyre[1]);
    EXPECT_EQ(level()->pumpSprite()->getScaleX(), look.number == 3 ? -1.0f : 1.0f);
    pumpTyre();
    EXPECT_EQ(sprite("tyre-broken.png"), nullptr);
    EXPECT_EQ(played("pump.mp3"), 6u);
    // One celebration per finished target: dust, two tyres, foam, big brush, shower,
    // towel, polisher, two inflated tyres. A step run twice would add one.
    EXPECT_EQ(played("rightShape.mp3"), 10u);
    Sprite* next = sprite("btn_next_new.png");
    EXPECT_TRUE(next->isVisible());

    tapAt(kNextButton);
    wait(0.9f);
    EXPECT_EQ(dressup_int, look.number);
    EXPECT_EQ(whichLevel, 8);
    if (look.number == 1) {
        EXPECT_EQ(screenClass(), "WHL_level_1");
        EXPECT_NE(findClass(screen(), "LoadingScreen"), nullptr);
        EXPECT_TRUE(isExitShow);
        wait(6.0f);
        EXPECT_FALSE(isExitShow);
    } else {
        // Straight to the activity-8 screen: no loading screen, no interstitial.
        const auto calls = host().methods();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "showInterstitial"), 0);
        EXPECT_EQ(screenClass(), "WHL_bus_Dressup");
    }
}

INSTANTIATE_TEST_SUITE_P(WashLevels, EveryWashLevel, ::testing::ValuesIn(kLooks),
                         [](const auto& row) { return "Level" + std::to_string(row.param.number); });

// --- the tray ----------------------------------------------------------------------

TEST_F(WashLevel1, OnlyTheLitIconStartsItsStep) {
    tapIcon(2);
    EXPECT_EQ(played("arrow.mp3"), 0u);
    EXPECT_FALSE(gateClosed());
    tapIcon(1);
    EXPECT_EQ(played("arrow.mp3"), 1u);
    EXPECT_EQ(level()->selectedTool(), 1);
    wait(0.6f);
    EXPECT_EQ(level()->toolSprite(1)->getPosition(), Vec2(805, 50));

    // Tapping it again replays the click, sends the tool home and restarts, not stacks, the pulse.
    wait(0.3f);
    tapIcon(1);
    EXPECT_EQ(played("arrow.mp3"), 2u);
    EXPECT_EQ(sprite("WHL_icon_1.png")->getNumberOfRunningActions(), 1);
}

TEST_F(WashLevel1, TrayPagesWithTheLitArrowOnly) {
    fq::Node* tray = sprite("WHL_icon_1.png")->getParent()->getParent();
    tapAt(kPreviousPage);
    EXPECT_EQ(played("button-17.mp3"), 0u);
    tapAt(kNextPage);
    EXPECT_EQ(played("button-17.mp3"), 1u);
    EXPECT_EQ(sprite("next.png")->getOpacity(), 150);
    EXPECT_EQ(sprite("prews.png")->getOpacity(), 255);
    wait(0.5f);
    EXPECT_FLOAT_EQ(tray->getPositionY(), 768);
    tapAt(kPreviousPage);  // within 0.8 s: the gate holds it
    EXPECT_EQ(played("button-17.mp3"), 1u);
    wait(0.4f);
    tapAt(kPreviousPage);
    wait(0.6f);
    EXPECT_EQ(played("button-17.mp3"), 2u);
    EXPECT_FLOAT_EQ(tray->getPositionY(), 0);
}

TEST_F(WashLevel1, TheTopSlotStartsTheShowerWhileIconFiveIsLit) {
    for (int step = 1; step <= 4; ++step) playStep(step);
    ASSERT_EQ(iconOpacity(5), 255);
    tapIcon(1);  // page 1 shows icon 1 there; icon 5 shares its place on page 2
    EXPECT_EQ(iconOpacity(5), 254);
    EXPECT_EQ(sound().effects().back().file, "shower.mp3");
    EXPECT_TRUE(sound().effects().back().loop);

    // While the shower runs its icon ignores taps; the wet bus runs through its frames.
    wait(1.0f);
    tapIcon(1);
    EXPECT_EQ(played("arrow.mp3"), 5u);
    wait(4.5f);
    EXPECT_EQ(level()->wetBusSprite()->getFileName(), "woter_bus_1_2.png");
    wait(15.2f);
    EXPECT_EQ(level()->wetBusSprite()->getFileName(), "woter_bus_1_4.png");
    EXPECT_EQ(level()->wetBusSprite()->getOpacity(), 255);
    EXPECT_EQ(iconOpacity(6), 255);
}

TEST_F(WashLevel1, TheBigBrushClearsTheFoamGroupByGroup) {
    for (int step = 1; step <= 3; ++step) playStep(step);
    // Bubbles 1-4 (group 1) fade at tick 28, bubbles 5-8 at tick 31.
    auto raised = [&](int n) { return sprite("Bubble_play.png", n - 1)->getOpacity() > 0; };
    std::vector<int> raisedBefore;
    for (int n = 1; n <= 8; ++n) raisedBefore.push_back(raised(n));
    tapIcon(4);
    EXPECT_EQ(iconOpacity(4), 254);
    wait(3.05f);
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(raised(n)) << n;
    for (int n = 5; n <= 8; ++n) EXPECT_EQ(raised(n), raisedBefore[static_cast<std::size_t>(n - 1)]) << n;
    wait(1.9f);
    for (int n = 1; n <= 28; ++n) EXPECT_FALSE(raised(n)) << n;
    EXPECT_EQ(iconOpacity(4), 254);
    wait(4.2f);
    EXPECT_EQ(iconOpacity(4), 100);
    EXPECT_EQ(iconOpacity(5), 255);
}

// --- the touch-release rule ----------------------------------------------------------

TEST_F(WashLevel1, ReleasingAToolPartWayKeepsItsProgress) {
    tapIcon(1);
    wait(0.9f);
    Sprite* dust = sprite("bus_1_dust.png");
    int moves = 0;
    rub(1, fingerFor(1, {535, 275}), [&] { return ++moves > 30; });
    EXPECT_EQ(dust->getOpacity(), 255 - 2 * 30);
    EXPECT_FALSE(sprite("water-1.png") && sprite("water-1.png")->isVisible());
    EXPECT_TRUE(gateClosed());
    wait(0.4f);
    EXPECT_TRUE(gateClosed()) << "the gate reopens 0.5 s after the release";
    wait(0.2f);
    EXPECT_FALSE(gateClosed());
    EXPECT_EQ(level()->toolSprite(1)->getPosition(), Vec2(805, 50));

    rub(1, fingerFor(1, {535, 275}), [&] { return dust->getTag() == WashLevel::kTagFinished; });
    EXPECT_EQ(level()->selectedTool(), 2);
}

// A release with no tool in the hand changes nothing: each tap keeps its own gate.
TEST_F(WashLevel1, ReleasesWithNoToolHeldLeaveTheGatesAlone) {
    tapIcon(1);  // down and up
    wait(0.6f);
    EXPECT_TRUE(gateClosed()) << "icon tap: 0.8 s";
    wait(0.3f);
    tapAt(kNextPage);
    wait(0.6f);
    EXPECT_TRUE(gateClosed()) << "arrow tap: 0.8 s";
    wait(0.3f);

    // The move that finishes a step empties the hand: the release after it sends
    // nothing back on screen.
    tapAt(kPreviousPage);
    wait(0.9f);
    rub(1, fingerFor(1, {535, 275}), [&] { return level()->selectedTool() == 2; });
    wait(0.6f);
    EXPECT_GT(level()->toolSprite(1)->getPositionX(), 1024);
    EXPECT_GT(level()->toolSprite(2)->getPositionX(), 1024) << "the brush comes only with its icon";
    EXPECT_EQ(played("pipe.mp3"), 1u);
}

TEST_F(WashLevel1, APumpTapWithinItsGateDoesNothing) {
    for (int step = 1; step <= 7; ++step) playStep(step);
    tapAt(pumpHandlePoint());
    EXPECT_EQ(played("pump.mp3"), 1u);
    wait(0.6f);
    tapAt(pumpHandlePoint());  // double tap
    wait(0.4f);
    tapAt(pumpHandlePoint());
    EXPECT_EQ(played("pump.mp3"), 1u);
    EXPECT_EQ(level()->pumpStrokes(), 1);
    wait(0.2f);
    tapAt(pumpHandlePoint());
    EXPECT_EQ(level()->pumpStrokes(), 2);
}

TEST_F(WashLevel1, TheStarsAreAllStartedOnThePolishersFirstContact) {
    for (int step = 1; step <= 6; ++step) playStep(step);
    tapIcon(7);
    wait(0.9f);
    rub(
        7, fingerFor(7, {535, 275}), [] { return false; }, 1, /*keepHolding=*/true);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(sprite("star.png", k)->getTag(), WashLevel::kTagFinished) << k;
        EXPECT_EQ(sprite("star.png", k)->getOpacity(), 0) << k;
    }
    const int actions = sprite("star.png", 4)->getNumberOfRunningActions();
    move(fingerFor(7, {535, 275}));
    EXPECT_EQ(sprite("star.png", 4)->getNumberOfRunningActions(), actions) << "not rescheduled";
    up(700, 150);
    wait(2.6f);
    EXPECT_EQ(sprite("star.png", 0)->getOpacity(), 255);
    EXPECT_EQ(sprite("star.png", 4)->getOpacity(), 0);
    wait(4.0f);
    EXPECT_EQ(sprite("star.png", 4)->getOpacity(), 255);
}

// --- leaving --------------------------------------------------------------------------

TEST_F(WashLevel1, TheNextButtonLeavesOnceAndClosesThePanels) {
    washAll();
    tapAt(kNextButton);
    // Between the press and the hand-over neither the corner button nor the back key
    // may open a popup that the next screen would inherit.
    tap(860, 700);
    back();
    EXPECT_EQ(findClass(screen(), "ExitPopoupView"), nullptr);
    EXPECT_FALSE(isExitShow);
    wait(0.3f);
    tapAt(kNextButton);
    wait(1.0f);
    EXPECT_EQ(played("button_more.mp3"), 1u);
    EXPECT_EQ(whichLevel, 8);
    back();  // under the loading screen
    EXPECT_EQ(findClass(screen(), "ExitPopoupView"), nullptr);
}

TEST_F(WashLevel1, TheCornerButtonAndTheBackKeyOpenTheExitPopup) {
    tap(860, 700);
    fq::Node* panel = findClass(screen(), "WHL_setting_penal");
    fq::Node* popup = findClass(panel, "ExitPopoupView");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 199);
    EXPECT_TRUE(isExitShow);
    EXPECT_TRUE(sound().playedFiles().empty()) << "the corner button makes no sound";
    tapIcon(1);
    EXPECT_EQ(level()->selectedTool(), 0) << "the level ignores taps under the popup";
    back();
    EXPECT_EQ(findClass(screen(), "ExitPopoupView"), popup) << "no second popup";

    tap(906, 394);  // no
    EXPECT_FALSE(isExitShow);
    layer_bool = true;
    tap(860, 700);
    EXPECT_FALSE(isExitShow) << "the dress-up's open item panel blocks the button";
    layer_bool = false;
    back();
    EXPECT_EQ(findClass(screen(), "ExitPopoupView")->getLocalZOrder(), 2000);
}

}  // namespace
}  // namespace felquist::test
