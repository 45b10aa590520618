/*
 * Puts a single button on its own layer and listens for touches; a touch has to find no popup or
 * item panel open, a host that is not leaving and the button under it before the exit popup goes
 * up.
 */
#include "game/buswash/WHL_setting_penal.h"

#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "game/shell/ExitPopoupView.h"
#include "game/shell/GameState.h"

namespace felquist {

using namespace fq;

// The button's point and scale are used as they are, whatever the window size.
constexpr LayoutRow<WHL_setting_penal> WHL_setting_penal::kLayout[] = {
    {.file = "btn_level_new.png",
     .at = {860, 700},
     .z = 10,
     .slot = &WHL_setting_penal::settingButton,
     .fit = Fit::Raw},
};

bool WHL_setting_penal::init() {
    if (!Layer::init()) return false;
    computeLayoutScale();
    addLayout<WHL_setting_penal>(this, kLayout);
    registerTouchListener();
    return true;
}

void WHL_setting_penal::onTouchesBegan(const Touches& touches) {
    const Vec2 p = touchPoint(touches);
    if (isExitShow || layer_bool) return;
    if (hostIsLeaving(this)) return;
    if (!settingButton->getBoundingBox().containsPoint(p)) return;
    // The button is laid out raw, so its press animation returns to a scale of 1, not to
    // scalefactor.
    settingButton->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.3f, 1.0f)));
    ExitPopoupView::showOver(this, 199);
}

}  // namespace felquist
