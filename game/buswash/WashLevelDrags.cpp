// The wash level's hand tools (1, 2, 3, 6, 7): picking one up, dragging it with
// its working end over the targets, and letting it go. The rest of the level is in
// WashLevel.cpp.
#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "engine/action/Animation.h"
#include "engine/audio/SoundEngine.h"
#include "game/buswash/WashLevel.h"

namespace felquist {

using namespace fq;

namespace {

// Where each hand tool is held and where its working end (the probe) is, as design
// offsets from the finger. The automatic tools 4 and 5 are never held.
struct Grip {
    Vec2 hand;
    Vec2 probe;
};
constexpr Grip kGrips[WashLevel::kTools + 1] = {
    {}, {{0, -200}, {-220, 120}}, {}, {}, {}, {}, {}, {{-30, 50}, {-180, 120}},
};

void stopEffects() {
    SoundEngine::shared().stopAllEffects();
}

}  // namespace

// --- picking up ----------------------------------------------------------------------

void WashLevel::pickUpTool(int i) {
    touchGate = true;
    // The tool stays where it is let go: use_tool_effect sends it home.
    DragDrop::Tool tool;
    tool.id = i;
    tool.inHand = tools[i];
    tool.handOffset = kGrips[i].hand;
    tool.probeOffset = kGrips[i].probe;
    drag.pick(tool);
    if (i == 1) {
        water->setVisible(true);
        SoundEngine::shared().playEffect("pipe.mp3", true);
    } else if (i == 2) {
        for (int k = 1; k <= 2; ++k) {
            if (tyreDusts[k]->getTag() != kTagFinished) hintArrows[k]->setOpacity(255);
        }
    } else if (i == 7) {
        SoundEngine::shared().playEffect("Electric razor.mp3", true);
        steam->resetSystem();
        polisherFrames =
            tools[7]->runAction(RepeatForever::create(Animate::create({"use_tool_7.png", "use_tool_7_1.png"}, 0.3f)));
    }
}

// --- touch moved -----------------------------------------------------------------

void WashLevel::onTouchesMoved(const Touches& touches) {
    if (touches.empty() || !drag.held()) return;
    const Vec2 p = touchPoint(touches);
    follow(p);
    switch (drag.held()) {
        case 1:
            moveWaterPipe();
            break;
        case 2:
            moveBrush();
            break;
        case 3:
            moveSponge();
            break;
        case 6:
            moveTowel();
            break;
        case 7:
            movePolisher();
            break;
        default:
            break;
    }
}

void WashLevel::follow(Vec2 p) {
    drag.follow(p);
    // Near the top edge the pipe is lifted clear of the screen and sprays at the finger.
    if (drag.held() == 1 && p.y > 750 * scalefactory) {
        tools[1]->setPosition(p.x, 950 * scalefactory);
        probe->setPosition(p);
    }
}

void WashLevel::finishDrag() {
    drag.finish();
    scheduleOnce([this](float) { touch_True(); }, 0.5f, "touch_True");
}

void WashLevel::playToolSound(const char* file, float length) {
    if (toolSoundPlaying) return;
    toolSoundPlaying = true;
    playEffect(file);
    scheduleOnce([this](float) { sound_off(); }, length, "sound_off");
}

void WashLevel::sendToolAway(int i) {
    tools[i]->runAction(MoveTo::create(0.3f, {1500 * scalefactorx, tools[i]->getPositionY()}));
}

void WashLevel::moveWaterPipe() {
    if (!drag.probeMeets(dust) || dust->getTag() == kTagFinished) return;
    if (dust->getOpacity() > 5) {
        stepOpacity(dust, -2);
        return;
    }
    dust->setOpacity(0);
    dust->setTag(kTagFinished);
    stopEffects();
    finishDrag();
    sendToolAway(1);
    advanceIcons();
    complate_partical();
}

void WashLevel::moveBrush() {
    for (int k = 1; k <= 2; ++k) {
        Sprite* tyreDust = tyreDusts[k];
        if (!drag.probeMeets(tyreDust) || tyreDust->getTag() == kTagFinished) continue;
        playToolSound("brush.mp3", 1.2f);
        hintArrows[k]->setOpacity(0);
        if (tyreDust->getOpacity() > 5) {
            stepOpacity(tyreDust, -2);
        } else {
            tyreDust->setOpacity(0);
            tyreDust->setTag(kTagFinished);
            playEffect("rightShape.mp3");
            burstAt(tyreDust->getPosition());
        }
    }
    if (tyreDusts[1]->getTag() != kTagFinished || tyreDusts[2]->getTag() != kTagFinished) return;
    stopEffects();
    sendToolAway(2);
    finishDrag();
    advanceIcons();
}

void WashLevel::moveSponge() {
    const int count = static_cast<int>(level.foamPoints.size());
    for (int n = 1; n <= count; ++n) {
        Sprite* bubble = foam[n];
        if (!drag.probeMeets(bubble) || bubble->getTag() == kTagFinished) continue;
        playToolSound("sponge.mp3", 1.2f);
        if (bubble->getOpacity() <= 249) {
            stepOpacity(bubble, 7);
        } else {
            bubble->setOpacity(255);
            bubble->setTag(kTagFinished);
            ++foamDone;
        }
    }
    if (foamDone <= level.foamToFinish) return;
    const float sx = scalefactorx, sy = scalefactory;
    foamDone = 0;
    stopEffects();
    complate_partical();
    sendToolAway(3);
    bucketBack->runAction(MoveTo::create(0.5f, {1500 * sx, 156 * sy}));
    bucket->runAction(MoveTo::create(0.5f, {1500 * sx, 70 * sy}));
    finishDrag();
    advanceIcons();
}

void WashLevel::moveTowel() {
    if (!drag.probeMeets(wetBus) || wetBus->getTag() == kTagFinished) return;
    playToolSound("towel.mp3", 0.5f);
    if (wetBus->getOpacity() > 5) {
        stepOpacity(wetBus, -2);
        return;
    }
    wetBus->setVisible(false);
    wetBus->setOpacity(255);
    wetBus->setTag(kTagFinished);
    stopEffects();
    complate_partical();
    sendToolAway(6);
    finishDrag();
    advanceIcons();
}

void WashLevel::movePolisher() {
    // Only the bus the towel has dried can be polished.
    if (!drag.probeMeets(wetBus) || wetBus->getTag() != kTagFinished) return;
    for (int k = 1; k <= 5; ++k) {
        if (stars[k]->getTag() == kTagFinished) continue;
        stars[k]->setTag(kTagFinished);
        stars[k]->runAction(Sequence::create(DelayTime::create(k + 1.0f), FadeTo::create(0.5f, 255)));
    }
    // The wet bus is hidden by now: its opacity only counts the polishing.
    if (wetBus->getOpacity() > 5) {
        stepOpacity(wetBus, -2);
        return;
    }
    const float sx = scalefactorx, sy = scalefactory;
    stopEffects();
    wetBus->setOpacity(0);
    wetBus->setTag(kTagPolished);
    complate_partical();
    sendToolAway(7);
    finishDrag();
    icons[7]->stopAllActions();
    icons[7]->setOpacity(kIconIdle);
    const Vec2 to = level.pumpAtTyre[0];
    pump->runAction(MoveTo::create(0.5f, {to.x * sx, to.y * sy}));
}

// --- touch ended -------------------------------------------------------------------

// Only a held tool is let go: a release after an icon, arrow, pump or next-button
// tap, or after the move that finished a step, leaves the gate those set alone.
void WashLevel::onTouchesEnded(const Touches&) {
    const int held = drag.held();
    if (!drag.release()) return;
    stopEffects();
    if (held == 1) {
        water->setVisible(false);
    } else if (held == 2) {
        for (int k = 1; k <= 2; ++k) hintArrows[k]->setOpacity(0);
    } else if (held == 7) {
        steam->stopSystem();
        if (polisherFrames) tools[7]->stopAction(polisherFrames);
        polisherFrames = nullptr;
    }
    use_tool_effect();
    scheduleOnce([this](float) { touch_True(); }, 0.5f, "touch_True");
}

}  // namespace felquist
