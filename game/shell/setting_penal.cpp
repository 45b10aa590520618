#include "game/shell/setting_penal.h"

#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "game/shell/ExitPopoupView.h"
#include "game/shell/GameState.h"

namespace felquist {

using namespace fq;

const LayoutRow<setting_penal> setting_penal::kLayout[] = {
    {"Setting_3.png", {60, 630}, 1, 1, &setting_penal::settingsButton},
};

bool setting_penal::init() {
    if (!Layer::init()) return false;
    computeLayoutScale();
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
    const float s = scalefactor;
    playEffect("button_more.mp3");
    touchGate = true;
    settingsButton->setScale(s * buttonScale);
    settingsButton->stopAllActions();
    scheduleOnce([this](float) { Touch_true(); }, 0.8f, "Touch_true");
    settingsButton->runAction(Sequence::create(ScaleTo::create(0.3f, s * (buttonScale - 0.05f)),
                                               ScaleTo::create(0.3f, s * buttonScale)));
    ExitPopoupView::showOver(this, 199);
}

}  // namespace felquist
