// A room level on its way out: once reload or next is pressed nothing may open
// over it, and a restarted level never starts under a popup that is gone. Also the
// screen squeezed flat by the banner overlay, which no touch may hit.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "game/routine/MRN_level_1.h"
#include "game/shell/GameState.h"

namespace felquist::test {
namespace {

using fq::Director;

constexpr float kStepTaps[6][2] = {{262, 342}, {628, 373}, {809, 447}, {262, 342}, {628, 373}, {575, 248}};

class LeavingLevel : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        whichLevel = 1;
        Director::getInstance()->replaceScene(MRN_level_1::createScene());
        frames(1);
    }
    MRN_level_1* level() const { return screenAs<MRN_level_1>(); }
    void finishLevel() {
        for (const auto& p : kStepTaps) {
            tap(p[0], p[1]);
            wait(1.0f);
        }
    }
};

// What the child does in the 0.3 s between the press and the leave.
enum class Interrupt { BackKey, SettingsButton };

TEST_F(LeavingLevel, ReloadThenBackOrSettingsRestartsALiveLevel) {
    for (Interrupt interrupt : {Interrupt::BackKey, Interrupt::SettingsButton}) {
        SCOPED_TRACE(interrupt == Interrupt::BackKey ? "back key" : "settings button");
        Director::getInstance()->replaceScene(MRN_level_1::createScene());
        frames(1);
        const MRN_level_1* old = level();
        tap(950, 635);  // reload
        wait(0.1f);
        if (interrupt == Interrupt::BackKey)
            back();
        else
            tap(60, 630);
        EXPECT_FALSE(isExitShow);
        EXPECT_EQ(findClass(screen(), "ExitPopoupView"), nullptr);
        wait(0.3f);
        ASSERT_NE(level(), old);
        EXPECT_FALSE(isExitShow);
        wait(2.5f);  // the gate is open: the first lamp answers
        tap(262, 342);
        EXPECT_EQ(level()->currentStep(), 1);
    }
}

TEST_F(LeavingLevel, NextThenBackOrSettingsOpensNothingOverTheLoadingScreen) {
    for (Interrupt interrupt : {Interrupt::BackKey, Interrupt::SettingsButton}) {
        SCOPED_TRACE(interrupt == Interrupt::BackKey ? "back key" : "settings button");
        Director::getInstance()->replaceScene(MRN_level_1::createScene());
        frames(1);
        whichLevel = 1;
        finishLevel();
        tap(950, 60);  // next
        wait(0.1f);
        if (interrupt == Interrupt::BackKey)
            back();
        else
            tap(60, 630);
        wait(0.3f);
        EXPECT_EQ(findClass(screen(), "ExitPopoupView"), nullptr);
        EXPECT_NE(findClass(screen(), "LoadingScreen"), nullptr);
        EXPECT_EQ(whichLevel, 2);
        wait(6.0f);
        EXPECT_FALSE(isExitShow);
        EXPECT_NE(screenClass(), "MRN_level_1");
    }
}

TEST_F(LeavingLevel, PopupGoneWithItsSceneTakesTheFlagAlong) {
    back();
    ASSERT_TRUE(isExitShow);
    Director::getInstance()->replaceScene(MRN_level_1::createScene());
    frames(1);
    EXPECT_FALSE(isExitShow);
    wait(2.5f);
    tap(262, 342);
    EXPECT_EQ(level()->currentStep(), 1);
}

TEST_F(LeavingLevel, ScreenSqueezedFlatIsHitByNoTouch) {
    hostSetBool("banner_pos_top", true);
    hostSetBool("viewScale", true);  // "scaleRate" never written: the level is flattened
    frames(1);
    ASSERT_FLOAT_EQ(screen()->getScaleY(), 0.0f);
    wait(2.5f);
    for (const auto& p : {fq::Vec2{0, 0}, fq::Vec2{262, 342}, fq::Vec2{60, 630}, fq::Vec2{950, 635}}) {
        tap(p.x, p.y);
        wait(0.4f);
    }
    EXPECT_EQ(level()->currentStep(), 0);
    EXPECT_FALSE(isExitShow);
    EXPECT_TRUE(sound().playedFiles().size() <= 1u) << "at most the first hint's voice";
}

}  // namespace
}  // namespace felquist::test
