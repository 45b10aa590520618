#include "game/buswash/WHL_setting_penal.h"

#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "game/shell/ExitPopoupView.h"
#include "game/shell/GameState.h"

namespace felquist {

using namespace fq;

bool WHL_setting_penal::init() {
    if (!Layer::init()) return false;
    button = Sprite::create("btn_level_new.png");
    button->setPosition(860, 700);
    addChild(button, 10);
    registerTouchListener();
    return true;
}

void WHL_setting_penal::onTouchesBegan(const Touches& touches) {
    const Vec2 p = touchPoint(touches);
    if (isExitShow || layer_bool || !button->getBoundingBox().containsPoint(p)) return;
    button->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.3f, 1.0f)));
    addChild(ExitPopoupView::create(), 199);
    isExitShow = true;
}

}  // namespace felquist
