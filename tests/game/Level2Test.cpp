// Freshen up: the tool chain (paste, brush, glass, towel), each drag's probe and
// target, failed drags, the gates, the face animation and the completion.
#include <gtest/gtest.h>

#include <algorithm>

#include "RoomLevelFixture.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "game/routine/MRN_level_2.h"
#include "game/shell/GameState.h"

namespace felquist::test {
namespace {

using fq::Director;
using fq::Sprite;

// Where the child takes each tool and where the drag succeeds: the probe then meets
// its target (the paste nozzle the brush head, the bristles and the glass rim the mouth).
constexpr fq::Vec2 kPaste{876, 230}, kPasteOnBrush{119, 307};
constexpr fq::Vec2 kBrush{214, 167}, kBrushing{700, 341};
constexpr fq::Vec2 kGlass{810, 193}, kGlassAtMouth{557, 281};
constexpr fq::Vec2 kTowel{244, 538}, kOnWater{558, 320};
constexpr fq::Vec2 kNowhere{700, 600};  // meets no target

class Level2 : public RoomLevelTest<MRN_level_2, 2> {
protected:
    Sprite* bubble(int i) const { return sprite("clean_tool_bubble_1.png", i); }
    Sprite* hand() const { return sprite("Indication_Hand.png"); }
    void down(fq::Vec2 p) { GameTest::down(p.x, p.y); }
    void up(fq::Vec2 p) { GameTest::up(p.x, p.y); }
    void moves(fq::Vec2 p, int n) {
        for (int i = 0; i < n; ++i) move(p.x, p.y);
    }
    std::vector<fq::ParticleSystem*> praises() const { return particles("fruit.plist"); }
    /// The hand shows and is on its way from `from` to `to`.
    void expectHint(fq::Vec2 from, fq::Vec2 to) const {
        EXPECT_EQ(hand()->getOpacity(), 255);
        EXPECT_GT(hand()->getNumberOfRunningActions(), 0u);
        const fq::Vec2 p = hand()->getPosition();
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float t = ((p.x - from.x) * dx + (p.y - from.y) * dy) / (dx * dx + dy * dy);
        EXPECT_GE(t, 0.0f);
        EXPECT_LE(t, 1.0f);
        EXPECT_NEAR(p.x, from.x + t * dx, 0.5f);
        EXPECT_NEAR(p.y, from.y + t * dy, 0.5f);
    }

