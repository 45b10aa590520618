#include "game/buswash/WashLevel.h"

#include "engine/action/Animation.h"
#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/audio/SoundEngine.h"
#include "engine/director/Director.h"
#include "game/buswash/WHL_setting_penal.h"
#include "game/shell/ExitPopoupView.h"
#include "game/shell/FelquistApp.h"
#include "game/shell/FileNames.h"
#include "game/shell/GameState.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Routes.h"

namespace felquist {

using namespace fq;

namespace {

using Tool = WashLevel::Tool;

// Every tool, in tray order.
constexpr Tool kTrayOrder[WashLevel::kTools] = {Tool::WaterPipe, Tool::Brush, Tool::Sponge,  Tool::BigBrush,
                                                Tool::Shower,    Tool::Towel, Tool::Polisher};

constexpr int numberOf(Tool tool) {
    return static_cast<int>(tool);
}
/// The big brush and the shower do their work by themselves: they are never held.
constexpr bool runsByItself(Tool tool) {
    return tool == Tool::BigBrush || tool == Tool::Shower;
}

// The four icon places of a tray page, top to bottom.
constexpr Vec2 kIconSlots[4] = {{100, 535}, {100, 405}, {100, 275}, {100, 145}};
// Tool homes in design points, in tray order; the big brush's height comes from the level's lane.
constexpr Vec2 kToolHomes[WashLevel::kTools] = {{805, 50},  {555, 265}, {885, 180}, {-500, 0},
                                                {880, 730}, {938, 365}, {898, 295}};
// The big brush leaves off the top edge after its sweeps.
constexpr Vec2 kBigBrushGoneTo{880, 1500};

// The big brush's ticks (0.1 s apart) at which foam groups 1 to 7 fade.
constexpr std::array<int, 7> kBrushGroupTicks = {28, 31, 34, 37, 40, 43, 46};

}  // namespace

// The tray's arrows stand on the screen, over the tray, rotated to point up and down.
constexpr LayoutRow<WashLevel> WashLevel::kTrayArrows[] = {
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
constexpr LayoutRow<WashLevel> WashLevel::kBucket[] = {
    {.file = "shop_bascket_down.png", .at = {1887, 156}, .z = 2, .slot = &WashLevel::bucketBack},
    {.file = "Bucket-bubble.png", .at = {49, 29}, .z = 2, .fit = Fit::Raw, .parent = &WashLevel::bucketBack},
    {.file = "Bucket-bubble.png", .at = {92, 25}, .z = 2, .fit = Fit::Raw, .parent = &WashLevel::bucketBack},
    {.file = "Bucket-bubble.png", .at = {90, 42}, .z = 2, .fit = Fit::Raw, .parent = &WashLevel::bucketBack},
    {.file = "Bucket-bubble.png", .at = {119, 16}, .z = 2, .fit = Fit::Raw, .parent = &WashLevel::bucketBack},
    {.file = "Bucket-bubble.png", .at = {120, 38}, .z = 2, .fit = Fit::Raw, .parent = &WashLevel::bucketBack},
    {.file = "Bucket-bubble.png", .at = {153, 18}, .z = 2, .fit = Fit::Raw, .parent = &WashLevel::bucketBack},
    {.file = "shop_bascket.png", .at = {1880, 70}, .z = 2, .slot = &WashLevel::bucket},
};

// Behind the background: never seen, only its box counts.
constexpr LayoutRow<WashLevel> WashLevel::kProbe[] = {
    {.file = "Setting_1.png", .at = {100, 40}, .k = 0.3f, .z = -1000, .slot = &WashLevel::probe},
};

// The pump waits off the right edge until the polisher is done; its handle and
// pipe lie behind it, in its own space.
constexpr LayoutRow<WashLevel> WashLevel::kNextAndPump[] = {
    {.file = "btn_next_new.png", .at = {960, 700}, .z = 1000, .slot = &WashLevel::nextButton, .visible = false},
    {.file = "pump_1.png", .at = {1630, 0}, .z = 1000, .slot = &WashLevel::pump},
    {.file = "pump_2.png",
     .at = {52, 211},
     .z = -1,
     .slot = &WashLevel::pumpHandle,
     .fit = Fit::Raw,
     .parent = &WashLevel::pump},
    {.file = "pump-pipe.png", .at = {-40, 87}, .z = -1, .fit = Fit::Raw, .parent = &WashLevel::pump},
};

bool WashLevel::init() {
    if (!Layer::init()) return false;
    computeLayoutScale();
    drag.setLayoutScale(scalefactorx, scalefactory);

    addChild(WHL_setting_penal::create(), 1000);
    addScreenOverlay();
    // The level select raises isFromMainScreen; a level whose data asks for it lowers the flag
    // here, so this branch does not run again until the flag is set anew.
    if (level.clearsFromMainScreen && isFromMainScreen) {
        isFromMainScreen = false;
        showFullAds();
    }
    storeBool(kKeyRectAds, false);

    addBackground(level.background, 1);
    // Tyre, dust and arrow share the index k. The dust is added after the flat tyre at the same
    // depth, so it lies over it.
    for (std::size_t k = 0; k < kTyres; ++k) {
        const Vec2 tyre = level.tyreAt[k], hint = level.hintAt[k];
        flatTyres[k] = addSprite("tyre-broken.png", tyre.x, tyre.y, 1, 1);
        tyreDusts[k] = addSprite("tyre-dust.png", tyre.x, tyre.y, 1, 1);
        Sprite* arrow = addSprite("Hint_arrow.png", hint.x, hint.y, 1, 90);
        arrow->setRotation(-45);
        // Opacity 0 hides the arrow even though its blink already runs; raising the opacity is
        // enough to show it.
        arrow->setOpacity(0);
        arrow->runAction(RepeatForever::create(Blink::create(0.3f, 1)));
        hintArrows[k] = arrow;
    }

    const Vec2 at = level.busAt;
    // The clean bus, its dust and the wet bus are stacked on one point. The wet picture starts
    // transparent and fades in during the shower step.
    bus = addSprite(level.bus, at.x, at.y, 1, 2);
    dust = addSprite(level.dust, at.x, at.y, 1, 2);
    wetBus = addSprite(level.wetBusFirst, at.x, at.y, 1, 2);
    wetBus->setOpacity(0);

    buildTray();

    addLayout<WashLevel>(this, kBucket);

    foam.reserve(level.foamPoints.size());
    // Bubbles keep the order of level.foamPoints, because the brush groups in the level data refer
    // to them by number.
    for (const Vec2 f : level.foamPoints) {
        Sprite* bubble = addSprite("Bubble_play.png", f.x, f.y, 1, 2);
        bubble->setOpacity(0);
        foam.push_back(bubble);
    }

    buildTools();

    addLayout<WashLevel>(this, kProbe);
    // The probe sprite is filled in by the layout just above, so this hand-over cannot come before
    // it.
    drag.setProbe(probe);

    // Both particle systems hang on tools and move with them, so buildTools has to run first. The
    // steam is stopped at once and stays off until something restarts it.
    steam = ParticleSystem::create("steam-ipad.plist");
    steam->setPosition(-15, 120);
    steam->stopSystem();
    toolOf(Tool::Polisher)->addChild(steam, -1);
    waterDrops = ParticleSystem::create("waterDrop_ipad.plist");
    waterDrops->setPosition(67, 19);
    toolOf(Tool::Shower)->addChild(waterDrops, 1);

    // Stars 1 to 4 stand where they stand on every bus; the last one is the level's.
    for (std::size_t k = 0; k < kStars; ++k) {
        const Vec2 p = k < std::size(kCommonStarsAt) ? kCommonStarsAt[k] : level.lastStarAt;
        Sprite* star = addSprite("star.png", p.x, p.y, 1, 1000);
        star->setOpacity(0);
        // One round takes 2 s: in the first the star turns to 180 degrees while it grows to 1.5
        // times its size and shrinks back, in the second it turns back to 0. This runs unseen
        // while the opacity is 0.
        star->runAction(RepeatForever::create(
            Spawn::create(RotateTo::create(1.0f, 180.0f),
                          Sequence::create(ScaleTo::create(0.5f, 1.5f * scalefactor),
                                           ScaleTo::create(0.5f, scalefactor), RotateTo::create(1.0f, 0.0f)))));
        stars[k] = star;
    }

    addLayout<WashLevel>(this, kNextAndPump);
    nextButton->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.3f, 0.9f * scalefactor), ScaleTo::create(0.3f, scalefactor))));
    // The layout row gives every level the same x off the right edge and a y of 0; the height and
    // the mirroring come from the level data. A mirrored pump keeps its width by negating
    // scalefactorx.
    pump->setPosition(pump->getPositionX(), level.pumpY * scalefactory);
    if (level.pumpMirrored) pump->setScaleX(-scalefactorx);
    registerListeners();
    return true;
}

