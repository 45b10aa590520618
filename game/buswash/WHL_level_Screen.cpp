/*
 * Builds a sideways strip with one bus per page and turns a tap on the bus in view into a change
 * to that bus's wash level. A bus number from 1 to 4 ties everything together: it picks the
 * sprite, the tyre places and the row of level data, while the strip itself counts pages from 0.
 * Turning a page re-marks which bus is in view through sprite opacity, and the touch code reads
 * that mark back. A chosen bus plays its press, its files are read ahead meanwhile, and a delayed
 * callback then replaces the scene. The shared touch gate keeps one tap from starting two of these
 * things.
 */
#include "game/buswash/WHL_level_Screen.h"

#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Preload.h"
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
// Bus numbers start at 1 and arrays at 0, so bus 3 is entry 2. The number must be checked first: 0
// would wrap round to a huge index.
std::size_t index(int bus) {
    return static_cast<std::size_t>(bus - 1);
}
// These two opacities look the same to the eye; the one step between them is the mark that tells
// the touch code which bus may be tapped.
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

// What each level reads as it starts (ActivityFiles checks them): the wash's own pictures,
// then the bus's.
constexpr const char* kWashPictures[] = {"Bubble_play.png",   "Bucket-bubble.png",
                                         "Hint_arrow.png",    "Setting_1.png",
                                         "WHL_icon_1.png",    "WHL_icon_2.png",
                                         "WHL_icon_3.png",    "WHL_icon_4.png",
                                         "WHL_icon_5.png",    "WHL_icon_6.png",
                                         "WHL_icon_7.png",    "btn_level_new.png",
                                         "btn_next_new.png",  "next.png",
                                         "particle_drop.png", "particle_steam.png",
                                         "prews.png",         "pump-pipe.png",
                                         "pump_1.png",        "pump_2.png",
                                         "shop_bascket.png",  "shop_bascket_down.png",
                                         "star.png",          "tyre-broken.png",
                                         "tyre-dust.png",     "use_tool_1.png",
                                         "use_tool_2.png",    "use_tool_3.png",
                                         "use_tool_4.png",    "use_tool_4_1.png",
                                         "use_tool_5.png",    "use_tool_6.png",
                                         "use_tool_7.png",    "water-1.png",
                                         "water-2.png",       "water-3.png"};
constexpr const char* kWashParticleFiles[] = {"steam-ipad.plist", "waterDrop_ipad.plist"};
constexpr std::size_t kBusPictures = 4;

// Joins the shared wash pictures and one bus's own into a single array at compile time. N is
// deduced from the wash list, so with its 36 names and 4 for the bus the result has 40; a bus list
// longer than four does not compile.
template <std::size_t N>
constexpr std::array<const char*, N + kBusPictures> withBus(const char* const (&wash)[N],
                                                            const char* const (&bus)[kBusPictures]) {
    std::array<const char*, N + kBusPictures> all{};
    for (std::size_t i = 0; i < N; ++i) all[i] = wash[i];
    // The bus's pictures start at N, right behind the last wash picture.
    for (std::size_t i = 0; i < kBusPictures; ++i) all[N + i] = bus[i];
    return all;
}

// These arrays need static storage, because the level rows below hold spans that point into them
// rather than copies.
constexpr auto kLevel1Pictures =
    withBus(kWashPictures, {"WHL_level_1.png", "WHL_level_1_bg.png", "bus_1_dust.png", "woter_bus_1_4.png"});
constexpr auto kLevel2Pictures =
    withBus(kWashPictures, {"WHL_level_2.png", "WHL_level_2_bg.png", "bus_2_dust.png", "woter_bus_2_4.png"});
constexpr auto kLevel3Pictures =
    withBus(kWashPictures, {"WHL_level_3.png", "WHL_level_3_bg.png", "bus_3_dust.png", "woter_bus_3_4.png"});
// The file numbers do not follow the bus number here: bus 4 lists background 1 and dust picture 3.
constexpr auto kLevel4Pictures =
    withBus(kWashPictures, {"WHL_level_4.png", "WHL_level_1_bg.png", "bus_3_dust.png", "woter_bus_4_1.png"});

