/*
 * Runs what the room levels have in common, steered by one row of kLooks for each level. A level
 * calls buildFrame first, lays out its room, with buildPiece making the shared rows, and calls
 * finishBuild last. Touches go to the level's own room handlers and then, for a new touch, to the
 * reload and next buttons, unless isExitShow is set. When the room is done, complete stores the
 * progress and opens the next button, and next_view either restarts the level or goes on.
 */
#include "game/routine/RoutineLevel.h"

#include "engine/action/Animation.h"
#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/director/Director.h"
#include "game/shell/DragDrop.h"
#include "game/shell/ExitPopoupView.h"
#include "game/shell/GameState.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/setting_penal.h"

namespace felquist {

using namespace fq;

namespace {

// Only the place at build, where the hand is still transparent; showHint moves it before it is
// seen.
constexpr Vec2 kHintHandAt{536, 264};
constexpr Vec2 kNextButtonAt{950, 60};
constexpr Vec2 kReloadButtonAt{950, 635};
constexpr Vec2 kCompletionBurstAt{503, 642};

// How the levels differ, one row a level, in level order.
constexpr RoutineLevelLook kLooks[5] = {
    {.gateCallback = "touch_true",
     .nextButtonImage = "arrow.png",
     .nextButtonZ = 1,
     .reloadButtonZ = 1,
     .totalLevelAtEnd = 2,
     .praiseVoice = false,
     .praiseMovesLips = false,
     .hintZ = 1,
     .hintStyle = HintStyle::Blink,
     .firstHintDelay = 2.0f,
     .voicePrompt = nullptr},
    {.gateCallback = "touch_true",
     .nextButtonImage = "arrow.png",
     .nextButtonZ = 15,
     .reloadButtonZ = 15,
     .totalLevelAtEnd = 3,
     .praiseVoice = false,
     .praiseMovesLips = false,
     .hintZ = 20,
     .hintStyle = HintStyle::Move,
     .firstHintDelay = 2.0f,
     .voicePrompt = "Help him to fresh up !.mp3"},
    {.gateCallback = "touch_ture",
     .nextButtonImage = "btn_next_new.png",
     .nextButtonZ = 1,
     .reloadButtonZ = 1,
     .totalLevelAtEnd = 4,
     .praiseVoice = false,
     .praiseMovesLips = false,
     .hintZ = 10,
     .hintStyle = HintStyle::Move,
     .firstHintDelay = 2.0f,
     .voicePrompt = "lets Have some yummy breakfast.mp3"},
    {.gateCallback = "touch_ture",
     .nextButtonImage = "btn_next_new.png",
     .nextButtonZ = 1,
     .reloadButtonZ = 1,
     .totalLevelAtEnd = 6,
     .praiseVoice = true,
     .praiseMovesLips = true,
     .hintZ = 0,
     .hintStyle = HintStyle::None,
     .firstHintDelay = 0.0f,
     .voicePrompt = "Help him get ready for the school.mp3"},
    {.gateCallback = "touch_ture",
     .nextButtonImage = "btn_next_new.png",
     .nextButtonZ = 1,
     .reloadButtonZ = 1,
     .totalLevelAtEnd = 7,
     .praiseVoice = true,
     .praiseMovesLips = false,
     .hintZ = 0,
     .hintStyle = HintStyle::None,
     .firstHintDelay = 0.0f,
     .voicePrompt = "Help him pack his school bag.mp3"},
};

}  // namespace

// Levels count from 1 and rows from 0, so `level` must be 1 to 5. The row lives as long as the
// program, which lets each level keep a reference to it in `look`.
const RoutineLevelLook& routineLook(int level) {
    return kLooks[level - 1];
}

// Eye and lip places are in the boy picture's own coordinates, so they hold at whatever scale he
// is shown.
const BoyFace kBoyOnBoyPng{"eye_Close_3.png", {197, 487}, {"eye_Close_1.png", "eye_Close_2.png", "eye_Close_3.png"},
                           "lip_1.png",       {196, 397}, true};
const BoyFace kDressedBoy{
    "dressup_eye_1.png", {145, 341}, {"dressup_eye_1.png", "dressup_eye_2.png", "dressup_eye_3.png"},
    "dressup_lip_1.png", {143, 341}, false};

// The scale is computed before anything is placed, as toScreen positions depend on it. On false
// the level should stop building, since none of the later steps have run.
bool RoutineLevel::buildFrame() {
    if (!Layer::init()) return false;
    storeBool(kKeyRectAds, false);
    computeLayoutScale();
    addChild(setting_penal::create(), 1000);
    addScreenOverlay();
    return true;
}

// Returns the sprite it built and also keeps it in a member for the frame's own use. An unknown
// piece gives null.
Sprite* RoutineLevel::buildPiece(int piece) {
    switch (piece) {
        case HintHandPiece:
            hintHand = addSprite("Indication_Hand.png", kHintHandAt.x, kHintHandAt.y, 0.8f, look.hintZ);
            hintHand->setOpacity(0);
            return hintHand;
        case NextButtonPiece:
            nextButton = addSprite(look.nextButtonImage, kNextButtonAt.x, kNextButtonAt.y, 1.0f, look.nextButtonZ);
            nextButton->setVisible(false);
            // Hiding alone is not enough: testButtons checks the box and the enabled flag, not
            // visibility, so a hidden but enabled button could still be pressed.
            setEnabled(nextButton, false);  // until the level's end
            // The pulse already runs while the button is hidden, so complete only has to reveal
            // it.
            nextButton->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.5f, scalefactor * 0.9f), ScaleTo::create(0.5f, scalefactor))));
            return nextButton;
        case ReloadButtonPiece:
            reloadButton = addSprite("reload.png", kReloadButtonAt.x, kReloadButtonAt.y, 1.0f, look.reloadButtonZ);
            return reloadButton;
        default:
            return nullptr;
    }
}

