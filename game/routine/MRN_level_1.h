// Wake up: a dark bedroom with the boy asleep. Six taps in a fixed order light
// the lamps, open the curtain, put the lamps out (the boy gets up) and fold the
// blanket; the last one finishes the level.
#pragma once

#include "game/routine/RoutineLevel.h"
#include "game/shell/ScreenClass.h"

namespace felquist {

class MRN_level_1 : public ScreenClass<MRN_level_1, "MRN_level_1", RoutineLevel> {
public:
    MRN_level_1();
    bool init() override;

    void touch_true() { touchGate = false; }
    void hand_indigation() override;

    int currentStep() const { return step; }

protected:
    void touchRoom(fq::Vec2 point) override;

private:
    /// Starts the action of the current step; `step` then names the next one.
    void act();

    static const LayoutRow<MRN_level_1> kLayout[];

    int step = 0;
    fq::Sprite* background = nullptr;
    fq::Sprite* curtain = nullptr;
    fq::Sprite* lampA = nullptr;
    fq::Sprite* lampB = nullptr;
    fq::Sprite* sleepingBoy = nullptr;
    fq::Sprite* sleepingEye = nullptr;
    fq::Sprite* blanket = nullptr;
    fq::Sprite* foldedBlanket = nullptr;
    fq::Sprite* lightRays = nullptr;
    fq::Sprite* darkOverlay = nullptr;
    fq::Sprite* boy = nullptr;
};

}  // namespace felquist
