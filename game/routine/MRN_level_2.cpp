#include "game/routine/MRN_level_2.h"

#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/action/Special.h"
#include "engine/audio/SoundEngine.h"
#include "game/shell/GameState.h"

namespace felquist {

using namespace fq;

namespace {

constexpr RoutineLevelLook kLook{
    .gateCallback = "touch_true",
    .nextButtonImage = "arrow.png",
    .nextButtonZ = 15,
    .reloadButtonZ = 15,
    .totalLevelAtEnd = 3,
    .praiseVoice = false,
    .praiseMovesLips = false,
    .hintZ = 20,
};

constexpr BoyFace kBoyFace{"eye_Close_3.png", {197, 487}, {"eye_Close_1.png", "eye_Close_2.png", "eye_Close_3.png"},
                           "lip_1.png",       {196, 397}, true};

constexpr Vec2 kBubbleAt[5] = {{530, 341}, {543, 340}, {557, 341}, {575, 343}, {509, 348}};
constexpr int kMouthBubble = 2;  // bubble 3: where the glass and the praise aim
constexpr int kFullBubbleTag = 10;

// Where the probe sits relative to the finger for each tool (design points).
constexpr Vec2 kPasteProbeOffset{-50, -160};
constexpr Vec2 kBrushProbeOffset{-160, 0};
constexpr Vec2 kGlassProbeOffset{0, 60};
constexpr float kGlassProbeScale = 0.3f;

constexpr Vec2 kParkedAt{2000, 30000};
constexpr Vec2 kGlassHome{810, 193};
constexpr float kGlassFlyAwayX = 1500;

// The hint of each step: the hand moves from `from` to `to`; step 4 shows nothing.
struct Hint {
    Vec2 from, to;
};
constexpr Hint kHints[4] = {{{868, 248}, {104, 118}},   // the paste to the brush head
                            {{115, 102}, {578, 307}},   // the brush to the mouth
                            {{842, 143}, {580, 305}},   // the glass to the mouth
                            {{276, 500}, {595, 327}}};  // the towel to the face

}  // namespace

// Rows of equal z draw in the order they are added. The target box and the probe
// are hit boxes only, behind the background.
const LayoutRow<MRN_level_2> MRN_level_2::kLayout[] = {
    {RowKind::Background, "main_screen_ipad.png", 0, 0, 1, -1, nullptr},
    {RowKind::Background, "level_2_bg.png", 0, 0, 1, 1, nullptr},
    {RowKind::Sprite, "boy.png", 540, 305, 1, 1, &MRN_level_2::boy},
    {RowKind::Sprite, "level_2_penal.png", 485, 103, 1, 1, nullptr},
    {RowKind::Sprite, "brush.png", 214, 167, 1, 1, &MRN_level_2::brushOnPanel},
    {RowKind::Sprite, "wash basin.png", 452, 144, 1, 1, nullptr},
    {RowKind::Sprite, "past-2.png", 876, 211, 1, 1, &MRN_level_2::pasteOnPanel},
};
const LayoutRow<MRN_level_2> MRN_level_2::kLayoutAfterBubbles[] = {
    {RowKind::Sprite, "brush_1.png", 11452, 11144, 1, 1, &MRN_level_2::brushInHand},
    {RowKind::Sprite, "past-1.png", 11452, 11144, 1, 1, &MRN_level_2::pasteInHand},
    {RowKind::Sprite, "glassDrinking_1.png", 1510, 193, 1, 1, &MRN_level_2::glass},
    {RowKind::HintHand, nullptr, 0, 0, 0, 0, nullptr},
    {RowKind::Sprite, "arrow.png", 69, 147, 0.5f, -1, &MRN_level_2::targetBox},
    {RowKind::Sprite, "arrow.png", 69, 147, 0.5f, -1, &MRN_level_2::probe},
    {RowKind::Sprite, "water-throw.png", 558, 320, 0, 1, &MRN_level_2::water},
    {RowKind::Sprite, "towel_icon.png", 244, 538, 1, 11, &MRN_level_2::towelIcon},
    {RowKind::Sprite, "towel_use.png", 11558, 11320, 1, 11, &MRN_level_2::towelInHand},
    {RowKind::NextButton, nullptr, 0, 0, 0, 0, nullptr},
    {RowKind::ReloadButton, nullptr, 0, 0, 0, 0, nullptr},
};

MRN_level_2::MRN_level_2() : RoutineLevel(kLook) {}

bool MRN_level_2::init() {
    if (!buildFrame()) return false;

    addLayout<MRN_level_2>(this, kLayout);
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        bubbles[i] = addSprite("clean_tool_bubble_1.png", kBubbleAt[i].x, kBubbleAt[i].y);
        bubbles[i]->setOpacity(0);
    }
    addLayout<MRN_level_2>(this, kLayoutAfterBubbles);