void WashLevel::buildTray() {
    Node* tray = Layer::create();
    addChild(tray, 150);
    Node* pages[2];
    for (int j = 0; j < 2; ++j) {
        pages[j] = Layer::create();
        pages[j]->setPosition(toScreen({0, kDesignSize.height * static_cast<float>(-j)}));
        tray->addChild(pages[j], 1);
    }
    // The first four icons fill the places of page 1, the other three those of page 2.
    for (const Tool tool : kTrayOrder) {
        const std::size_t slot = slotOf(tool);
        Sprite* icon = Sprite::create(numberedFile("WHL_icon_%d.png", numberOf(tool)));
        icon->setScale(scalefactor);
        icon->setOpacity(kIconIdle);
        icon->setPosition(toScreen(kIconSlots[slot % std::size(kIconSlots)]));
        pages[slot / std::size(kIconSlots)]->addChild(icon, 1);
        icons[slot] = icon;
    }
    iconOf(Tool::WaterPipe)->setOpacity(kIconCurrent);

    addLayout<WashLevel>(this, kTrayArrows);
    trayPaging.attach(tray, nextPageArrow, previousPageArrow, {2, toScreen({0, kDesignSize.height}), scalefactor});
}

void WashLevel::buildTools() {
    for (const Tool tool : kTrayOrder) {
        const Vec2 home = kToolHomes[slotOf(tool)];
        // The big brush's 0 in kToolHomes is a placeholder: its lane height differs by level, so
        // it is taken from the level data here.
        toolHomes[slotOf(tool)] = toScreen({home.x, tool == Tool::BigBrush ? level.brushLaneY : home.y});
    }
    for (const Tool tool : kTrayOrder) {
        Sprite* sprite = Sprite::create(numberedFile("use_tool_%d.png", numberOf(tool)));
        sprite->setScale(scalefactor);
        const Vec2 home = toolHomes[slotOf(tool)];
        // Homes are already in screen space. Each tool first waits 1000 units to the right at its
        // home height, so use_tool_effect brings a hand tool in along a straight horizontal line.
        sprite->setPosition(home.x + 1000, home.y);
        addChild(sprite, 100);
        tools[slotOf(tool)] = sprite;
    }
    // The tools that run by themselves wait beyond the right and the top edge.
    toolOf(Tool::BigBrush)->setPosition(1500 * scalefactorx, toolHomes[slotOf(Tool::BigBrush)].y);
    toolOf(Tool::Shower)->setPosition(toolHomes[slotOf(Tool::Shower)].x, 1500 * scalefactory);

    water = Sprite::create("water-1.png");
    water->setPosition(-55, 672);
    // The jet is a hidden child of the pipe whose animation already runs, so showing it later
    // takes no more than setVisible.
    water->setVisible(false);
    toolOf(Tool::WaterPipe)->addChild(water, -1);
    water->runAction(RepeatForever::create(Animate::create({"water-1.png", "water-2.png", "water-3.png"}, 0.3f)));
    toolOf(Tool::BigBrush)
        ->runAction(RepeatForever::create(Animate::create({"use_tool_4.png", "use_tool_4_1.png"}, 0.3f)));
}