    // The steps as a child does them, each ending when the next tool may be taken.
    void pasteOntoBrush() {
        down(kPaste);
        move(kPasteOnBrush.x, kPasteOnBrush.y);
        up(kPasteOnBrush);
        wait(4.3f);
    }
    void brushTeeth() {
        down(kBrush);
        moves(kBrushing, 51);
        up(kBrushing);
        wait(1.1f);
    }
    void drinkWater() {
        down(kGlass);
        move(kGlassAtMouth.x, kGlassAtMouth.y);
        up(kGlassAtMouth);
        wait(2.0f + 7.2f);  // face_animation, then the towel 6.7 s later
    }
};

TEST_F(Level2, AtBuildOnlyThePasteCanBeTaken) {
    EXPECT_FALSE(store().getBool("rectads"));
    EXPECT_EQ(sprite("brush.png")->getOpacity(), 254);
    EXPECT_EQ(sprite("towel_icon.png")->getOpacity(), 254);
    EXPECT_GT(sprite("glassDrinking_1.png")->getPositionX(), 1024);
    // The next button is the same picture as the hit boxes, on top of the room.
    Sprite* next = sprite("arrow.png", 2);
    EXPECT_EQ(next->getLocalZOrder(), 15);
    EXPECT_FALSE(next->isVisible());
    EXPECT_EQ(sprite("arrow.png", 0)->getLocalZOrder(), -1);
    EXPECT_EQ(hand()->getLocalZOrder(), 20);

    wait(1.05f);
    EXPECT_EQ(played("Help him to fresh up !.mp3"), 1u);
    wait(1.0f);
    expectHint({868, 248}, {104, 118});

    for (fq::Vec2 disabled : {kBrush, kTowel, kGlass}) {
        down(disabled);
        EXPECT_EQ(level()->currentDrag(), 0);
        up(disabled);
    }
    EXPECT_EQ(hand()->getOpacity(), 255) << "touching a disabled tool leaves the hint alone";
    down(kPaste);
    EXPECT_EQ(level()->currentDrag(), MRN_level_2::Paste);
    EXPECT_EQ(hand()->getOpacity(), 0);
}

TEST_F(Level2, FailedPasteGoesBackAndTheGateOpensHalfASecondLater) {
    down(kPaste);
    move(kNowhere.x, kNowhere.y);
    EXPECT_FALSE(sprite("past-2.png")->isVisible());
    EXPECT_NEAR(sprite("past-1.png")->getPositionX(), kNowhere.x, 0.01);
    up(kNowhere);
    EXPECT_EQ(level()->currentDrag(), 0);
    EXPECT_TRUE(sprite("past-2.png")->isVisible());
    EXPECT_GT(sprite("past-1.png")->getPositionY(), 768);
    EXPECT_EQ(sprite("brush.png")->getOpacity(), 254);

    wait(0.3f);
    down(kPaste);  // too quick: the gate is still closed
    EXPECT_EQ(level()->currentDrag(), 0);
    up(kPaste);
    wait(0.25f);
    down(kPaste);
    EXPECT_EQ(level()->currentDrag(), MRN_level_2::Paste);
}

TEST_F(Level2, PasteOnTheBrushHeadEnablesTheBrush) {
    down(kPaste);
    move(kPasteOnBrush.x, kPasteOnBrush.y);
    EXPECT_EQ(level()->currentDrag(), 0);
    EXPECT_EQ(sprite("brush.png")->getOpacity(), 255);
    EXPECT_EQ(sprite("past-2.png")->getOpacity(), 0);
    up(kPasteOnBrush);
    EXPECT_EQ(level()->currentDrag(), 0);

    // The gate stays closed while the paste goes on: 3.5 s.
    wait(3.3f);
    down(kBrush);
    EXPECT_EQ(level()->currentDrag(), 0);
    up(kBrush);
    EXPECT_TRUE(praises().empty());
    wait(0.2f);
    EXPECT_NEAR(sprite("crem.png")->getScale(), 1.0f, 1e-4);
    ASSERT_EQ(praises().size(), 1u);
    EXPECT_NEAR(praises()[0]->getPositionX(), 69, 0.01);  // at the brush head
    wait(0.75f);
    expectHint({115, 102}, {578, 307});
    down(kBrush);
    EXPECT_EQ(level()->currentDrag(), MRN_level_2::Brush);
}

TEST_F(Level2, BrushingFillsTheBubblesTogetherIn51Moves) {
    pasteOntoBrush();
    sound().clear();
    down(kBrush);
    moves(kBrushing, 20);
    // The sound restarts at most every 0.5 s while the brush keeps moving.
    EXPECT_EQ(played("brushing-teeth.mp3"), 1u);
    ASSERT_NE(sprite("lip_2.png"), nullptr);
    up(kBrushing);  // lifted halfway: the sound stops, the bubbles keep their foam
    EXPECT_EQ(sound().effects().back().op, "stopAll");
    EXPECT_NE(sprite("lip_1.png"), nullptr);
    EXPECT_TRUE(sprite("brush.png")->isVisible());
    EXPECT_EQ(bubble(0)->getOpacity(), 100);

    wait(0.5f);
    sound().clear();
    down(kBrush);
    moves(kBrushing, 30);
    EXPECT_EQ(level()->fullBubbles(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bubble(i)->getOpacity(), 250) << "bubble " << i + 1;
    EXPECT_EQ(played("brushing-teeth.mp3"), 1u);
    move(kBrushing.x, kBrushing.y);  // the 51st: all five full at once
    EXPECT_EQ(level()->fullBubbles(), 5);
    EXPECT_EQ(level()->currentDrag(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bubble(i)->getTag(), 10);
    EXPECT_EQ(sprite("brush.png")->getOpacity(), 0);
    up(kBrushing);

    wait(1.1f);
    EXPECT_NEAR(sprite("glassDrinking_1.png")->getPositionX(), 810, 0.01);
    expectHint({842, 143}, {580, 305});
    down(kBrush);  // where the brush was: nothing
    EXPECT_EQ(level()->currentDrag(), 0);
    up(kBrush);
}

TEST_F(Level2, GlassDrinksThenTheFaceGetsWetAndTheTowelUnlocks) {
    pasteOntoBrush();
    brushTeeth();
    Sprite* glass = sprite("glassDrinking_1.png");

    // Let go away from the mouth, the glass flies back in 0.3 s.
    down(kGlass);
    move(kNowhere.x, kNowhere.y);
    up(kNowhere);
    wait(0.35f);
    EXPECT_NEAR(glass->getPositionX(), 810, 0.01);
    wait(0.2f);

    down(kGlass);
    move(kGlassAtMouth.x, kGlassAtMouth.y);
    EXPECT_EQ(level()->currentDrag(), 0);
    EXPECT_NEAR(glass->getPositionX(), 541, 0.01);
    up(kGlassAtMouth);
    wait(2.05f);  // seven frames of 0.3 s, then away; face_animation has begun
    Sprite* left = sprite("face_1.png");
    Sprite* right = sprite("face_2.png");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(left->isVisible(), right->isVisible()) << "the splashes alternate";
        wait(0.3f);
    }
    EXPECT_EQ(sprite("towel_icon.png")->getOpacity(), 254);
    wait(6.7f - 1.8f);
    EXPECT_GT(glass->getPositionX(), 1024);
    EXPECT_EQ(sprite("towel_icon.png")->getOpacity(), 255);
    EXPECT_NEAR(sprite("water-throw.png")->getScale(), 1.0f, 1e-3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bubble(i)->getOpacity(), 0);
    expectHint({276, 500}, {595, 327});
}

TEST_F(Level2, TowelRubsOnlyOverTheWaterAnd50RubsFinishTheLevel) {
    pasteOntoBrush();
    brushTeeth();
    drinkWater();
    Sprite* water = sprite("water-throw.png");
    ASSERT_EQ(water->getOpacity(), 255);
    sound().clear();

    down(kTowel);
    moves(kNowhere, 10);
    EXPECT_EQ(water->getOpacity(), 255);
    EXPECT_EQ(played("cloth-rub.mp3"), 0u);
    moves(kOnWater, 49);
    EXPECT_EQ(water->getOpacity(), 10);
    EXPECT_GE(played("cloth-rub.mp3"), 1u);
    EXPECT_EQ(store().getInt("Total_Level"), 1);
    const std::size_t praisesBefore = praises().size();
    move(kOnWater.x, kOnWater.y);
    EXPECT_EQ(store().getInt("Total_Level"), 3);
    EXPECT_EQ(water->getOpacity(), 0);
    EXPECT_EQ(praises().size(), praisesBefore + 1);
    EXPECT_NEAR(praises().back()->getPositionX(), 558, 0.01);  // at the water
    EXPECT_TRUE(sprite("towel_icon.png")->isVisible());
    for (const char* tool : {"past-2.png", "brush.png", "towel_icon.png"}) EXPECT_EQ(sprite(tool)->getOpacity(), 254);
    EXPECT_EQ(sprite("arrow.png", 2)->getOpacity(), 255);
    up(kOnWater);

    // Only the buttons work now.
    wait(1.6f);
    for (fq::Vec2 tool : {kPaste, kBrush, kTowel}) {
        down(tool);
        EXPECT_EQ(level()->currentDrag(), 0);
        up(tool);
    }
    tap(950, 60);
    wait(0.4f);
    EXPECT_EQ(whichLevel, 3);
    EXPECT_NE(findClass(screen(), "LoadingScreen"), nullptr);
    wait(6.0f);
    EXPECT_EQ(screenClass(), "MRN_level_3");
}

}  // namespace
}  // namespace felquist::test