    addBoyFace(boy, kBoyFace);
    leftSplash = Sprite::create("face_1.png");
    leftSplash->setPosition(117, 403);
    leftSplash->setVisible(false);
    boy->addChild(leftSplash, 1);
    rightSplash = Sprite::create("face_2.png");
    rightSplash->setPosition(288, 409);
    rightSplash->setVisible(false);
    boy->addChild(rightSplash, 1);

    brushOnPanel->setOpacity(254);
    pasteOnBrush = Sprite::create("crem.png");
    pasteOnBrush->setAnchorPoint({0.0f, 0.0f});
    pasteOnBrush->setPosition(3, 29);
    pasteOnBrush->setScale(0.0f);
    brushOnPanel->addChild(pasteOnBrush, 1);
    towelIcon->setOpacity(254);

    addCompletionBurst();
    scheduleOnce([this](float) { hand_indigation(); }, 2.0f, "hand_indigation");
    scheduleOnce([this](float) { first_Sound(); }, 1.0f, "first_Sound");
    registerListeners();
    return true;
}

void MRN_level_2::first_Sound() { playEffect("Help him to fresh up !.mp3"); }

void MRN_level_2::touchRoom(Vec2 p) {
    // A tool is taken only when it is enabled (the glass, which has no disabled
    // look, only once it has flown in); the first one hit wins.
    auto takes = [&](Sprite* tool, bool needsEnabled) {
        return tool->getBoundingBox().containsPoint(p) && !touchGate && (!needsEnabled || tool->getOpacity() == 255);
    };
    int tool = 0;
    if (takes(pasteOnPanel, true)) {
        tool = 1;
    } else if (takes(brushOnPanel, true)) {
        tool = 2;
    } else if (takes(glass, false)) {
        tool = 3;
    } else if (takes(towelIcon, true)) {
        tool = 4;
    }
    if (tool == 0) return;
    hideHint();
    hintStep = tool;
    touchGate = true;  // reopened when the drag ends or succeeds
    drag = tool;
}

void MRN_level_2::onTouchesMoved(const Touches& touches) {
    const Vec2 point = touchPoint(touches);
    if (isExitShow) return;
    switch (drag) {
        case 1: dragPaste(point); break;
        case 2: dragBrush(point); break;
        case 3: dragGlass(point); break;
        case 4: dragTowel(point); break;
        default: break;
    }
}

// The probe stands for the working end of the tool, at a fixed offset from the finger.
static void putProbe(Sprite* probe, Vec2 finger, Vec2 offset, float sx, float sy) {
    probe->setPosition(finger.x + offset.x * sx, finger.y + offset.y * sy);
}

static bool meets(const Sprite* a, const Sprite* b) { return a->getBoundingBox().intersectsRect(b->getBoundingBox()); }