void RoutineLevel::addCompletionBurst() {
    completionBurst = ParticleSystem::create("complate_partical.plist");
    completionBurst->setPosition(toScreen(kCompletionBurstAt));
    completionBurst->setScale(scalefactorx, scalefactory);
    // Stopped at once so that nothing bursts until complete restarts it.
    completionBurst->stopSystem();
    addChild(completionBurst, 1000);
}

// Comes after the room is laid out, because the first hint needs the hand and the touches need the
// buttons. By the looks, level 1 gets only a hint at 2 s, levels 2 and 3 a voice at 1 s and a hint
// at 2 s, and levels 4 and 5 only the voice.
void RoutineLevel::finishBuild() {
    addCompletionBurst();
    if (look.voicePrompt) callAfter(1.0f, FQ_CALL(first_Sound));
    if (look.firstHintDelay > 0.0f) callAfter(look.firstHintDelay, FQ_CALL(hand_indigation));
    registerListeners();
}

void RoutineLevel::first_Sound() {
    if (look.voicePrompt) playEffect(look.voicePrompt);
}

// A full blink takes 0.3 s of frames and 2 s hidden. The array reference makes the compiler insist
// on exactly three frames.
void RoutineLevel::blinkForever(Sprite* eye, const char* const (&frames)[3]) {
    eye->runAction(
        RepeatForever::create(Sequence::create(Show::create(), Animate::create({frames[0], frames[1], frames[2]}, 0.1f),
                                               Hide::create(), DelayTime::create(2.0f))));
}

// The places are set without toScreen because both sprites are the boy's children and take his
// scale. Until this has run boyLip is null, and Sound_Rendom then leaves the lips out.
void RoutineLevel::addBoyFace(Sprite* boy, const BoyFace& face) {
    boyEye = Sprite::create(face.eyeImage);
    boyEye->setPosition(face.eyeAt);
    boyEye->setVisible(face.eyeVisibleAtBuild);
    boy->addChild(boyEye, 1);
    blinkForever(boyEye, face.eyeFrames);
    boyLip = Sprite::create(face.lipImage);
    boyLip->setPosition(face.lipAt);
    boy->addChild(boyLip, 1);
}

// A level without hints may have no hand, hence the null test. Call this before showing a new
// hint: blinkHint and moveHint start an endless action without ending the one before.
void RoutineLevel::hideHint() {
    if (!hintHand) return;
    hintHand->stopAllActions();
    hintHand->setOpacity(0);
}

// `to` matters only for the Move style; Blink ignores it, and None shows nothing.
void RoutineLevel::showHint(Vec2 from, Vec2 to) {
    switch (look.hintStyle) {
        case HintStyle::Blink:
            blinkHint(from);
            break;
        case HintStyle::Move:
            moveHint(from, to);
            break;
        case HintStyle::None:
            break;
    }
}

void RoutineLevel::blinkHint(Vec2 designPoint) {
    if (!hintHand) return;
    hintHand->setPosition(toScreen(designPoint));
    hintHand->setOpacity(255);
    hintHand->runAction(RepeatForever::create(Blink::create(1.0f, 1)));
}

