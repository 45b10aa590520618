/*
 * Runs the bedroom level as a strict sequence of six taps driven by one counter, `step`. A touch
 * goes through `touchRoom`, which matches the object hit against `step` and calls `act`; that
 * closes the touch gate, advances the counter, starts the animations and schedules
 * `hand_indigation`. The two tables are indexed from different sides of a tap: timings by the step
 * just done, hints by the step now due. Step 5 also completes the level and leaves `step` at 6,
 * where no object responds.
 */
#include "game/routine/MRN_level_1.h"

#include "engine/action/Animation.h"
#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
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
// The curtain row waits 1.5 s before its hint because the light rays need 0.6 + 0.5 = 1.1 s to
// appear. The last row has no hint since no step follows.
constexpr StepTiming kStepTimings[6] = {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.8f, 1.5f},
                                        {0.5f, 1.0f}, {0.5f, 1.5f}, {0.8f, 0.0f}};

// The hint for each step: the voice line (if any) and where the hand blinks.
struct Hint {
    const char* voice;
    Vec2 at;
};
// A null voice shows the hand alone. Rows 3 and 4 repeat the points of rows 0 and 1 because the
// same lamps are tapped again to put them out.
constexpr Hint kHints[6] = {{"Turn on the lamp.mp3", {262, 342}},
                            {nullptr, {628, 373}},
                            {"Open the curtain.mp3", {809, 447}},
                            {nullptr, {262, 342}},
                            {nullptr, {628, 373}},
                            {"Fold the blanket.mp3", {575, 248}}};

// Where the steps move things: the boy, once up, and the folded blanket's path (lifted while
// it turns, dropped on the bed, a hop, down again).
constexpr Vec2 kBoyUpAt{790, 290};
constexpr Vec2 kBlanketLiftedTo{582, 450};
constexpr Vec2 kBlanketOnBed{582, 290};
constexpr Vec2 kBlanketHopTo{582, 320};

}  // namespace

// All rows share z 1, so the dark overlay covers the room and the rows after it
// lie above it.
using L = MRN_level_1;
// The rays start at scale 0 and grow in step 2. The boy starts 1000 points to the right of
// `kBoyUpAt` at the same height, so step 4 slides him in level.
constexpr LayoutRow<L> MRN_level_1::kLayout[] = {
    {.file = "level_1_bg_ipad.png", .slot = &L::background, .fit = Fit::Background},
    {.file = "cartten_1.png", .at = {744, 457}, .slot = &L::curtain},
    {.file = "lamp.png", .at = {232, 387}, .slot = &L::lampA},
    {.file = "lamp.png", .at = {589, 416}, .slot = &L::lampB},
    {.file = "boy-sleeping.png", .at = {498, 315}, .slot = &L::sleepingBoy},
    {.file = "eye_3.png", .at = {117, 104}, .slot = &L::sleepingEye, .fit = Fit::Raw, .parent = &L::sleepingBoy},
    {.file = "blanket_1.png", .at = {536, 264}, .slot = &L::blanket},
    {.file = "blanket-fold.png", .at = {582, 289}, .slot = &L::foldedBlanket, .visible = false},
    {.file = "Light-Rays.png", .at = {618, 666}, .k = 0, .slot = &L::lightRays, .anchor = {0.5f, 1.0f}},
    {.file = "black_2.png", .slot = &L::darkOverlay, .fit = Fit::Background},
    {.piece = HintHandPiece},
    {.file = "boy.png", .at = {1790, 290}, .slot = &L::boy},
    {.piece = NextButtonPiece},
    {.piece = ReloadButtonPiece},
};

MRN_level_1::MRN_level_1() : ScreenClass(routineLook(1)) {}

bool MRN_level_1::init() {
    if (!buildFrame()) return false;
    host::cache_Interstitial();

    addLayout<MRN_level_1>(this, kLayout);
    // Must follow `addLayout`, which fills the `boy` slot.
    addBoyFace(boy, kBoyOnBoyPng);

    blanket->runAction(RepeatForever::create(
        Sequence::create(Animate::create({"blanket_1.png", "blanket_2.png"}, 1.0f), DelayTime::create(2.0f))));

    finishBuild();
    return true;
}

// The lamps claim a tap whatever the step, but the curtain and blanket test `step` in the branch
// condition itself, so at step 5 a tap inside the curtain's box can still reach the blanket.
void MRN_level_1::touchRoom(Vec2 p) {
    // The first object hit ends the chain, even when its step check then does nothing.
    if (lampA->getBoundingBox().containsPoint(p) && !touchGate) {
        if (step == 0 || step == 3) act();
    } else if (lampB->getBoundingBox().containsPoint(p) && !touchGate) {
        if (step == 1 || step == 4) act();
    } else if (curtain->getBoundingBox().containsPoint(p) && !touchGate &&
               step == 2) {  // NOLINT(bugprone-branch-clone)
        act();
    } else if (blanket->getBoundingBox().containsPoint(p) && !touchGate && step == 5) {
        act();
    }
}

// Needs `step` in 0 to 5, as it indexes `kStepTimings` unchecked; the tests in `touchRoom` ensure
// that.
void MRN_level_1::act() {
    const int done = step;
    const StepTiming& timing = kStepTimings[done];
    closeTouchGate(timing.gateDelay);
    hideHint();
    playEffect("Button_Click.mp3");
    // Advanced before the hint is scheduled, so the delayed call reads the new step: after the
    // first tap, `kHints[1]` shows 1.0 s later.
    step = done + 1;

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
            lightRays->runAction(Sequence::create(DelayTime::create(0.6f), ScaleTo::create(0.5f, scalefactor)));
            // A scale of zero length acts as a switch: the darkness vanishes at 0.4 s, before the
            // rays start at 0.6 s.
            darkOverlay->runAction(Sequence::create(DelayTime::create(0.4f), ScaleTo::create(0.0f, 0.0f)));
            break;
        case 3:
            lampA->setTexture("lamp.png");
            break;
        case 4:
            sleepingBoy->setVisible(false);
            // He arrives after 0.5 + 1.0 = 1.5 s, just when the blanket hint is due.
            boy->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(1.0f, toScreen(kBoyUpAt))));
            lampB->setTexture("lamp.png");
            break;
        case 5:
            blanket->runAction(ScaleTo::create(0.2f, 0.0f));
            foldedBlanket->setVisible(true);
            foldedBlanket->runAction(Sequence::create(
                Spawn::create(RotateTo::create(0.8f, 720.0f), MoveTo::create(0.8f, toScreen(kBlanketLiftedTo))),
                MoveTo::create(0.8f, toScreen(kBlanketOnBed)), MoveTo::create(0.3f, toScreen(kBlanketHopTo)),
                MoveTo::create(0.3f, toScreen(kBlanketOnBed))));
            // Called at once, while the blanket still has 0.8 + 0.8 + 0.3 + 0.3 = 2.2 s of
            // movement to play.
            complete();
            break;
        default:
            break;
    }
    if (timing.hintDelay > 0.0f) callAfter(timing.hintDelay, FQ_CALL(hand_indigation));
}

void MRN_level_1::hand_indigation() {
    // `step` is 6 after the last tap, one past the end of `kHints`.
    if (step < 0 || step >= 6) return;
    const Hint& hint = kHints[step];
    if (hint.voice) playEffect(hint.voice);
    showHint(hint.at);
}

}  // namespace felquist
