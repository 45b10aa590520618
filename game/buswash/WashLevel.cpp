#include "game/buswash/WashLevel.h"

#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/action/Animation.h"
#include "engine/audio/SoundEngine.h"
#include "engine/director/Director.h"
#include "game/shell/Routes.h"
#include "game/buswash/WHL_setting_penal.h"
#include "game/shell/ExitPopoupView.h"
#include "game/shell/FileNames.h"
#include "game/shell/GameState.h"
#include "game/shell/LoadingScreen.h"

namespace felquist {

using namespace fq;

namespace {

constexpr Vec2 kIconSlots[4] = {{100, 535}, {100, 405}, {100, 275}, {100, 145}};
// Tool homes in design points; the big brush's height comes from the level's lane.
constexpr Vec2 kToolHomes[WashLevel::kTools] = {{805, 50},  {555, 265}, {885, 180}, {-500, 0},
                                                {880, 730}, {938, 365}, {898, 295}};
// The big brush's ticks (0.1 s apart) at which foam groups 1 to 7 fade.
constexpr int kBrushGroupTicks[7] = {28, 31, 34, 37, 40, 43, 46};

}  // namespace

// The tray's arrows stand on the screen, over the tray, rotated to point up and down.
const LayoutRow<WashLevel> WashLevel::kTrayArrows[] = {
    {.file = "next.png", .at = {100, 40}, .z = 150, .slot = &WashLevel::nextPageArrow, .rotation = 90},
    {.file = "prews.png",
     .at = {100, 635},
     .z = 150,
     .slot = &WashLevel::previousPageArrow,
     .opacity = PagedStrip::kDimmed,
     .rotation = 90},
};

// The bucket waits off the right edge until the sponge brings it in; its foam lies
// on the bucket's back, in the back's own space.
const LayoutRow<WashLevel> WashLevel::kBucket[] = {
    {"shop_bascket_down.png", {1887, 156}, 1, 2, &WashLevel::bucketBack},
    {"Bucket-bubble.png", {49, 29}, 1, 2, nullptr, Fit::Raw, 0},
    {"Bucket-bubble.png", {92, 25}, 1, 2, nullptr, Fit::Raw, 0},
    {"Bucket-bubble.png", {90, 42}, 1, 2, nullptr, Fit::Raw, 0},
    {"Bucket-bubble.png", {119, 16}, 1, 2, nullptr, Fit::Raw, 0},
    {"Bucket-bubble.png", {120, 38}, 1, 2, nullptr, Fit::Raw, 0},
    {"Bucket-bubble.png", {153, 18}, 1, 2, nullptr, Fit::Raw, 0},
    {"shop_bascket.png", {1880, 70}, 1, 2, &WashLevel::bucket},
};

// Behind the background: never seen, only its box counts.
const LayoutRow<WashLevel> WashLevel::kProbe[] = {
    {"Setting_1.png", {100, 40}, 0.3f, -1000, &WashLevel::probe},
};

// The pump waits off the right edge until the polisher is done; its handle and
// pipe lie behind it, in its own space.
const LayoutRow<WashLevel> WashLevel::kNextAndPump[] = {
    {.file = "btn_next_new.png", .at = {960, 700}, .z = 1000, .slot = &WashLevel::nextButton, .visible = false},
    {"pump_1.png", {1630, 0}, 1, 1000, &WashLevel::pump},
    {"pump_2.png", {52, 211}, 1, -1, &WashLevel::pumpHandle, Fit::Raw, 1},
    {"pump-pipe.png", {-40, 87}, 1, -1, nullptr, Fit::Raw, 1},
};

bool WashLevel::init() {
    if (!Layer::init()) return false;
    computeLayoutScale();
    const float sx = scalefactorx, sy = scalefactory, s = scalefactor;
    drag.setLayoutScale(sx, sy);

    addChild(WHL_setting_penal::create(), 1000);
    addScreenOverlay();
    if (level.clearsFromMainScreen && isFromMainScreen) {
        isFromMainScreen = false;
        showFullAds();
    }
    storeBool(kKeyRectAds, false);

    addBackground(level.background, 1);
    for (int k = 1; k <= 2; ++k) {
        const Vec2 tyre = level.tyreAt[k - 1], hint = level.hintAt[k - 1];
        flatTyres[k] = addSprite("tyre-broken.png", tyre.x, tyre.y, 1, 1);
        tyreDusts[k] = addSprite("tyre-dust.png", tyre.x, tyre.y, 1, 1);
        Sprite* arrow = addSprite("Hint_arrow.png", hint.x, hint.y, 1, 90);
        arrow->setRotation(-45);
        arrow->setOpacity(0);
        arrow->runAction(RepeatForever::create(Blink::create(0.3f, 1)));
        hintArrows[k] = arrow;
    }

    const Vec2 at = level.busAt;
    bus = addSprite(level.bus, at.x, at.y, 1, 2);
    dust = addSprite(level.dust, at.x, at.y, 1, 2);
    wetBus = addSprite(level.wetBusFirst, at.x, at.y, 1, 2);
    wetBus->setOpacity(0);

    buildTray();

    addLayout<WashLevel>(this, kBucket);

    for (std::size_t n = 0; n < level.foamPoints.size(); ++n) {
        const Vec2 f = level.foamPoints[n];
        foam[n + 1] = addSprite("Bubble_play.png", f.x, f.y, 1, 2);
        foam[n + 1]->setOpacity(0);
    }

    buildTools();

    addLayout<WashLevel>(this, kProbe);
    drag.setProbe(probe);

    steam = ParticleSystem::create("steam-ipad.plist");
    steam->setPosition(-15, 120);
    steam->stopSystem();
    tools[7]->addChild(steam, -1);
    waterDrops = ParticleSystem::create("waterDrop_ipad.plist");
    waterDrops->setPosition(67, 19);
    tools[5]->addChild(waterDrops, 1);

    for (int k = 1; k <= 5; ++k) {
        const Vec2 p = k <= 4 ? kCommonStarsAt[k - 1] : level.lastStarAt;
        Sprite* star = addSprite("star.png", p.x, p.y, 1, 1000);
        star->setOpacity(0);
        star->runAction(RepeatForever::create(Spawn::create(
            RotateTo::create(1.0f, 180.0f), Sequence::create(ScaleTo::create(0.5f, 1.5f * s), ScaleTo::create(0.5f, s),
                                                             RotateTo::create(1.0f, 0.0f)))));
        stars[k] = star;
    }

    addLayout<WashLevel>(this, kNextAndPump);
    nextButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.3f, 0.9f * s), ScaleTo::create(0.3f, s))));
    pump->setPosition(pump->getPositionX(), level.pumpY * sy);
    if (level.pumpMirrored) pump->setScaleX(-sx);
    registerListeners();
    return true;
}