void MRN_level_2::dragPaste(Vec2 point) {
    const float sx = scalefactorx, sy = scalefactory;
    putProbe(probe, point, kPasteProbeOffset, sx, sy);
    pasteOnPanel->setVisible(false);
    pasteInHand->setPosition(point);
    if (!meets(probe, targetBox)) return;

    drag = 0;
    brushOnPanel->setOpacity(255);
    pasteOnPanel->setOpacity(0);  // gone for good
    pasteInHand->setPosition(100 * sx, 332 * sy);
    pasteInHand->runAction(Sequence::create(MoveTo::create(3.0f, {142 * sx, 332 * sy}), DelayTime::create(0.5f),
                                            MoveTo::create(0.0f, {1500 * sx, 332 * sy})));
    pasteOnBrush->runAction(ScaleTo::create(3.0f, 1.0f));
    scheduleOnce([this](float) { hand_indigation(); }, 4.2f, "hand_indigation");
    scheduleOnce([this](float) { complate_partical(); }, 3.5f, "complate_partical");
    scheduleOnce([this](float) { touch_true(); }, 3.5f, "touch_true");
}

void MRN_level_2::playToolSound(const char* file) {
    if (soundGate) return;
    soundGate = true;
    SoundEngine::shared().stopAllEffects();
    playEffect(file);
    scheduleOnce([this](float) { sound_Stop(); }, 0.5f, "sound_Stop");
}

void MRN_level_2::dragBrush(Vec2 point) {
    const float sx = scalefactorx, sy = scalefactory;
    putProbe(probe, point, kBrushProbeOffset, sx, sy);
    brushOnPanel->setVisible(false);
    brushInHand->setPosition(point);
    // Every bubble under the probe fills at once; a full one is left alone.
    for (Sprite* bubble : bubbles) {
        if (!meets(probe, bubble) || bubble->getTag() == kFullBubbleTag) continue;
        playToolSound("brushing-teeth.mp3");
        boyLip->setTexture("lip_2.png");
        if (bubble->getOpacity() < 250) {
            bubble->setOpacity(bubble->getOpacity() + 5);
        } else {
            bubble->setTag(kFullBubbleTag);
            bubble->setOpacity(255);
            ++fullBubbleCount;
        }
    }
    if (fullBubbleCount != 5) return;

    drag = 0;
    SoundEngine::shared().stopAllEffects();
    boyLip->setTexture("lip_1.png");
    brushOnPanel->setOpacity(0);  // already hidden; now it cannot be taken again
    brushInHand->runAction(MoveTo::create(0.3f, {1500 * sx, 332 * sy}));
    scheduleOnce([this](float) { hand_indigation(); }, 1.0f, "hand_indigation");
    scheduleOnce([this](float) { complate_partical(); }, 0.1f, "complate_partical");
    scheduleOnce([this](float) { touch_true(); }, 1.0f, "touch_true");
    glass->runAction(
        Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.5f, {kGlassHome.x * sx, kGlassHome.y * sy})));
}

void MRN_level_2::dragGlass(Vec2 point) {
    const float sx = scalefactorx, sy = scalefactory;
    probe->setScale(scalefactor * kGlassProbeScale);  // kept from now on, also for the towel
    putProbe(probe, point, kGlassProbeOffset, sx, sy);
    glass->setPosition(point);
    if (!meets(probe, bubbles[kMouthBubble])) return;

    glass->setPosition(541 * sx, 281 * sy);
    drag = 0;
    glass->runAction(Sequence::create(
        Animate::create({"glassDrinking_1.png", "glassDrinking_2.png", "glassDrinking_3.png", "glassDrinking_4.png",
                         "glassDrinking_5.png", "glassDrinking_6.png", "glassDrinking_7.png"},
                        0.3f),
        MoveTo::create(0.3f, {kGlassFlyAwayX * sx, 281 * sy})));
    scheduleOnce([this](float) { complate_partical(); }, 1.0f, "complate_partical");
    scheduleOnce([this](float) { touch_true(); }, 1.5f, "touch_true");
    scheduleOnce([this](float) { face_animation(); }, 2.0f, "face_animation");
}

