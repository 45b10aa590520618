#include "game/buswash/WHL_level_Screen.h"

#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "game/buswash/WHL_level_1.h"
#include "game/buswash/WHL_level_2.h"
#include "game/buswash/WHL_level_3.h"
#include "game/buswash/WHL_level_4.h"
#include "game/shell/FelquistApp.h"
#include "game/shell/FileNames.h"
#include "game/shell/GameState.h"
#include "game/shell/HostCalls.h"
#include "game/shell/Routes.h"

namespace felquist {

using namespace fq;

namespace {

constexpr int kBuses = 4;
std::size_t index(int bus) {
    return static_cast<std::size_t>(bus - 1);
}
constexpr int kInView = 255;
constexpr int kOutOfView = 254;

// Each bus stands on a page of its own, one screen wide, at the same place of its page.
constexpr Vec2 kBusOnPage{538, 300};

// Where each bus's two tyres sit, in the bus picture's own space (behind the body), bus by bus.
constexpr Vec2 kTyres[kBuses][2] = {
    {{164, 3}, {517, 3}},
    {{534, 11}, {183, 11}},
    {{666, 7}, {220, 7}},
    {{665, 28}, {134, 28}},
};

using LevelScene = Scene* (*)();
constexpr LevelScene kLevelScenes[kBuses] = {&WHL_level_1::createScene, &WHL_level_2::createScene,
                                             &WHL_level_3::createScene, &WHL_level_4::createScene};

}  // namespace

constexpr LayoutRow<WHL_level_Screen> WHL_level_Screen::kLayout[] = {
    {.file = "WHL_level_screen_bg.png", .fit = Fit::Background},
    {.file = "btn_level_new.png", .at = {75, 575}, .slot = &WHL_level_Screen::homeButton},
};

// Added after the strip, so they draw over it.
constexpr LayoutRow<WHL_level_Screen> WHL_level_Screen::kArrows[] = {
    {.file = "next.png", .at = {955, 375}, .slot = &WHL_level_Screen::nextArrow},
    {.file = "prews.png", .at = {60, 375}, .slot = &WHL_level_Screen::previousArrow, .opacity = PagedStrip::kDimmed},
};

bool WHL_level_Screen::init() {
    if (!Layer::init()) return false;
    computeLayoutScale();
    addScreenOverlay();
    storeBool(kKeyRectAds, false);
    host::cacheInterstitial(kBusWashHostClass);
    SoundEngine::shared().stopBackgroundMusic();
    isFromMainScreen = true;

    addLayout<WHL_level_Screen>(this, kLayout);

    Node* stripLayer = Layer::create();
    addChild(stripLayer, 1);
    for (int i = 1; i <= kBuses; ++i) {
        Node* page = Layer::create();
        page->setPosition(toScreen({static_cast<float>(i - 1) * kDesignSize.width, 0}));
        stripLayer->addChild(page, 1);
        Sprite* bus = Sprite::create(numberedFile("WHL_level_%d.png", i));
        bus->setOpacity(kOutOfView);
        bus->setPosition(toScreen(kBusOnPage));
        bus->setScale(scalefactor);
        page->addChild(bus, 1);
        for (const Vec2 at : kTyres[index(i)]) {
            Sprite* tyre = Sprite::create("tyre.png");
            tyre->setOpacity(kOutOfView);
            tyre->setPosition(at);
            bus->addChild(tyre, -1);
        }
        buses[index(i)] = bus;
    }
    buses[0]->setOpacity(kInView);

    addLayout<WHL_level_Screen>(this, kArrows);
    strip.attach(stripLayer, nextArrow, previousArrow, {kBuses, toScreen({-kDesignSize.width, 0}), scalefactor});

    callAfter(0.3f, FQ_CALL(showAdMobIntertial));
    registerListeners();
    return true;
}

void WHL_level_Screen::onTouchesBegan(const Touches& touches) {
    if (isExitShow || touches.empty()) return;
    const Vec2 p = touchPoint(touches);

    if (!touchGate && strip.turn(p) != PagedStrip::Turn::None) {
        closeTouchGate(0.8f);
        Level_effect();
    } else if (homeButton->getBoundingBox().containsPoint(p) && !touchGate && homeButton->getOpacity() == 255) {
        touchGate = true;  // the screen is left: never reopened
        playEffect("button_more.mp3");
        callAfter(0.5f, FQ_CALL(Home_Back));
        homeButton->runAction(
            Sequence::create(ScaleTo::create(0.3f, 0.9f * scalefactor), ScaleTo::create(0.3f, scalefactor)));
    }

    // Every bus lies at the same place in its own page, so the bus in view takes the tap.
    for (int i = 1; i <= kBuses; ++i) {
        Sprite* bus = buses[index(i)];
        if (!bus->getBoundingBox().containsPoint(p) || touchGate || bus->getOpacity() != kInView) continue;
        touchGate = true;  // a bus was chosen: never reopened
        selected = i;
        playEffect("levelButtonClick.mp3");
        bus->setLocalZOrder(100);
        bus->runAction(Sequence::create(ScaleTo::create(0.3f, 0.9f * scalefactor), ScaleTo::create(0.3f, scalefactor)));
        callAfter(0.8f, FQ_CALL(playaera));
    }
}

void WHL_level_Screen::onTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    const Vec2 p = touchPoint(touches);
    Log::write(LogPriority::Debug, "WHL_level_Screen", "locationx:%2.0f   Locationy:%2.0f", p.x, p.y);
}

void WHL_level_Screen::Level_effect() {
    for (int i = 1; i <= kBuses; ++i) buses[index(i)]->setOpacity(i == strip.page() + 1 ? kInView : kOutOfView);
}

void WHL_level_Screen::playaera() {
    if (selected < 1 || selected > kBuses) return;
    Director::getInstance()->replaceScene(kLevelScenes[index(selected)]());
}

void WHL_level_Screen::Home_Back() {
    Director::getInstance()->replaceScene(createMapScene());
}

void WHL_level_Screen::onBackKey() {
    SoundEngine::shared().stopAllEffects();
    unscheduleUpdate();
    unscheduleAllCallbacks();
    Director::getInstance()->replaceScene(createMapScene());
}

}  // namespace felquist