void WashLevel::buildTray() {
    const float sx = scalefactorx, sy = scalefactory, s = scalefactor;
    Node* tray = Layer::create();
    addChild(tray, 150);
    Node* pages[2];
    for (int j = 0; j < 2; ++j) {
        pages[j] = Layer::create();
        pages[j]->setPosition(0, -768 * j * sy);
        tray->addChild(pages[j], 1);
    }
    // Icons 1 to 4 fill the slots of page 1, icons 5 to 7 those of page 2.
    for (int i = 1; i <= kTools; ++i) {
        Sprite* icon = Sprite::create(numberedFile("WHL_icon_%d.png", i));
        icon->setScale(s);
        icon->setOpacity(kIconIdle);
        const Vec2 slot = kIconSlots[(i - 1) % 4];
        icon->setPosition(slot.x * sx, slot.y * sy);
        pages[(i - 1) / 4]->addChild(icon, 1);
        icons[i] = icon;
    }
    icons[1]->setOpacity(kIconCurrent);

    addLayout<WashLevel>(this, kTrayArrows);
    trayPaging.attach(tray, nextPageArrow, previousPageArrow, {2, {0, 768 * sy}, s});
}

void WashLevel::buildTools() {
    const float sx = scalefactorx, sy = scalefactory;
    for (int i = 1; i <= kTools; ++i) {
        const Vec2 home = kToolHomes[i - 1];
        toolHomes[i] = {home.x * sx, (i == 4 ? level.brushLaneY : home.y) * sy};
    }
    for (int i = 1; i <= kTools; ++i) {
        Sprite* tool = Sprite::create(numberedFile("use_tool_%d.png", i));
        tool->setScale(scalefactor);
        tool->setPosition(toolHomes[i].x + 1000, toolHomes[i].y);
        addChild(tool, 100);
        tools[i] = tool;
    }
    tools[4]->setPosition(1500 * sx, toolHomes[4].y);
    tools[5]->setPosition(toolHomes[5].x, 1500 * sy);

    water = Sprite::create("water-1.png");
    water->setPosition(-55, 672);
    water->setVisible(false);
    tools[1]->addChild(water, -1);
    water->runAction(RepeatForever::create(Animate::create({"water-1.png", "water-2.png", "water-3.png"}, 0.3f)));
    tools[4]->runAction(RepeatForever::create(Animate::create({"use_tool_4.png", "use_tool_4_1.png"}, 0.3f)));
}

