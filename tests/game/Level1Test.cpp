// Wake up, and through it the frame that every room level shares: the touch
// chain, the gate, the six steps, the completion, reload, next and the back key.
#include <gtest/gtest.h>

#include <algorithm>

#include "RoomLevelFixture.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "game/routine/MRN_level_1.h"
#include "game/shell/GameState.h"

namespace felquist::test {
namespace {

using fq::Director;
using fq::Sprite;

// Where the child taps for each step: the lamps, the curtain and the blanket.
constexpr float kLampA[2] = {262, 342};
constexpr float kLampB[2] = {628, 373};
constexpr float kCurtain[2] = {809, 447};
constexpr float kBlanket[2] = {575, 248};
constexpr const float* kStepTaps[6] = {kLampA, kLampB, kCurtain, kLampA, kLampB, kBlanket};
constexpr float kNext[2] = {950, 60};
constexpr float kReload[2] = {950, 635};

class Level1 : public RoomLevelTest<MRN_level_1, 1> {
protected:
    void tapAt(const float* p) { tap(p[0], p[1]); }
    /// Plays steps [from, to) with pauses long enough for the gate to open.
    void play(int from, int to) {
        for (int i = from; i < to; ++i) {
            tapAt(kStepTaps[i]);
            wait(1.0f);
        }
    }
};

TEST_F(Level1, BuildsTheDarkRoom) {
    EXPECT_EQ(host().methods(), std::vector<std::string>{"cache_Interstitial"});
    EXPECT_FALSE(store().getBool("rectads"));
    // The dark overlay covers the room, the standing boy and the buttons lie above it.
    const auto& children = screen()->getChildren();
    auto indexOf = [&](const fq::Node* n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
    EXPECT_LT(indexOf(sprite("blanket-fold.png")), indexOf(sprite("black_2.png")));
    EXPECT_LT(indexOf(sprite("black_2.png")), indexOf(sprite("boy.png")));
    EXPECT_GT(sprite("boy.png")->getPositionX(), 1024);
    EXPECT_FLOAT_EQ(sprite("Light-Rays.png")->getScale(), 0.0f);
    EXPECT_FALSE(sprite("arrow.png")->isVisible());
    EXPECT_EQ(sprite("arrow.png")->getOpacity(), 254);

    // The first hint speaks and blinks at lamp A after 2 s.
    wait(2.1f);
    EXPECT_EQ(played("Turn on the lamp.mp3"), 1u);
    EXPECT_EQ(sprite("Indication_Hand.png")->getOpacity(), 255);
    EXPECT_NEAR(sprite("Indication_Hand.png")->getPositionX(), 262, 0.01);
}

TEST_F(Level1, SixTapsWakeTheBoyAndFinishTheLevel) {
    struct Expect {
        int stepAfter;
        const char* image;  // a picture that must be on screen after the step
    };
    const Expect after[6] = {{1, "lamp_light.png"}, {2, "black_1.png"}, {3, "Light-Rays.png"},
                             {4, "lamp.png"},       {5, "lamp.png"},    {6, "blanket-fold.png"}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        tapAt(kStepTaps[i]);
        EXPECT_EQ(level()->currentStep(), after[i].stepAfter);
        wait(1.0f);
        EXPECT_NE(sprite(after[i].image), nullptr);
    }
    EXPECT_EQ(played("Button_Click.mp3"), 6u);
    wait(2.0f);
    EXPECT_NEAR(sprite("boy.png")->getPositionX(), 790, 0.5);
    EXPECT_FALSE(sprite("boy-sleeping.png")->isVisible());
    EXPECT_NEAR(sprite("Light-Rays.png")->getScale(), 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(sprite("black_1.png")->getScale(), 0.0f);
    EXPECT_NEAR(sprite("blanket-fold.png")->getPositionY(), 290, 0.5);
    EXPECT_EQ(store().getInt("Total_Level"), 2);
    EXPECT_TRUE(sprite("arrow.png")->isVisible());
    EXPECT_EQ(sprite("arrow.png")->getOpacity(), 255);
}

TEST_F(Level1, OutOfOrderAndTooQuickTapsDoNothing) {
    tapAt(kLampB);  // lamp B before lamp A
    EXPECT_EQ(level()->currentStep(), 0);
    EXPECT_EQ(played("Button_Click.mp3"), 0u);

    tapAt(kLampA);
    EXPECT_EQ(level()->currentStep(), 1);
    wait(0.2f);
    tapAt(kLampB);  // the gate is still closed
    EXPECT_EQ(level()->currentStep(), 1);
    wait(0.4f);
    tapAt(kLampA);  // lamp A at step 1 ends the chain and does nothing
    EXPECT_EQ(level()->currentStep(), 1);
    tapAt(kLampB);
    EXPECT_EQ(level()->currentStep(), 2);
}

TEST_F(Level1, CompletionBurstRunsForTwoSeconds) {
    auto* burst = dynamic_cast<fq::ParticleSystem*>(findClass(screen(), "Particles"));
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->isActive());
    play(0, 6);
    // play() waits 1 s after the last tap.
    EXPECT_TRUE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0u);
    wait(1.1f);
    EXPECT_FALSE(burst->isActive());
}

TEST_F(Level1, NextIgnoredUntilTheEndThenLeadsThroughTheLoadingScreen) {
    tapAt(kNext);  // hidden at 254: no reaction
    wait(0.5f);
    EXPECT_EQ(findClass(screen(), "LoadingScreen"), nullptr);
    EXPECT_EQ(played("button_more.mp3"), 0u);

    play(0, 6);
    tapAt(kNext);
    wait(0.4f);
    EXPECT_EQ(whichLevel, 2);
    EXPECT_TRUE(isExitShow);
    EXPECT_NE(findClass(screen(), "LoadingScreen"), nullptr);

    // Under the loading screen the level ignores taps and the back key.
    tapAt(kReload);
    back();
    EXPECT_EQ(findClass(screen(), "ExitPopoupView"), nullptr);
    wait(6.0f);
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(screenClass(), "MRN_level_2");
    EXPECT_EQ(host().methods().back(), "showInterstitial");
}

TEST_F(Level1, ReloadAtAnyStepRestartsAndNothingOldRunsAfterwards) {
    for (int steps : {0, 3, 6}) {
        SCOPED_TRACE("after " + std::to_string(steps) + " steps");
        Director::getInstance()->replaceScene(MRN_level_1::createScene());
        frames(1);
        store().setInt("Total_Level", 5);
        store().flush();
        play(0, steps);
        if (steps == 3) {
            tapAt(kStepTaps[3]);  // a step's animation and timers still pending
            wait(0.6f);
        }
        const MRN_level_1* old = level();
        host().clear();
        sound().clear();
        tapAt(kReload);
        wait(0.4f);
        ASSERT_NE(level(), old);
        EXPECT_EQ(level()->currentStep(), 0);
        EXPECT_EQ(host().methods(), std::vector<std::string>{"cache_Interstitial"});
        // Only the new level's first hint may sound: nothing the old level scheduled runs.
        wait(3.0f);
        const auto files = sound().playedFiles();
        EXPECT_EQ(files, (std::vector<std::string>{"button_more.mp3", "Turn on the lamp.mp3"}));
        EXPECT_EQ(store().getInt("Total_Level"), steps == 6 ? 2 : 5);
    }
}

TEST_F(Level1, BackKeyOpensOnePopupAndTheLevelWaitsUnderIt) {
    back();
    EXPECT_TRUE(isExitShow);
    back();
    int popups = 0;
    for (fq::Node* child : screen()->getChildren()) popups += std::string(child->className()) == "ExitPopoupView";
    EXPECT_EQ(popups, 1);
    tapAt(kLampA);  // ignored while the popup is up
    EXPECT_EQ(level()->currentStep(), 0);
    tap(906, 394);  // no
    tapAt(kLampA);
    EXPECT_EQ(level()->currentStep(), 1);
}

TEST_F(Level1, SettingsButtonOpensThePopupOnce) {
    tap(60, 630);
    tap(60, 630);
    EXPECT_EQ(played("button_more.mp3"), 1u);
    EXPECT_TRUE(isExitShow);
    fq::Node* panel = findClass(screen(), "setting_penal");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(findClass(panel, "ExitPopoupView"), nullptr);
    tap(906, 544);  // yes
    frames(1);
    EXPECT_EQ(screenClass(), "MRN_level_Screen");
}

TEST_F(Level1, ReplayingWakeUpStoresTwoAgain) {
    store().setInt("Total_Level", 7);
    store().flush();
    play(0, 6);
    EXPECT_EQ(store().getInt("Total_Level"), 2);
}

}  // namespace
}  // namespace felquist::test
