#include "game/routine/MRN_level_1.h"

#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/action/Animation.h"
#include "game/shell/HostCalls.h"

namespace felquist {

using namespace fq;

namespace {

constexpr const char* kSleepingEyeFrames[3] = {"eye_1.png", "eye_2.png", "eye_3.png"};

// What each step does after its tap: when the gate opens again and when the next
// hint shows (0 = none).
struct StepTiming {
    float gateDelay;
    float hintDelay;
};
constexpr StepTiming kStepTimings[6] = {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.8f, 1.5f},
                                        {0.5f, 1.0f}, {0.5f, 1.5f}, {0.8f, 0.0f}};

// The hint for each step: the voice line (if any) and where the hand blinks.
struct Hint {
    const char* voice;
    Vec2 at;
};
constexpr Hint kHints[6] = {{"Turn on the lamp.mp3", {262, 342}}, {nullptr, {628, 373}},
                            {"Open the curtain.mp3", {809, 447}}, {nullptr, {262, 342}},
                            {nullptr, {628, 373}},                {"Fold the blanket.mp3", {575, 248}}};

}  // namespace

// All rows share z 1, so the dark overlay (row 9) covers the room and the rows
// after it lie above it.
using L = MRN_level_1;
const LayoutRow<L> MRN_level_1::kLayout[] = {
    {"level_1_bg_ipad.png", {}, 1, 1, &L::background, Fit::Background},
    {"cartten_1.png", {744, 457}, 1, 1, &L::curtain},
    {"lamp.png", {232, 387}, 1, 1, &L::lampA},
    {"lamp.png", {589, 416}, 1, 1, &L::lampB},
    {"boy-sleeping.png", {498, 315}, 1, 1, &L::sleepingBoy},
    {"eye_3.png", {117, 104}, 1, 1, &L::sleepingEye, Fit::Raw, 4},
    {"blanket_1.png", {536, 264}, 1, 1, &L::blanket},
    {"blanket-fold.png", {582, 289}, 1, 1, &L::foldedBlanket, Fit::Mean, -1, {0.5f, 0.5f}, 255, false},
    {"Light-Rays.png", {618, 666}, 0, 1, &L::lightRays, Fit::Mean, -1, {0.5f, 1.0f}},
    {"black_2.png", {}, 1, 1, &L::darkOverlay, Fit::Background},
    {.piece = HintHandPiece},
    {"boy.png", {1790, 290}, 1, 1, &L::boy},
    {.piece = NextButtonPiece},
    {.piece = ReloadButtonPiece},
};

MRN_level_1::MRN_level_1() : ScreenClass(routineLook(1)) {}

bool MRN_level_1::init() {
    if (!buildFrame()) return false;
    host::cache_Interstitial();

    addLayout<MRN_level_1>(this, kLayout);
    addBoyFace(boy, kBoyOnBoyPng);

    blanket->runAction(RepeatForever::create(
        Sequence::create(Animate::create({"blanket_1.png", "blanket_2.png"}, 1.0f), DelayTime::create(2.0f))));

    finishBuild();
    return true;
}

void MRN_level_1::touchRoom(Vec2 p) {
    // The first object hit ends the chain, even when its step check then does nothing.
    if (lampA->getBoundingBox().containsPoint(p) && !touchGate) {
        if (step == 0 || step == 3) act();
    } else if (lampB->getBoundingBox().containsPoint(p) && !touchGate) {
        if (step == 1 || step == 4) act();
    } else if (curtain->getBoundingBox().containsPoint(p) && !touchGate && step == 2) {
        act();
    } else if (blanket->getBoundingBox().containsPoint(p) && !touchGate && step == 5) {
        act();
    }
}

void MRN_level_1::act() {
    const int done = step;
    const StepTiming& timing = kStepTimings[done];
    closeTouchGate(timing.gateDelay);
    hideHint();
    playEffect("Button_Click.mp3");
    step = done + 1;

    const float sx = scalefactorx, sy = scalefactory, s = scalefactor;
    switch (done) {
        case 0:
            lampA->setTexture("lamp_light.png");
            break;
        case 1:
            sleepingEye->setVisible(false);
            blinkForever(sleepingEye, kSleepingEyeFrames);
            lampB->setTexture("lamp_light.png");
            darkOverlay->setTexture("black_1.png");
            break;
        case 2:
            curtain->runAction(Sequence::create(
                Animate::create({"cartten_1.png", "cartten_2.png", "cartten_3.png", "cartten_4.png", "cartten_5.png"},
                                0.1f),
                Hide::create()));
            lightRays->runAction(Sequence::create(DelayTime::create(0.6f), ScaleTo::create(0.5f, s)));
            darkOverlay->runAction(Sequence::create(DelayTime::create(0.4f), ScaleTo::create(0.0f, 0.0f)));
            break;
        case 3:
            lampA->setTexture("lamp.png");
            break;
        case 4:
            sleepingBoy->setVisible(false);
            boy->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(1.0f, {790 * sx, 290 * sy})));
            lampB->setTexture("lamp.png");
            break;
        case 5:
            blanket->runAction(ScaleTo::create(0.2f, 0.0f));
            foldedBlanket->setVisible(true);
            foldedBlanket->runAction(Sequence::create(
                Spawn::create(RotateTo::create(0.8f, 720.0f), MoveTo::create(0.8f, {582 * sx, 450 * sy})),
                MoveTo::create(0.8f, {582 * sx, 290 * sy}), MoveTo::create(0.3f, {582 * sx, 320 * sy}),
                MoveTo::create(0.3f, {582 * sx, 290 * sy})));
            complete();
            break;
        default:
            break;
    }
    if (timing.hintDelay > 0.0f) {
        scheduleOnce([this](float) { hand_indigation(); }, timing.hintDelay, "hand_indigation");
    }
}

void MRN_level_1::hand_indigation() {
    if (step < 0 || step >= 6) return;
    const Hint& hint = kHints[step];
    if (hint.voice) playEffect(hint.voice);
    showHint(hint.at);
}

}  // namespace felquist