void WashLevel::onBackKey() {
    if (isExitShow || leaving) return;
    ExitPopoupView::showOver(this, 2000);
}

// --- touch began ---------------------------------------------------------------

void WashLevel::onTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    const Vec2 world = touches.front().getLocation();
    const Vec2 p = convertToNodeSpace(world);
    pumpTouchPoint = pump->convertToNodeSpace(world);
    if (isExitShow) return;
    const float s = scalefactor;

    if (!touchGate && trayPaging.turn(p) != PagedStrip::Turn::None) {
        closeTouchGate(0.8f, "touch_True");
    } else if (nextButton->getBoundingBox().containsPoint(p) && !touchGate && nextButton->isVisible()) {
        touchGate = true;  // the level is left: never reopened
        leaving = true;
        playEffect("button_more.mp3");
        nextButton->runAction(Sequence::create(ScaleTo::create(0.2f, 0.95f * s), ScaleTo::create(0.2f, s)));
        scheduleOnce([this](float) { next_level(); }, 0.8f, "next_level");
    } else if (pumpHandle->getBoundingBox().containsPoint(pumpTouchPoint) && !touchGate) {
        closeTouchGate(1.1f, "touch_True");
        pumpTap();
    }

    // The icons are tested against the touch as it came, not through the tray's
    // scroll: an icon's hit area is its slot, so icon i and icon i + 4 share one.
    for (int i = 1; i <= kTools; ++i) {
        if (touchGate) break;
        if (icons[i]->getBoundingBox().containsPoint(world) && icons[i]->getOpacity() == kIconCurrent) {
            tapIcon(i);
        } else if (i != 4 && i != 5 && tools[i]->getBoundingBox().containsPoint(p)) {
            pickUpTool(i);
        }
    }
}

void WashLevel::tapIcon(int i) {
    const float sx = scalefactorx, sy = scalefactory, s = scalefactor;
    closeTouchGate(0.8f, "touch_True");
    selectedToolNumber = i;
    use_tool_effect();
    playEffect("arrow.mp3");
    if (i == 4) {
        icons[4]->setOpacity(kIconAutomatic);
        playEffect("big_brush.mp3");
        schedule([this](float) { chack_intrect(); }, 0.1f, "chack_intrect");
    } else if (i == 5) {
        icons[5]->setOpacity(kIconAutomatic);
        SoundEngine::shared().playEffect("shower.mp3", true);
        scheduleOnce([this](float) { sound_off(); }, 20.0f, "sound_off");
        const float y = toolHomes[5].y;
        auto sweep = Sequence::create(MoveTo::create(5.0f, {250 * sx, y}), MoveTo::create(5.0f, {880 * sx, y}));
        tools[5]->runAction(Sequence::create(DelayTime::create(0.8f), Repeat::create(sweep, 2),
                                             MoveTo::create(0.2f, {880 * sx, 1500 * sy})));
        const auto& f = level.wetBusFrames;
        wetBus->runAction(Spawn::create(FadeTo::create(5.0f, 255), Animate::create({f[0], f[1], f[2], f[3]}, 5.0f)));
        scheduleOnce([this](float) { complate_partical(); }, 20.0f, "complate_partical");
    }
    for (int j = 1; j <= kTools; ++j) {
        icons[j]->stopAllActions();
        icons[j]->setScale(s);
    }
    // A second tap on the lit icon restarts its pulse rather than stacking a second one.
    icons[i]->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 0.95f * s), ScaleTo::create(0.2f, s))));
}

