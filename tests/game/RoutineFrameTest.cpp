// Frame pieces the room levels after wake up rely on, through a small level of
// their kind: the praise burst and its voice gate, and the closed gate shutting
// out the reload button too.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "game/routine/RoutineLevel.h"
#include "game/shell/ScreenClass.h"

namespace felquist::test {
namespace {

constexpr RoutineLevelLook kPraisingLook{
    "touch_ture", "btn_next_new.png", 1, 1, 6, true, true, 0, HintStyle::None, 0.0f, nullptr};

/// A room with only the frame's buttons, the boy's face and a praise on demand.
class PraisingLevel : public ScreenClass<PraisingLevel, "PraisingLevel", RoutineLevel> {
public:
    PraisingLevel() : ScreenClass(kPraisingLook) {}
    bool init() override;
    void touch_ture() { touchGate = false; }
    void praise() { complate_partical({300, 300}); }
    void accept(float gateDelay) { closeTouchGate(gateDelay); }
    bool gateClosed() const { return touchGate; }

protected:
    void touchRoom(fq::Vec2) override {}

private:
    static const LayoutRow<PraisingLevel> kLayout[];
    fq::Sprite* boy = nullptr;
};

constexpr LayoutRow<PraisingLevel> PraisingLevel::kLayout[] = {
    {.file = "level_5_bg.png", .fit = Fit::Background},
    {.file = "dressup_boy.png", .at = {300, 300}, .slot = &PraisingLevel::boy},
    {.piece = NextButtonPiece},
    {.piece = ReloadButtonPiece},
};

bool PraisingLevel::init() {
    if (!buildFrame()) return false;
    addLayout<PraisingLevel>(this, kLayout);
    addBoyFace(boy, kDressedBoy);
    finishBuild();
    return true;
}

class RoutineFrame : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        fq::Director::getInstance()->replaceScene(PraisingLevel::createScene());
        frames(1);
        sound().clear();
    }
    PraisingLevel* level() const { return screenAs<PraisingLevel>(); }
    std::size_t voices() const {
        std::size_t n = 0;
        for (const auto& f : sound().playedFiles()) {
            n += f == "awesome.mp3" || f == "fantastic.mp3" || f == "great!.mp3" || f == "Perfect!.mp3";
        }
        return n;
    }
    std::size_t clicks() const { return played("levelButtonClick.mp3"); }
};

TEST_F(RoutineFrame, TwoPraisesWithinFiveSecondsSpeakOnce) {
    level()->praise();
    wait(2.0f);
    level()->praise();
    EXPECT_EQ(clicks(), 2u);
    EXPECT_EQ(voices(), 1u);
    int bursts = 0;
    for (fq::Node* child : screen()->getChildren()) {
        if (auto* p = dynamic_cast<fq::ParticleSystem*>(child)) bursts += p->getFileName() == "fruit.plist";
    }
    EXPECT_EQ(bursts, 2);  // the older burst stays in the scene
    wait(3.1f);
    level()->praise();
    EXPECT_EQ(voices(), 2u);
}

TEST_F(RoutineFrame, ClosedGateShutsOutTheReloadButton) {
    level()->accept(0.8f);
    tap(950, 635);
    wait(0.4f);
    EXPECT_EQ(screenAs<PraisingLevel>(), level());
    EXPECT_TRUE(sound().playedFiles().empty());
    wait(0.5f);
    EXPECT_FALSE(level()->gateClosed());
    tap(950, 635);
    wait(0.4f);
    EXPECT_NE(screenAs<PraisingLevel>(), nullptr);
    EXPECT_EQ(sound().playedFiles().front(), "button_more.mp3");
}

}  // namespace
}  // namespace felquist::test