void WashLevel::onBackKey() {
    ExitPopoupView::showOver(this, 2000);
}

// --- touch began ---------------------------------------------------------------

void WashLevel::onTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    const Vec2 world = touches.front().getLocation();
    const Vec2 p = convertToNodeSpace(world);
    pumpTouchPoint = pump->convertToNodeSpace(world);
    if (isExitShow) return;

    if (!touchGate && trayPaging.turn(p) != PagedStrip::Turn::None) {
        closeTouchGate(0.8f);
    } else if (nextButton->getBoundingBox().containsPoint(p) && !touchGate && nextButton->isVisible()) {
        touchGate = true;  // the level is left: never reopened
        leaving = true;
        playEffect("button_more.mp3");
        nextButton->runAction(
            Sequence::create(ScaleTo::create(0.2f, 0.95f * scalefactor), ScaleTo::create(0.2f, scalefactor)));
        callAfter(0.8f, FQ_CALL(next_level));
        if (level.nextViaLoadingScreen) {
            LoadingScreen::readAhead();
        } else {
            readActivityAhead(8);  // the bus dress-up, straight on
        }
    } else if (pumpHandle->getBoundingBox().containsPoint(pumpTouchPoint) && !touchGate) {
        closeTouchGate(1.1f);
        pumpTap();
    }

    // The icons are tested against the touch as it came, not through the tray's
    // scroll: an icon's hit area is its place on its page, so the first icon of
    // each page shares one with the first of the other, and so on.
    for (const Tool tool : kTrayOrder) {
        if (touchGate) break;
        if (iconOf(tool)->getBoundingBox().containsPoint(world) && iconOf(tool)->getOpacity() == kIconCurrent) {
            tapIcon(tool);
        } else if (!runsByItself(tool) && toolOf(tool)->getBoundingBox().containsPoint(p)) {
            pickUpTool(tool);
        }
    }
}