// Row order is bus order, the same as the pages of the strip, since both the tap and the scene
// change look a level up by bus number.
constexpr BusLevel kLevels[kBuses] = {
    {&WHL_level_1::createScene, kLevel1Pictures, kWashParticleFiles},
    {&WHL_level_2::createScene, kLevel2Pictures, kWashParticleFiles},
    {&WHL_level_3::createScene, kLevel3Pictures, kWashParticleFiles},
    {&WHL_level_4::createScene, kLevel4Pictures, kWashParticleFiles},
};

}  // namespace

std::span<const BusLevel> busLevels() {
    return kLevels;
}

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
        // Pages lie side by side to the right: bus 3's page starts two design widths along.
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
            // The place is used unscaled because the tyre is a child of the bus and takes on its
            // position and scale.
            tyre->setPosition(at);
            bus->addChild(tyre, -1);
        }
        buses[index(i)] = bus;
    }
    // The strip starts on page 0, so bus 1 starts as the one that can be tapped.
    buses[0]->setOpacity(kInView);

    addLayout<WHL_level_Screen>(this, kArrows);
    // The arrows must be laid out before this call, which is handed the sprites their slots were
    // filled with. One page is a step of minus one screen width, as the strip moves left to show
    // the next bus.
    strip.attach(stripLayer, nextArrow, previousArrow, {kBuses, toScreen({-kDesignSize.width, 0}), scalefactor});

    callAfter(0.3f, FQ_CALL(showAdMobIntertial));
    registerListeners();
    return true;
}

void WHL_level_Screen::onTouchesBegan(const Touches& touches) {
    if (isExitShow || touches.empty()) return;
    const Vec2 p = touchPoint(touches);

    // The gate is tested first, so the strip cannot turn again while the last turn is still under
    // way.
    if (!touchGate && strip.turn(p) != PagedStrip::Turn::None) {
        closeTouchGate(0.8f);
        // Must follow the turn, because it marks the bus by the strip's current page.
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
        // With all buses at the same place in their pages, the box test alone would match every
        // one of them; the opacity mark leaves just one. The gate test also skips the loop when an
        // arrow or the home button has already taken this touch.
        if (!bus->getBoundingBox().containsPoint(p) || touchGate || bus->getOpacity() != kInView) continue;
        touchGate = true;  // a bus was chosen: never reopened
        selected = i;
        playEffect("levelButtonClick.mp3");
        bus->setLocalZOrder(100);
        bus->runAction(Sequence::create(ScaleTo::create(0.3f, 0.9f * scalefactor), ScaleTo::create(0.3f, scalefactor)));
        // The press takes 0.3 + 0.3 = 0.6 s, so the scene changes 0.2 s after it ends. The
        // callback takes no bus number and relies on the selection stored above.
        callAfter(0.8f, FQ_CALL(playaera));
        const BusLevel& level = kLevels[index(i)];
        Preload::shared().start(level.pictures, level.particleFiles);
    }
}

void WHL_level_Screen::onTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    const Vec2 p = touchPoint(touches);
    Log::write(LogPriority::Debug, "WHL_level_Screen", "locationx:%2.0f   Locationy:%2.0f", p.x, p.y);
}

void WHL_level_Screen::Level_effect() {
    // Pages count from 0 and buses from 1: on page 2, bus 3 gets 255 and the others 254.
    for (int i = 1; i <= kBuses; ++i) buses[index(i)]->setOpacity(i == strip.page() + 1 ? kInView : kOutOfView);
}

void WHL_level_Screen::playaera() {
    // The selection is 0 until a bus is tapped, which would index outside the level table.
    if (selected < 1 || selected > kBuses) return;
    Director::getInstance()->replaceScene(kLevels[index(selected)].createScene());
}

void WHL_level_Screen::Home_Back() {
    Director::getInstance()->replaceScene(createMapScene());
}

void WHL_level_Screen::onBackKey() {
    SoundEngine::shared().stopAllEffects();
    unscheduleUpdate();
    // The back key does not look at the gate, so it can come while a chosen bus or the home button
    // is waiting for its delayed scene change. Dropping the callbacks keeps that change from
    // following this one.
    unscheduleAllCallbacks();
    Director::getInstance()->replaceScene(createMapScene());
}

}  // namespace felquist