void WashLevel::pumpTap() {
    if (pumpStrokeCount != 3) {
        ++pumpStrokeCount;
        playEffect("pump.mp3");
        pumpHandle->runAction(Sequence::create(MoveTo::create(0.5f, {52, 180}), MoveTo::create(0.5f, {52, 211})));
        return;
    }
    const float sx = scalefactorx, sy = scalefactory;
    playEffect("rightShape.mp3");
    if (!firstTyreInflated) {
        firstTyreInflated = true;
        pumpStrokeCount = 0;
        burstAt(tyreDusts[1]->getPosition());
        if (level.pumpUnmirrorsAtTyre2) pump->setScaleX(sx);
        flatTyres[1]->setTexture("tyre.png");
        const Vec2 to = level.pumpAtTyre[1];
        pump->runAction(MoveTo::create(0.5f, {to.x * sx, to.y * sy}));
    } else {
        burstAt(tyreDusts[2]->getPosition());
        flatTyres[2]->setTexture("tyre.png");
        const Vec2 to = level.pumpLeavesTo;
        pump->runAction(MoveTo::create(0.5f, {to.x * sx, to.y * sy}));
        nextButton->setVisible(true);
        showFullAds();
    }
}

void WashLevel::advanceIcons() {
    icons[selectedToolNumber]->stopAllActions();
    icons[selectedToolNumber]->setOpacity(kIconIdle);
    ++selectedToolNumber;
    if (selectedToolNumber <= kTools) icons[selectedToolNumber]->setOpacity(kIconCurrent);
}

void WashLevel::burstAt(Vec2 at) {
    ParticleSystem* burst = ParticleSystem::create("fruit.plist");
    burst->setPosition(at);
    addChild(burst, 1000);
}

// --- tools -------------------------------------------------------------------------

void WashLevel::use_tool_effect() {
    const int i = selectedToolNumber;
    if (i < 1 || i > kTools) return;
    const float sx = scalefactorx, sy = scalefactory;
    if (i == 4) {
        tools[4]->runAction(MoveTo::create(10.0f, toolHomes[4]));
        scheduleOnce([this](float) { complate_partical(); }, 9.0f, "complate_partical");
        return;
    }
    tools[i]->runAction(MoveTo::create(0.5f, toolHomes[i]));
    if (i == 3) {
        bucketBack->runAction(MoveTo::create(0.5f, {887 * sx, 156 * sy}));
        bucket->runAction(MoveTo::create(0.5f, {880 * sx, 70 * sy}));
    }
}

void WashLevel::complate_partical() {
    playEffect("rightShape.mp3");
    burstAt(bus->getPosition());
    if (selectedToolNumber == 4 || selectedToolNumber == 5) {
        scheduleOnce([this](float) { touch_True(); }, 0.5f, "touch_True");
        advanceIcons();
    }
}

void WashLevel::chack_intrect() {
    ++brushTicks;
    for (int g = 0; g < 7; ++g) {
        if (brushTicks != kBrushGroupTicks[g]) continue;
        const BubbleRange group = level.brushGroups[static_cast<std::size_t>(g)];
        for (int n = group.first; n <= group.last; ++n) foam[n]->runAction(FadeTo::create(0.2f, 0));
    }
    if (brushTicks >= kBrushGroupTicks[6]) unschedule("chack_intrect");
}

void WashLevel::sound_off() {
    toolSoundPlaying = false;
    SoundEngine::shared().stopAllEffects();
}

void WashLevel::next_level() {
    dressup_int = level.number;
    whichLevel += 1;
    if (level.nextViaLoadingScreen) {
        addChild(LoadingScreen::create(), 1500);
        isExitShow = true;
        return;
    }
    // Straight to the bus dress-up, with no loading screen and no interstitial.
    const Activity* dressUp = findActivity(8);
    Director::getInstance()->replaceScene(dressUp ? dressUp->createScene() : createMapScene());
}

}  // namespace felquist
