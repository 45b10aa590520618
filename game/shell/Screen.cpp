/*
 * Shared groundwork for screens: design-to-window scaling, sprite building, input listeners, named
 * timers, the touch gate, sounds and stored values. A screen calls computeLayoutScale() first,
 * since the sprite builders and pressButton() use its results. Listeners pass input on to the
 * screen's virtual handlers. The gate is a plain flag that the helpers here set and clear; they do
 * not filter touches by it.
 */
#include "game/shell/Screen.h"

#include <cassert>

#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/store/SettingsStore.h"
#include "game/shell/FelquistApp.h"
#include "game/shell/ViewScale.h"

namespace felquist {

fq::Scene* Screen::sceneWith(fq::Layer* screen) {
    fq::Scene* scene = fq::Scene::create();
    if (scene && screen) scene->addChild(screen, 0);
    return scene;
}

// The search starts at the parent, so a node that is itself a Screen is not asked about its own
// state. The nearest Screen above answers, and without one the result is false.
bool Screen::hostIsLeaving(const fq::Node* node) {
    for (const fq::Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        if (const auto* screen = dynamic_cast<const Screen*>(n)) return screen->isLeaving();
    }
    return false;
}

// A 1280x720 window gives 1280 / 1024 = 1.25 across, 720 / 768 = 0.9375 down and a mean of
// 1.09375. The mean keeps a sprite's proportions where the window's shape differs from the
// design's.
void Screen::computeLayoutScale() {
    winSize = fq::Director::getInstance()->getWinSize();
    scalefactorx = winSize.width / kDesignSize.width;
    scalefactory = winSize.height / kDesignSize.height;
    scalefactor = (scalefactorx + scalefactory) / 2.0f;
}

void Screen::addScreenOverlay() {
    ViewScale* overlay = ViewScale::create();
    addChild(overlay, 100);
    overlay->scaleView(this);
}

void Screen::registerListeners() {
    auto* events = fq::Director::getInstance()->getEventDispatcher();
    auto keys = fq::KeyboardListener::create();
    keys->onKeyReleased = [this](int code) {
        // A popup opened while the way out runs would outlive the screen or lie under
        // the loading screen that covers it.
        if (code == fq::KeyCode::Back && !leaving) onBackKey();
    };
    events->addEventListenerWithSceneGraphPriority(keys, this);
    registerTouchListener();
}

void Screen::registerTouchListener() {
    auto touch = fq::TouchAllAtOnceListener::create();
    touch->onTouchesBegan = [this](const fq::Touches& t) { onTouchesBegan(t); };
    touch->onTouchesMoved = [this](const fq::Touches& t) { onTouchesMoved(t); };
    touch->onTouchesEnded = [this](const fq::Touches& t) { onTouchesEnded(t); };
    // A cancelled touch is handled as a lifted finger, so a drag the system interrupts still gets
    // its release.
    touch->onTouchesCancelled = [this](const fq::Touches& t) { onTouchesEnded(t); };
    fq::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
}

fq::Vec2 Screen::touchPoint(const fq::Touches& touches) const {
    // With no touch the point lies far outside the screen, so ordinary hit tests miss and callers
    // need no check of their own.
    if (touches.empty()) return {-1.0e6f, -1.0e6f};
    return convertToNodeSpace(touches.front().getLocation());
}

fq::Sprite* Screen::addSprite(const std::string& file, float x, float y, float k, int z) {
    fq::Sprite* sprite = fq::Sprite::create(file);
    sprite->setPosition(toScreen({x, y}));
    sprite->setScale(scalefactor * k);
    addChild(sprite, z);
    return sprite;
}

fq::Sprite* Screen::addBackground(const std::string& file, int z) {
    fq::Sprite* sprite = fq::Sprite::create(file);
    sprite->setPosition(winSize.width / 2.0f, winSize.height / 2.0f);
    sprite->setScale(scalefactorx, scalefactory);
    addChild(sprite, z);
    return sprite;
}

fq::Sprite* Screen::addRow(const RowLook& row, fq::Node* parent) {
    fq::Sprite* sprite = fq::Sprite::create(row.file ? row.file : "");
    // A ky of 0 means "same as k", so a row with both at 0, such as a loading dot, starts with no
    // size. With the scales above, a Stretch row with k 0.7 becomes 0.875 by 0.65625.
    const float ky = row.ky != 0.0f ? row.ky : row.k;
    fq::Vec2 at = toScreen(row.at);
    switch (row.fit) {
        case Fit::Mean:
            sprite->setScale(scalefactor * row.k, scalefactor * ky);
            break;
        case Fit::Stretch:
            sprite->setScale(scalefactorx * row.k, scalefactory * ky);
            break;
        case Fit::Background:
            at = {winSize.width / 2.0f, winSize.height / 2.0f};
            sprite->setScale(scalefactorx, scalefactory);
            break;
        case Fit::Raw:
            at = row.at;
            sprite->setScale(row.k, ky);
            break;
        case Fit::Fixed:
            sprite->setScale(row.k, ky);
            break;
    }
    // The shift is added after the fit is resolved, so it applies to every fit, including
    // Background and Raw.
    sprite->setPosition(at.x + row.shift.x, at.y + row.shift.y);
    sprite->setAnchorPoint(row.anchor);
    if (row.opacity != 255) sprite->setOpacity(row.opacity);
    sprite->setVisible(row.visible);
    if (row.rotation != 0.0f) sprite->setRotation(row.rotation);
    if (row.tag != -1) sprite->setTag(row.tag);
    parent->addChild(sprite, row.z);
    return sprite;
}

// Closes the gate and leaves it closed, so `then` must leave the screen or reopen the gate. The
// press takes 0.2 seconds and `then` runs at 0.3, after the button is back in shape. It ends at
// the plain mean scale, which suits a button laid out with k = 1.
void Screen::pressButton(fq::Sprite* button, const char* sound, NamedCall then) {
    touchGate = true;
    // An action still running on the button could change its scale at the same time as the press.
    button->stopAllActions();
    playEffect(sound);
    button->runAction(
        fq::Sequence::create(fq::ScaleTo::create(0.1f, scalefactor * 0.9f), fq::ScaleTo::create(0.1f, scalefactor)));
    callAfter(0.3f, std::move(then));
}

// The timer is filed under the call's name, which is also what stopCalling() uses to find it. The
// wrapper drops the elapsed time that the scheduler passes.
void Screen::callAfter(float delay, NamedCall call) {
    scheduleOnce([run = std::move(call.run)](float) { run(); }, delay, call.name);
}

void Screen::callEvery(float interval, NamedCall call) {
    schedule([run = std::move(call.run)](float) { run(); }, interval, call.name);
}

// Matching is by name alone; the function inside `call` is not compared.
void Screen::stopCalling(const NamedCall& call) {
    unschedule(call.name);
}

void Screen::closeTouchGate(float delay) {
    touchGate = true;
    reopenTouchGate(delay);
}

// The timer has one name per screen, so gateCallbackName must be set before the first use. Until
// the delay ends the gate stays as the caller left it; closeTouchGate() is the variant that shuts
// it first.
void Screen::reopenTouchGate(float delay) {
    assert(gateCallbackName && "a screen that reopens its gate is made with its callback's name");
    scheduleOnce([this](float) { touchGate = false; }, delay, gateCallbackName);
}

void Screen::playEffect(const char* file) {
    fq::SoundEngine::shared().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void Screen::playPraiseVoice() {
    // The lowest two bits of a random draw pick the line.
    static constexpr const char* kPraiseVoices[4] = {"awesome.mp3", "fantastic.mp3", "great!.mp3", "Perfect!.mp3"};
    // The mask keeps the index within 0 to 3: a draw of 13 (binary 1101) gives 1, "fantastic.mp3".
    // The table must keep four entries for this to hold.
    playEffect(kPraiseVoices[fq::Random::next() & 3u]);
}

void Screen::storeBool(const char* key, bool value) {
    fq::SettingsStore& store = fq::SettingsStore::shared();
    store.setBool(key, value);
    // Asks for a save soon, where the launch code flushes at once because its writes depend on
    // their order.
    store.saveSoon();
}

void Screen::storeInt(const char* key, int value) {
    fq::SettingsStore& store = fq::SettingsStore::shared();
    store.setInt(key, value);
    store.saveSoon();
}

}  // namespace felquist