void WashLevel::tapIcon(Tool tool) {
    closeTouchGate(0.8f);
    selected = tool;
    use_tool_effect();
    playEffect("arrow.mp3");
    if (tool == Tool::BigBrush) {
        iconOf(tool)->setOpacity(kIconAutomatic);
        playEffect("big_brush.mp3");
        callEvery(0.1f, FQ_CALL(chack_intrect));
    } else if (tool == Tool::Shower) {
        iconOf(tool)->setOpacity(kIconAutomatic);
        SoundEngine::shared().playEffect("shower.mp3", true);
        callAfter(20.0f, FQ_CALL(sound_off));
        const float y = toolHomes[slotOf(tool)].y;
        auto sweep = Sequence::create(MoveTo::create(5.0f, {250 * scalefactorx, y}),
                                      MoveTo::create(5.0f, {880 * scalefactorx, y}));
        toolOf(tool)->runAction(Sequence::create(DelayTime::create(0.8f), Repeat::create(sweep, 2),
                                                 MoveTo::create(0.2f, toScreen(kBigBrushGoneTo))));
        const auto& f = level.wetBusFrames;
        wetBus->runAction(Spawn::create(FadeTo::create(5.0f, 255), Animate::create({f[0], f[1], f[2], f[3]}, 5.0f)));
        callAfter(20.0f, FQ_CALL(complate_partical));
    }
    for (Sprite* icon : icons) {
        icon->stopAllActions();
        icon->setScale(scalefactor);
    }
    // A second tap on the lit icon restarts its pulse rather than stacking a second one.
    iconOf(tool)->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.2f, 0.95f * scalefactor), ScaleTo::create(0.2f, scalefactor))));
}

// Each tyre takes four taps: three count up and move the handle, and the fourth finds the count at
// 3 and inflates the tyre. The count returns to 0 after the first tyre, so the second needs the
// same four; after that the pump leaves and the next button appears.
void WashLevel::pumpTap() {
    if (pumpStrokeCount != 3) {
        ++pumpStrokeCount;
        playEffect("pump.mp3");
        pumpHandle->runAction(Sequence::create(MoveTo::create(0.5f, {52, 180}), MoveTo::create(0.5f, {52, 211})));
        return;
    }
    playEffect("rightShape.mp3");
    if (!firstTyreInflated) {
        firstTyreInflated = true;
        pumpStrokeCount = 0;
        burstAt(tyreDusts[0]->getPosition());
        // Some levels mirror the pump at the first tyre only; the positive scale turns it back
        // before it moves to the second.
        if (level.pumpUnmirrorsAtTyre2) pump->setScaleX(scalefactorx);
        flatTyres[0]->setTexture("tyre.png");
        pump->runAction(MoveTo::create(0.5f, toScreen(level.pumpAtTyre[1])));
    } else {
        burstAt(tyreDusts[1]->getPosition());
        flatTyres[1]->setTexture("tyre.png");
        pump->runAction(MoveTo::create(0.5f, toScreen(level.pumpLeavesTo)));
        nextButton->setVisible(true);
        showFullAds();
    }
}

