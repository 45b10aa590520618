/*
 * Lies over a screen as a layer that reads the banner settings each frame and sets the vertical
 * scale of the node given to `scaleView`. Until that call `update` returns early, so `init` can
 * schedule it first. The listeners leave the game alone: they only log where a touch ended.
 */
#include "game/shell/ViewScale.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/store/SettingsStore.h"
#include "game/shell/GameState.h"

namespace felquist {

bool ViewScale::init() {
    if (!fq::Layer::init()) return false;
    auto* events = fq::Director::getInstance()->getEventDispatcher();
    auto keys = fq::KeyboardListener::create();
    keys->onKeyReleased = [](int) {};
    events->addEventListenerWithSceneGraphPriority(keys, this);

    auto touch = fq::TouchAllAtOnceListener::create();
    touch->onTouchesBegan = [](const fq::Touches&) {};
    touch->onTouchesMoved = [](const fq::Touches&) {};
    auto ended = [](const fq::Touches& touches) {
        // `front()` needs at least one touch.
        if (touches.empty()) return;
        const fq::Vec2 p = touches.front().getLocation();
        fq::Log::write(fq::LogPriority::Debug, "ViewScale", "touch ended at %.1f, %.1f", p.x, p.y);
    };
    touch->onTouchesEnded = ended;
    touch->onTouchesCancelled = ended;
    events->addEventListenerWithSceneGraphPriority(touch, this);

    scheduleUpdate();
    // The dispatcher belongs to the director, so this affects input everywhere, not just here.
    TouchOn();
    return true;
}

void ViewScale::TouchOn() {
    fq::Director::getInstance()->getEventDispatcher()->setEnabled(true);
}

void ViewScale::update(float) {
    if (!target) return;
    // Read every frame: the host may change these at any moment.
    const fq::SettingsStore& store = fq::SettingsStore::shared();
    if (store.getBool(kKeyViewScale)) {
        const bool bannerTop = store.getBool(kKeyBannerTop);
        // The anchor is the edge that stays put: at a rate of 0.9, y 0 frees the top tenth.
        target->setAnchorPoint(bannerTop ? fq::Vec2{0.5f, 0.0f} : fq::Vec2{0.5f, 1.0f});
        target->setScaleY(store.getFloat(kKeyScaleRate));
    } else {
        target->setScaleY(1.0f);
    }
}

}  // namespace felquist