// Takes design points. `start` is kept in screen coordinates because the jump back needs the same
// converted place on each round.
void RoutineLevel::moveHint(Vec2 from, Vec2 to) {
    if (!hintHand) return;
    const Vec2 start = toScreen(from);
    hintHand->setPosition(start);
    hintHand->setOpacity(255);
    hintHand->runAction(
        RepeatForever::create(Sequence::create(MoveTo::create(1.0f, toScreen(to)), MoveTo::create(0.0f, start))));
}

// Needs the next button from the layout and the burst from finishBuild, as neither is tested for
// null. The stored number is how many buttons the map opens: level 4 stores 6, so buttons 1 to 6
// are lit.
void RoutineLevel::complete() {
    completionBurst->resetSystem();
    callAfter(2.0f, FQ_CALL(parical_Stop));
    storeInt(kKeyTotalLevel, look.totalLevelAtEnd);
    nextButton->setVisible(true);
    setEnabled(nextButton, true);
}

void RoutineLevel::parical_Stop() {
    if (completionBurst) completionBurst->stopSystem();
}

// praisePoint is a screen position, used without toScreen. The click sounds on each call, while
// the voice may be held back by its gate. Each call makes a new burst, and praiseBurst points to
// the latest.
void RoutineLevel::complate_partical(Vec2 praisePoint) {
    if (look.praiseVoice) Sound_Rendom();
    playEffect("levelButtonClick.mp3");
    praiseBurst = ParticleSystem::create("fruit.plist");
    praiseBurst->setPosition(praisePoint);
    praiseBurst->setScale(scalefactorx, scalefactory);
    addChild(praiseBurst, 1000);
}

// After one praise the voice stays silent for 5 s, until sound_True opens the gate, so quick
// successes do not talk over each other. The lip frames end on the picture they began with,
// leaving the mouth as it was.
void RoutineLevel::Sound_Rendom() {
    if (praiseGate) return;
    if (look.praiseMovesLips && boyLip) {
        boyLip->runAction(Animate::create({"dressup_lip_1.png", "dressup_lip_2.png", "dressup_lip_1.png"}, 0.3f));
    }
    praiseGate = true;
    callAfter(5.0f, FQ_CALL(sound_True));
    playPraiseVoice();
}

// The room comes first, so a touchGate it closes for this touch also stops the buttons. A touch on
// a button reaches the room as well.
void RoutineLevel::onTouchesBegan(const Touches& touches) {
    const Vec2 point = touchPoint(touches);
    if (isExitShow) return;
    touchRoom(point);
    testButtons(point);
}

void RoutineLevel::onTouchesMoved(const Touches& touches) {
    const Vec2 point = touchPoint(touches);
    if (isExitShow) return;
    moveInRoom(point);
}

// A release while isExitShow is set does not reach the room, so a room must not count on one
// release for each touch.
void RoutineLevel::onTouchesEnded(const Touches& touches) {
    const Vec2 point = touchPoint(touches);
    if (isExitShow) return;
    releaseInRoom(point);
}

// leaveMode is set before the press because next_view, its callback, reads it. The reload button
// works throughout the level; the next button also has to be enabled.
void RoutineLevel::testButtons(Vec2 point) {
    auto press = [this](Sprite* button, int mode) {
        leaveMode = mode;
        leaving = true;
        pressButton(button, "button_more.mp3", FQ_CALL(next_view));
    };
    if (reloadButton && reloadButton->getBoundingBox().containsPoint(point) && !touchGate) press(reloadButton, 0);
    if (nextButton && nextButton->getBoundingBox().containsPoint(point) && !touchGate && isEnabled(nextButton)) {
        press(nextButton, 1);
        LoadingScreen::readAhead();  // in the press's 0.3 s
    }
}

// A restart leaves whichLevel alone. Going on raises it, say from 3 to 4, and lays the loading
// screen over this scene, which keeps running; isExitShow therefore shuts off its touches. At z
// 1500 the loading screen covers the settings panel and the bursts at 1000.
void RoutineLevel::next_view() {
    if (leaveMode == 0) {
        Director::getInstance()->replaceScene(restartScene());
        return;
    }
    whichLevel = whichLevel + 1;
    addChild(LoadingScreen::create(), 1500);
    isExitShow = true;
}

// Opens the exit view instead of leaving at once, at z 2000, above even the loading screen.
void RoutineLevel::onBackKey() {
    ExitPopoupView::showOver(this, 2000);
}

}  // namespace felquist
