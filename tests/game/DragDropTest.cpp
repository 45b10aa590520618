// The shared drag piece, played through a small room level: a tube on a panel is
// dragged with a probe at an offset onto a target box. A failed drop puts it back
// and reopens the gate 0.5 s later; boxes that only touch meet; a step that
// succeeds reopens the gate after its own delay; a disabled tool is not taken.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "game/routine/RoutineLevel.h"
#include "game/shell/DragDrop.h"
#include "game/shell/ScreenClass.h"

namespace felquist::test {
namespace {

constexpr RoutineLevelLook kDragLook{"touch_true", "arrow.png",     15,   15,     3, false, false,
                                     20,           HintStyle::None, 0.0f, nullptr};

constexpr fq::Vec2 kTubeHome{876, 211};
constexpr fq::Vec2 kTargetAt{200, 400};
constexpr fq::Vec2 kProbeOffset{-50, -160};
constexpr fq::Vec2 kParked{2000, 30000};

class DragLevel : public ScreenClass<DragLevel, "DragLevel", RoutineLevel> {
public:
    DragLevel() : ScreenClass(kDragLook) {}
    bool init() override;
    void touch_true() { touchGate = false; }

    DragDrop drag;
    fq::Sprite* tube = nullptr;
    fq::Sprite* tubeInHand = nullptr;
    fq::Sprite* target = nullptr;
    fq::Sprite* probe = nullptr;
    fq::Sprite* lockedTool = nullptr;
    int successes = 0;
    bool gateClosed() const { return touchGate; }

protected:
    void touchRoom(fq::Vec2 p) override {
        if (tube->getBoundingBox().containsPoint(p) && !touchGate && isEnabled(tube)) {
            touchGate = true;
            drag.pick(
                {.id = 1, .inHand = tubeInHand, .panelPiece = tube, .probeOffset = kProbeOffset, .home = kParked});
        } else if (lockedTool->getBoundingBox().containsPoint(p) && !touchGate && isEnabled(lockedTool)) {
            touchGate = true;
            drag.pick({.id = 2, .inHand = lockedTool});
        }
    }
    void moveInRoom(fq::Vec2 p) override {
        if (!drag.follow(p) || !drag.holding(1) || !drag.probeMeets(target)) return;
        drag.finish();
        ++successes;
        tube->setOpacity(0);
        closeTouchGate(3.5f);
    }
    void releaseInRoom(fq::Vec2) override {
        if (drag.release()) closeTouchGate(0.5f);
    }

private:
    static const LayoutRow<DragLevel> kLayout[];
};

constexpr LayoutRow<DragLevel> DragLevel::kLayout[] = {
    {.file = "level_2_bg.png", .fit = Fit::Background},
    {.file = "past-2.png", .at = kTubeHome, .slot = &DragLevel::tube},
    {.file = "brush.png", .at = {214, 167}, .slot = &DragLevel::lockedTool, .opacity = kDisabledOpacity},
    {.file = "past-1.png", .at = {11452, 11144}, .slot = &DragLevel::tubeInHand},
    {.file = "arrow.png", .at = kTargetAt, .k = 0.5f, .z = -1, .slot = &DragLevel::target},
    {.file = "arrow.png", .at = kTargetAt, .k = 0.5f, .z = -1, .slot = &DragLevel::probe},
    {.piece = NextButtonPiece},
    {.piece = ReloadButtonPiece},
};

bool DragLevel::init() {
    if (!buildFrame()) return false;
    addLayout<DragLevel>(this, kLayout);
    drag.setLayoutScale(scalefactorx, scalefactory);
    drag.setProbe(probe);
    finishBuild();
    return true;
}

class DragDropTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        fq::Director::getInstance()->replaceScene(DragLevel::createScene());
        frames(1);
        ASSERT_NE(level(), nullptr);
        level()->probe->setPosition(-500, -500);  // away from the target until a drag moves it
    }
    DragLevel* level() const { return screenAs<DragLevel>(); }
};

TEST_F(DragDropTest, FailedDropPutsTheToolBackAndReopensTheGateHalfASecondLater) {
    DragLevel* l = level();
    down(876, 211);
    move(700, 600);
    EXPECT_FALSE(l->tube->isVisible());
    EXPECT_EQ(l->tubeInHand->getPosition(), (fq::Vec2{700, 600}));
    EXPECT_EQ(l->probe->getPosition(), (fq::Vec2{650, 440}));
    up(700, 600);
    EXPECT_TRUE(l->tube->isVisible());
    EXPECT_EQ(l->tubeInHand->getPosition(), kParked);
    EXPECT_EQ(l->drag.held(), 0);
    wait(0.4f);
    EXPECT_TRUE(l->gateClosed());
    wait(0.2f);
    EXPECT_FALSE(l->gateClosed());
    EXPECT_EQ(l->successes, 0);
}

TEST_F(DragDropTest, TouchingEdgesMeetAndTheStepKeepsItsOwnGate) {
    DragLevel* l = level();
    const fq::Rect box = l->target->getBoundingBox();
    const fq::Rect probeBox = l->probe->getBoundingBox();
    // The probe's left edge on the target's right edge: x + offset - w/2 == maxX.
    const float x = box.maxX() + probeBox.size.width / 2.0f - kProbeOffset.x;
    const float y = box.minY() + box.size.height / 2.0f - kProbeOffset.y;
    down(876, 211);
    move(x + 1.0f, y);  // one point apart: no contact
    EXPECT_EQ(l->successes, 0);
    move(x, y);
    EXPECT_EQ(l->successes, 1);
    up(x, y);  // the step took the tool: the release puts nothing back
    EXPECT_FALSE(l->tube->isVisible());
    wait(1.0f);
    EXPECT_TRUE(l->gateClosed()) << "the step's own 3.5 s, not the failed drop's 0.5 s";
    wait(2.6f);
    EXPECT_FALSE(l->gateClosed());
    tap(876, 211);  // the used tube (opacity 0) is not taken again
    EXPECT_EQ(l->drag.held(), 0);
}

TEST_F(DragDropTest, DisabledToolAndMovesWithoutAToolDoNothing) {
    DragLevel* l = level();
    const fq::Vec2 brushAt = l->lockedTool->getPosition();
    down(214, 167);
    move(500, 500);
    EXPECT_EQ(l->drag.held(), 0);
    EXPECT_EQ(l->lockedTool->getPosition(), brushAt);
    up(500, 500);
    EXPECT_FALSE(l->gateClosed());
}

}  // namespace
}  // namespace felquist::test