// Moves the tray on by one step: after the big brush (4), the shower (5) is lit, ready to be
// tapped. `selected` must name a real tool on entry, since None has no slot. After the polisher it
// becomes 8, which has no icon, and the range check keeps that from being indexed.
void WashLevel::advanceIcons() {
    iconOf(selected)->stopAllActions();
    iconOf(selected)->setOpacity(kIconIdle);
    selected = static_cast<Tool>(numberOf(selected) + 1);
    if (selected <= Tool::Polisher) iconOf(selected)->setOpacity(kIconCurrent);
}

// The burst is added to this layer, so `at` must be in the layer's space; the positions of the bus
// and the tyre dusts are, as they are its direct children.
void WashLevel::burstAt(Vec2 at) {
    ParticleSystem* burst = ParticleSystem::create("fruit.plist");
    burst->setPosition(at);
    addChild(burst, 1000);
}

// --- tools -------------------------------------------------------------------------

void WashLevel::use_tool_effect() {
    if (selected < Tool::WaterPipe || selected > Tool::Polisher) return;
    Sprite* tool = toolOf(selected);
    const Vec2 home = toolHomes[slotOf(selected)];
    if (selected == Tool::BigBrush) {
        tool->runAction(MoveTo::create(10.0f, home));
        callAfter(9.0f, FQ_CALL(complate_partical));
        return;
    }
    tool->runAction(MoveTo::create(0.5f, home));
    if (selected == Tool::Sponge) {
        bucketBack->runAction(MoveTo::create(0.5f, toScreen(kBucketBackIn)));
        bucket->runAction(MoveTo::create(0.5f, toScreen(kBucketIn)));
    }
}

// Celebrates a finished step. For a tool that runs by itself it also opens the gate and lights the
// next icon; this relies on `selected` still naming that tool when the timer fires.
void WashLevel::complate_partical() {
    playEffect("rightShape.mp3");
    burstAt(bus->getPosition());
    if (runsByItself(selected)) {
        reopenTouchGate(0.5f);
        advanceIcons();
    }
}

// Called every 0.1 s from the tap on the brush icon, it fades the foam by elapsed time, not by
// contact. At tick 28 the brush has moved for 2.8 s and is near x 940, and at tick 46 it is near
// 580.
void WashLevel::chack_intrect() {
    ++brushTicks;
    for (std::size_t g = 0; g < kBrushGroupTicks.size(); ++g) {
        if (brushTicks != kBrushGroupTicks[g]) continue;
        // The group names bubbles by number, from 1.
        const BubbleRange group = level.brushGroups[g];
        for (int n = group.first; n <= group.last; ++n) {
            // Bubble numbers start at 1 and the vector at 0: a group from 1 to 3 fades foam[0] to
            // foam[2].
            foam[static_cast<std::size_t>(n - 1)]->runAction(FadeTo::create(0.2f, 0));
        }
    }
    // After the last group's tick nothing is left to fade, so the repeating call ends itself.
    if (brushTicks >= kBrushGroupTicks.back()) stopCalling(FQ_CALL(chack_intrect));
}

// Clears the playing flag together with the sounds, so the flag does not outlive what it stands
// for.
void WashLevel::sound_off() {
    toolSoundPlaying = false;
    SoundEngine::shared().stopAllEffects();
}

void WashLevel::next_level() {
    dressup_int = level.number;
    whichLevel += 1;
    if (level.nextViaLoadingScreen) {
        addChild(LoadingScreen::create(), 1500);
        // With the loading screen up, this makes onTouchesBegan return early, so the level beneath
        // takes no more taps.
        isExitShow = true;
        return;
    }
    // Straight to the bus dress-up, with no loading screen and no interstitial.
    const Activity* dressUp = findActivity(8);
    // The lookup can come back null; the map scene is then the fallback, so the player still
    // leaves the level.
    Director::getInstance()->replaceScene(dressUp ? dressUp->createScene() : createMapScene());
}

}  // namespace felquist
