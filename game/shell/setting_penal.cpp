/*
 * Shows one button and turns an accepted tap on it into a sound, a pulse and the exit popup.
 * `touchGate` links the steps: a tap closes it, and the timer named in the constructor reopens it
 * through `Touch_true`.
 */
#include "game/shell/setting_penal.h"

#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "game/shell/ExitPopoupView.h"
#include "game/shell/GameState.h"

namespace felquist {

using namespace fq;

constexpr LayoutRow<setting_penal> setting_penal::kLayout[] = {
    {.file = "Setting_3.png", .at = {60, 630}, .slot = &setting_penal::settingsButton},
};

bool setting_penal::init() {
    if (!Layer::init()) return false;
    computeLayoutScale();
    // The field starts at 0, which would scale the pressed button away to nothing.
    buttonScale = 1.0f;
    touchGate = false;
    addLayout<setting_penal>(this, kLayout);

    registerTouchListener();  // touches only: the panel has no back-key handling of its own
    return true;
}

void setting_penal::onTouchesBegan(const Touches& touches) {
    const Vec2 p = touchPoint(touches);
    if (isExitShow || touchGate || !settingsButton->getBoundingBox().containsPoint(p)) return;
    if (hostIsLeaving(this)) return;
    playEffect("button_more.mp3");
    touchGate = true;
    settingsButton->setScale(scalefactor * buttonScale);
    settingsButton->stopAllActions();
    // The gate outlasts the pulse: 0.3 s down to 0.95 of the scale plus 0.3 s back is 0.6 s.
    reopenTouchGate(0.8f);
    settingsButton->runAction(Sequence::create(ScaleTo::create(0.3f, scalefactor * (buttonScale - 0.05f)),
                                               ScaleTo::create(0.3f, scalefactor * buttonScale)));
    ExitPopoupView::showOver(this, 199);
}

}  // namespace felquist
