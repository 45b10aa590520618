/*
 * Builds a confirmation popup and turns a touch's end into an answer. The layout rows fill the
 * button pointers, and the touch handler tests those buttons in the container's own space. The
 * global isExitShow ties it together: showOver raises it, a yes or no lowers it before acting, and
 * onExit lowers it whichever way the popup leaves. Yes replaces the scene with the map, while no
 * takes the popup off its parent.
 */
#include "game/shell/ExitPopoupView.h"

#include "engine/action/Animation.h"
#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/audio/SoundEngine.h"
#include "engine/director/Director.h"
#include "engine/store/SettingsStore.h"
#include "game/shell/GameState.h"
#include "game/shell/Routes.h"
#include "game/shell/ViewScale.h"

namespace felquist {

using namespace fq;

// The landscape layout, all at z 0 in the container; the buttons keep their own
// scale and stand 150 window units apart.
using T = ExitPopoupView;
// The shift is added after scaling, so the gap between buttons does not grow with the window. At
// 2048 by 1536 the no button stands at y 394 * 2 = 788, with more at 638 and yes at 938.
constexpr LayoutRow<T> ExitPopoupView::kLayout[] = {
    {.file = "loading_LandScape_background.png", .z = 0, .slot = &T::backdrop, .fit = Fit::Background},
    {.file = "exit_title_3_2.png", .at = {511, 67}, .z = 0, .slot = &T::title, .fit = Fit::Fixed},
    {.file = "exit_no.png", .at = {906, 394}, .k = 0.8f, .z = 0, .slot = &T::noButton, .fit = Fit::Fixed, .ky = 0.85f},
    {.file = "exit_more.png",
     .at = {906, 394},
     .k = 0.8f,
     .z = 0,
     .slot = &T::moreButton,
     .fit = Fit::Fixed,
     .ky = 0.85f,
     .shift = {0, -150}},
    {.file = "exit_yes.png",
     .at = {906, 394},
     .k = 0.8f,
     .z = 0,
     .slot = &T::yesButton,
     .fit = Fit::Fixed,
     .ky = 0.85f,
     .shift = {0, 150}},
};

bool ExitPopoupView::init() {
    if (!Layer::init()) return false;
    computeLayoutScale();
    registerListeners();
    // Stays true in the store while the popup waits for an answer; the yes and no branches write
    // false.
    storeBool(kKeyRectAds, true);

    container = Layer::create();
    addChild(container, 10);
    // The scale factors must be computed before this call, and the button pointers are null until
    // it returns.
    addLayout<ExitPopoupView>(this, kLayout, container);

    if (!SettingsStore::shared().getBool(kKeyMoreShow)) moreButton->setTexture(std::string());
    TouchOn();
    return true;
}

void ExitPopoupView::showOver(Node* screen, int z) {
    if (isExitShow) return;
    screen->addChild(create(), z);
    isExitShow = true;
}

void ExitPopoupView::TouchOn() {
    ViewScale::TouchOn();
}

void ExitPopoupView::pressAnimation(Sprite* button, std::function<void()> then) {
    // The resting scale is read from the button itself, so 0.8 dips to 0.7 and springs back to
    // 0.8. A press during the dip would take the smaller value as its rest.
    const float scale = button->getScaleX();
    button->runAction(Sequence::create(ScaleTo::create(0.1f, scale - 0.1f),
                                       EaseBackOut::create(ScaleTo::create(0.1f, scale)),
                                       then ? CallFunc::create(std::move(then)) : nullptr));
}

void ExitPopoupView::onTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    const Vec2 p = container->convertToNodeSpace(touches.front().getLocation());

    if (moreButton->getBoundingBox().containsPoint(p)) {
        pressAnimation(moreButton);
        callAfter(1.0f, FQ_CALL(more_app));
    }
    // The flag makes the answer count once: the first accepted yes or no clears it, so a further
    // touch on either button falls through.
    if (yesButton->getBoundingBox().containsPoint(p) && isExitShow) {
        isExitShow = false;
        pressAnimation(yesButton);
        storeBool(kKeyRectAds, false);
        SoundEngine::shared().stopAllEffects();
        Director::getInstance()->replaceScene(TransitionFade::create(0.0f, createMapScene()));
    } else if (noButton->getBoundingBox().containsPoint(p) && isExitShow) {
        isExitShow = false;
        pressAnimation(noButton, [this] { removeFromParent(); });
        storeBool(kKeyRectAds, false);
        removeFromParent();
    }
}

void ExitPopoupView::onExit() {
    Screen::onExit();
    isExitShow = false;
}

void ExitPopoupView::onBackKey() {
    SoundEngine::shared().stopAllEffects();
}

}  // namespace felquist
