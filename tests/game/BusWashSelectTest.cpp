// The bus-wash level select: its build, the sliding strip of buses and its arrows,
// choosing the bus in view, home and back, and how activity 7 reaches it.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "game/buswash/WHL_level_Screen.h"
#include "game/shell/GameState.h"
#include "game/shell/HostCalls.h"
#include "game/shell/Routes.h"

namespace felquist::test {
namespace {

using fq::Sprite;

constexpr float kNext[2] = {955, 375};
constexpr float kPrevious[2] = {60, 375};
constexpr float kBusInView[2] = {538, 300};
constexpr float kHome[2] = {75, 575};

// Starts every test on a freshly built level select with activity 7 current. The scene is replaced
// before one frame is run, and a failed assertion in the set-up keeps the test body from running
// on a null screen.
class BusWashSelect : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        whichLevel = 7;
        fq::Director::getInstance()->replaceScene(WHL_level_Screen::createScene());
        frames(1);
        ASSERT_NE(select(), nullptr);
    }
    WHL_level_Screen* select() const { return screenAs<WHL_level_Screen>(); }
    Sprite* bus(int i) const { return findSprite(screen(), "WHL_level_" + std::to_string(i) + ".png"); }
    void tapAt(const float* p) { tap(p[0], p[1]); }
    std::size_t clicks() const { return played("button-17.mp3"); }
};

TEST_F(BusWashSelect, BuildsWithBusOneInView) {
    ASSERT_FALSE(host().calls().empty());
    EXPECT_EQ(host().calls().back().classPath, kBusWashHostClass);
    EXPECT_EQ(host().calls().back().method, "cacheInterstitial");
    EXPECT_FALSE(store().getBool("rectads"));
    EXPECT_EQ(sound().musicState(), fq::RecordingSound::MusicState::Stopped);
    EXPECT_TRUE(isFromMainScreen);
    for (int i = 1; i <= 4; ++i) {
        // Opacity tells which bus is in view: 255 for that one, 254 for the others. The difference
        // is hardly visible but can be read back exactly.
        EXPECT_EQ(bus(i)->getOpacity(), i == 1 ? 255 : 254) << i;
        ASSERT_EQ(bus(i)->getChildren().size(), 2u);
        for (fq::Node* tyre : bus(i)->getChildren()) EXPECT_EQ(tyre->getLocalZOrder(), -1) << "behind the bus";
    }
    EXPECT_EQ(bus(3)->getChildren()[0]->getPosition(), fq::Vec2(666, 7));
    EXPECT_EQ(findSprite(screen(), "prews.png")->getOpacity(), 150);
    // The previous arrow is dimmed to 150 at the first bus, and a tap on it makes no click sound.
    tapAt(kPrevious);
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(BusWashSelect, ArrowsPageThroughTheFourBusesWithinTheirGate) {
    // The bus sprite's grandparent is the node that slides, so its x position shows how far the
    // strip has moved.
    fq::Node* strip = bus(1)->getParent()->getParent();
    tapAt(kNext);
    tapAt(kNext);  // within 0.8 s
    EXPECT_EQ(select()->pageCounter(), 1);
    // The first tap counted and the second was ignored, so two more spaced taps bring the counter
    // to 3, the last of the four buses.
    for (int k = 0; k < 2; ++k) {
        wait(0.9f);
        tapAt(kNext);
    }
    EXPECT_EQ(select()->pageCounter(), 3);
    EXPECT_EQ(findSprite(screen(), "next.png")->getOpacity(), 150);
    EXPECT_EQ(findSprite(screen(), "prews.png")->getOpacity(), 255);
    EXPECT_EQ(bus(4)->getOpacity(), 255);
    EXPECT_EQ(bus(1)->getOpacity(), 254);
    wait(0.9f);
    tapAt(kNext);  // dimmed at the last bus
    EXPECT_EQ(clicks(), 3u);
    // Each page is 1024 wide and the strip moves left, so counter 3 puts it at -3072.
    EXPECT_FLOAT_EQ(strip->getPositionX(), -3 * 1024);

    // This tap follows the one on the dimmed arrow without a wait and still pages back, so a
    // refused tap does not close the gate.
    tapAt(kPrevious);
    wait(0.9f);
    EXPECT_EQ(select()->pageCounter(), 2);
    EXPECT_EQ(findSprite(screen(), "next.png")->getOpacity(), 255);
}

TEST_F(BusWashSelect, TheTapInTheMiddleChoosesTheBusInView) {
    tapAt(kNext);
    wait(0.9f);
    tapAt(kNext);
    wait(0.9f);
    tapAt(kBusInView);
    // The page counter starts at 0 and the levels at 1: two pages forward give counter 2 and level
    // 3.
    EXPECT_EQ(select()->selectedLevel(), 3);
    EXPECT_EQ(bus(3)->getLocalZOrder(), 100);
    tapAt(kNext);  // the gate stays closed once a bus is chosen
    EXPECT_EQ(select()->pageCounter(), 2);
    // The two waits bracket the delay before the scene changes: still the select screen after 0.7
    // s, the chosen level after 0.9 s in total.
    wait(0.7f);
    EXPECT_EQ(screenClass(), "WHL_level_Screen");
    wait(0.2f);
    EXPECT_EQ(screenClass(), "WHL_level_3");
}

TEST_F(BusWashSelect, HomeAndBackReturnToTheMap) {
    tapAt(kHome);
    // Home also leaves after a delay, between 0.4 s and 0.6 s here.
    wait(0.4f);
    EXPECT_EQ(screenClass(), "WHL_level_Screen");
    wait(0.2f);
    EXPECT_EQ(screenClass(), "MRN_level_Screen");

    fq::Director::getInstance()->replaceScene(WHL_level_Screen::createScene());
    frames(1);
    tapAt(kNext);
    // Back is pressed right after an arrow tap, with that tap's gate still closed, and needs just
    // one frame to reach the map.
    back();
    frames(1);
    EXPECT_EQ(screenClass(), "MRN_level_Screen");
    EXPECT_EQ(sound().effects().back().op, "stopAll");
}

TEST_F(BusWashSelect, ActivitySevenOpensItFromTheMapAndTheLoadingScreen) {
    store().setInt("Total_Level", 7);
    fq::Director::getInstance()->replaceScene(createMapScene());
    frames(1);
    tap(666, 288);  // map button 7
    wait(0.5f);
    EXPECT_EQ(screenClass(), "WHL_level_Screen");
    EXPECT_EQ(whichLevel, 7);

    // Counts are compared before and after because the host's record already holds calls from the
    // earlier screens. Equal counts mean that starting activity 7 directly asked for no further
    // interstitial.
    const auto before = host().methods();
    startActivity(7);
    frames(1);
    EXPECT_EQ(screenClass(), "WHL_level_Screen");
    const auto after = host().methods();
    EXPECT_EQ(std::count(after.begin(), after.end(), "showInterstitial"),
              std::count(before.begin(), before.end(), "showInterstitial"));
}

}  // namespace
}  // namespace felquist::test
