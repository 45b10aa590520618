// The wash level's hand tools (the water pipe, the brush, the sponge, the towel
// and the polisher): picking one up, dragging it with its working end over the
// targets, and letting it go. The rest of the level is in WashLevel.cpp.
#include "engine/action/Animation.h"
#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "engine/audio/SoundEngine.h"
#include "game/buswash/WashLevel.h"

namespace felquist {

using namespace fq;

namespace {

using Tool = WashLevel::Tool;

// Where a hand tool is held and where its working end (the probe) is, as design
// offsets from the finger; a tool not listed is held at the finger, its working
// end there too.
struct Grip {
    Tool tool;
    Vec2 hand;
    Vec2 probe;
};
constexpr Grip kGrips[] = {
    {Tool::WaterPipe, {0, -200}, {-220, 120}},
    {Tool::Polisher, {-30, 50}, {-180, 120}},
};

Grip gripOf(Tool tool) {
    for (const Grip& grip : kGrips) {
        if (grip.tool == tool) return grip;
    }
    return {tool, {}, {}};
}

void stopEffects() {
    SoundEngine::shared().stopAllEffects();
}

}  // namespace

// --- picking up ----------------------------------------------------------------------

void WashLevel::pickUpTool(Tool tool) {
    touchGate = true;
    // The tool stays where it is let go: use_tool_effect sends it home.
    const Grip grip = gripOf(tool);
    DragDrop::Tool held;
    held.id = static_cast<int>(tool);
    held.inHand = toolOf(tool);
    held.handOffset = grip.hand;
    held.probeOffset = grip.probe;
    drag.pick(held);
    if (tool == Tool::WaterPipe) {
        water->setVisible(true);
        SoundEngine::shared().playEffect("pipe.mp3", true);
    } else if (tool == Tool::Brush) {
        for (std::size_t k = 0; k < kTyres; ++k) {
            if (tyreDusts[k]->getTag() != kTagFinished) hintArrows[k]->setOpacity(255);
        }
    } else if (tool == Tool::Polisher) {
        SoundEngine::shared().playEffect("Electric razor.mp3", true);
        steam->resetSystem();
        polisherFrames =
            toolOf(Tool::Polisher)
                ->runAction(RepeatForever::create(Animate::create({"use_tool_7.png", "use_tool_7_1.png"}, 0.3f)));
    }
}

// --- touch moved -----------------------------------------------------------------

void WashLevel::onTouchesMoved(const Touches& touches) {
    if (touches.empty() || !drag.held()) return;
    const Vec2 p = touchPoint(touches);
    follow(p);
    switch (heldTool()) {
        case Tool::WaterPipe:
            moveWaterPipe();
            break;
        case Tool::Brush:
            moveBrush();
            break;
        case Tool::Sponge:
            moveSponge();
            break;
        case Tool::Towel:
            moveTowel();
            break;
        case Tool::Polisher:
            movePolisher();
            break;
        default:
            break;
    }
}

void WashLevel::follow(Vec2 p) {
    drag.follow(p);
    // Near the top edge the pipe is lifted clear of the screen and sprays at the finger.
    if (heldTool() == Tool::WaterPipe && p.y > 750 * scalefactory) {
        toolOf(Tool::WaterPipe)->setPosition(p.x, 950 * scalefactory);
        probe->setPosition(p);
    }
}

void WashLevel::finishDrag() {
    drag.finish();
    reopenTouchGate(0.5f);
}

void WashLevel::playToolSound(const char* file, float length) {
    if (toolSoundPlaying) return;
    toolSoundPlaying = true;
    playEffect(file);
    callAfter(length, FQ_CALL(sound_off));
}

void WashLevel::sendToolAway(Tool tool) {
    Sprite* sprite = toolOf(tool);
    sprite->runAction(MoveTo::create(0.3f, {1500 * scalefactorx, sprite->getPositionY()}));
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
    sendToolAway(Tool::WaterPipe);
    advanceIcons();
    complate_partical();
}

void WashLevel::moveBrush() {
    for (std::size_t k = 0; k < kTyres; ++k) {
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
    for (const Sprite* tyreDust : tyreDusts) {
        if (tyreDust->getTag() != kTagFinished) return;
    }
    stopEffects();
    sendToolAway(Tool::Brush);
    finishDrag();
    advanceIcons();
}

void WashLevel::moveSponge() {
    for (Sprite* bubble : foam) {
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
    foamDone = 0;
    stopEffects();
    complate_partical();
    sendToolAway(Tool::Sponge);
    bucketBack->runAction(MoveTo::create(0.5f, toScreen(kBucketBackGone)));
    bucket->runAction(MoveTo::create(0.5f, toScreen(kBucketGone)));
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
    sendToolAway(Tool::Towel);
    finishDrag();
    advanceIcons();
}

void WashLevel::movePolisher() {
    // Only the bus the towel has dried can be polished.
    if (!drag.probeMeets(wetBus) || wetBus->getTag() != kTagFinished) return;
    // Star k (from 1) appears k + 1 seconds after the first contact.
    for (std::size_t k = 0; k < kStars; ++k) {
        if (stars[k]->getTag() == kTagFinished) continue;
        stars[k]->setTag(kTagFinished);
        const float number = static_cast<float>(k + 1);
        stars[k]->runAction(Sequence::create(DelayTime::create(number + 1.0f), FadeTo::create(0.5f, 255)));
    }
    // The wet bus is hidden by now: its opacity only counts the polishing.
    if (wetBus->getOpacity() > 5) {
        stepOpacity(wetBus, -2);
        return;
    }
    stopEffects();
    wetBus->setOpacity(0);
    wetBus->setTag(kTagPolished);
    complate_partical();
    sendToolAway(Tool::Polisher);
    finishDrag();
    iconOf(Tool::Polisher)->stopAllActions();
    iconOf(Tool::Polisher)->setOpacity(kIconIdle);
    pump->runAction(MoveTo::create(0.5f, toScreen(level.pumpAtTyre[0])));
}

// --- touch ended -------------------------------------------------------------------

// Only a held tool is let go: a release after an icon, arrow, pump or next-button
// tap, or after the move that finished a step, leaves the gate those set alone.
void WashLevel::onTouchesEnded(const Touches&) {
    const Tool held = heldTool();
    if (!drag.release()) return;
    stopEffects();
    if (held == Tool::WaterPipe) {
        water->setVisible(false);
    } else if (held == Tool::Brush) {
        for (Sprite* arrow : hintArrows) arrow->setOpacity(0);
    } else if (held == Tool::Polisher) {
        steam->stopSystem();
        if (polisherFrames) toolOf(Tool::Polisher)->stopAction(polisherFrames);
        polisherFrames = nullptr;
    }
    use_tool_effect();
    reopenTouchGate(0.5f);
}

}  // namespace felquist