void MRN_level_2::dragTowel(Vec2 point) {
    probe->setPosition(point);
    towelIcon->setVisible(false);
    towelInHand->setPosition(point);
    if (meets(probe, water)) {
        playToolSound("cloth-rub.mp3");
        if (water->getOpacity() > 4) water->setOpacity(water->getOpacity() - 5);
    }
    if (water->getOpacity() < 6) finish();
}

void MRN_level_2::finish() {
    drag = 0;
    SoundEngine::shared().stopAllEffects();
    water->setScale(0.0f);
    water->setOpacity(0);
    complete();  // stores the progress, fires the completion burst, shows the next button
    complate_partical();
    towelIcon->setVisible(true);
    towelInHand->setPosition(kParkedAt.x * scalefactorx, kParkedAt.y * scalefactory);
    scheduleOnce([this](float) { touch_true(); }, 1.5f, "touch_true");
    for (Sprite* tool : {pasteOnPanel, glass, brushOnPanel, towelIcon}) tool->setOpacity(254);
}

void MRN_level_2::onTouchesEnded(const Touches& touches) {
    touchPoint(touches);
    if (isExitShow || drag == 0) return;
    const float sx = scalefactorx, sy = scalefactory;
    const Vec2 parked{kParkedAt.x * sx, kParkedAt.y * sy};
    switch (drag) {
        case 1:
            pasteOnPanel->setVisible(true);
            pasteInHand->setPosition(parked);
            break;
        case 2:
            brushOnPanel->setVisible(true);
            SoundEngine::shared().stopAllEffects();
            boyLip->setTexture("lip_1.png");
            brushInHand->setPosition(parked);
            break;
        case 3:
            glass->runAction(MoveTo::create(0.3f, {kGlassHome.x * sx, kGlassHome.y * sy}));
            break;
        case 4:
            SoundEngine::shared().stopAllEffects();
            towelIcon->setVisible(true);
            towelInHand->setPosition(parked);
            break;
        default:
            break;
    }
    drag = 0;
    scheduleOnce([this](float) { touch_true(); }, 0.5f, "touch_true");
}

void MRN_level_2::face_animation() {
    auto blinkSplash = [](bool shownFirst) {
        auto first = shownFirst ? FiniteActionPtr(Show::create()) : FiniteActionPtr(Hide::create());
        auto second = shownFirst ? FiniteActionPtr(Hide::create()) : FiniteActionPtr(Show::create());
        return Sequence::create(
            Repeat::create(Sequence::create(first, DelayTime::create(0.3f), second, DelayTime::create(0.3f)), 10),
            Show::create(), DelayTime::create(0.2f), Hide::create());
    };
    // The two splashes alternate: one shows while the other is hidden.
    leftSplash->runAction(blinkSplash(true));
    rightSplash->runAction(blinkSplash(false));
    for (Sprite* bubble : bubbles) bubble->runAction(FadeTo::create(6.0f, 0));
    water->runAction(Sequence::create(DelayTime::create(6.2f), ScaleTo::create(0.5f, scalefactor),
                                      DelayTime::create(0.3f), Show::create(), FadeIn::create(0.1f)));
    scheduleOnce([this](float) { render_tex(); }, 6.7f, "render_tex");
    scheduleOnce([this](float) { hand_indigation(); }, 6.7f, "hand_indigation");
}

void MRN_level_2::render_tex() { towelIcon->setOpacity(255); }

void MRN_level_2::complate_partical() {
    Vec2 at = water->getPosition();
    if (hintStep == 1) {
        at = targetBox->getPosition();
    } else if (hintStep == 2 || hintStep == 3) {
        at = bubbles[kMouthBubble]->getPosition();
    }
    RoutineLevel::complate_partical(at);
}

void MRN_level_2::hand_indigation() {
    if (hintStep < 0 || hintStep >= 4) return;
    const Hint& hint = kHints[hintStep];
    moveHint(hint.from, hint.to);
}

}  // namespace felquist
