#include "game/routine/MRN_level_2.h"

#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/action/Animation.h"
#include "engine/audio/SoundEngine.h"

namespace felquist {

using namespace fq;

namespace {

constexpr int kBoyRow = 2;
constexpr int kBrushRow = 6;
constexpr int kFirstBubbleRow = 10;
constexpr int kMouthBubble = 2;  // bubble 3: where the glass aims and the praise shows
constexpr int kFullBubbleTag = 10;

// Where each tool's probe (its working end) sits from the finger, in design points.
constexpr Vec2 kPasteProbe{-50, -160};
constexpr Vec2 kBrushProbe{-160, 0};
constexpr Vec2 kGlassProbe{0, 60};
constexpr Vec2 kTowelProbe{0, 0};
constexpr float kGlassProbeScale = 0.3f;  // kept from the glass on, also for the towel

constexpr Vec2 kParked{2000, 30000};  // a tool in the hand when not in use
constexpr Vec2 kGlassHome{810, 193};
constexpr float kFlyAwayX = 1500;

// The hint of each step: the hand moves from `from` to `to`; step 4 shows nothing.
struct Hint {
    Vec2 from, to;
};
constexpr Hint kHints[4] = {{{868, 248}, {104, 118}},   // the paste to the brush head
                            {{115, 102}, {578, 307}},   // the brush to the mouth
                            {{842, 143}, {580, 305}},   // the glass to the mouth
                            {{276, 500}, {595, 327}}};  // the towel to the face

void stopAllEffects() {
    SoundEngine::shared().stopAllEffects();
}

}  // namespace

// The target box and the probe are hit boxes only, drawn behind the background.
using L = MRN_level_2;
const LayoutRow<L> MRN_level_2::kLayout[] = {
    {"main_screen_ipad.png", {}, 1, -1, nullptr, Fit::Background},
    {"level_2_bg.png", {}, 1, 1, nullptr, Fit::Background},
    {"boy.png", {540, 305}, 1, 1, &L::boy},
    {"face_1.png", {117, 403}, 1, 1, &L::leftSplash, Fit::Raw, kBoyRow, {0.5f, 0.5f}, 255, false},
    {"face_2.png", {288, 409}, 1, 1, &L::rightSplash, Fit::Raw, kBoyRow, {0.5f, 0.5f}, 255, false},
    {"level_2_penal.png", {485, 103}, 1, 1, nullptr},
    {.file = "brush.png", .at = {214, 167}, .slot = &L::brushOnPanel, .opacity = kDisabledOpacity},
    {"crem.png", {3, 29}, 0, 1, &L::pasteOnBrush, Fit::Raw, kBrushRow, {0.0f, 0.0f}},
    {"wash basin.png", {452, 144}, 1, 1, nullptr},
    {"past-2.png", {876, 211}, 1, 1, &L::pasteOnPanel},
    {.file = "clean_tool_bubble_1.png", .at = {530, 341}, .opacity = 0},
    {.file = "clean_tool_bubble_1.png", .at = {543, 340}, .opacity = 0},
    {.file = "clean_tool_bubble_1.png", .at = {557, 341}, .opacity = 0},
    {.file = "clean_tool_bubble_1.png", .at = {575, 343}, .opacity = 0},
    {.file = "clean_tool_bubble_1.png", .at = {509, 348}, .opacity = 0},
    {"brush_1.png", {11452, 11144}, 1, 1, &L::brushInHand},
    {"past-1.png", {11452, 11144}, 1, 1, &L::pasteInHand},
    {"glassDrinking_1.png", {1510, 193}, 1, 1, &L::glass},
    {.piece = HintHandPiece},
    {"arrow.png", {69, 147}, 0.5f, -1, &L::targetBox},
    {"arrow.png", {69, 147}, 0.5f, -1, &L::probe},
    {"water-throw.png", {558, 320}, 0, 1, &L::water},
    {.file = "towel_icon.png", .at = {244, 538}, .z = 11, .slot = &L::towelIcon, .opacity = kDisabledOpacity},
    {"towel_use.png", {11558, 11320}, 1, 11, &L::towelInHand},
    {.piece = NextButtonPiece},
    {.piece = ReloadButtonPiece},
};

MRN_level_2::MRN_level_2() : ScreenClass(routineLook(2)) {}

bool MRN_level_2::init() {
    if (!buildFrame()) return false;

    const std::vector<Sprite*> rows = addLayout<MRN_level_2>(this, kLayout);
    for (std::size_t i = 0; i < bubbles.size(); ++i) bubbles[i] = rows[kFirstBubbleRow + i];
    addBoyFace(boy, kBoyOnBoyPng);
    drag.setLayoutScale(scalefactorx, scalefactory);
    drag.setProbe(probe);

    finishBuild();
    return true;
}

void MRN_level_2::touchRoom(Vec2 p) {
    // The first tool hit is taken. The glass has no disabled look and is taken
    // without an opacity test; it is out of reach until it has flown in, and after
    // the drink, while it still plays its frames at the mouth and on its way out.
    auto takes = [&](Sprite* tool, bool needsEnabled) {
        return tool->getBoundingBox().containsPoint(p) && !touchGate && (!needsEnabled || isEnabled(tool));
    };
    DragDrop::Tool tool;
    if (takes(pasteOnPanel, true)) {
        tool = {Paste, pasteInHand, pasteOnPanel, {}, kPasteProbe, kParked};
    } else if (takes(brushOnPanel, true)) {
        tool = {Brush, brushInHand, brushOnPanel, {}, kBrushProbe, kParked};
    } else if (!glassDrunk && takes(glass, false)) {
        tool = {Glass, glass, nullptr, {}, kGlassProbe, kGlassHome, 0.3f};
        probe->setScale(scalefactor * kGlassProbeScale);  // and keeps it from now on
    } else if (takes(towelIcon, true)) {
        tool = {Towel, towelInHand, towelIcon, {}, kTowelProbe, kParked};
    } else {
        return;
    }
    hideHint();
    hintStep = tool.id;
    touchGate = true;  // reopened when the drag ends or succeeds
    drag.pick(tool);
}

void MRN_level_2::moveInRoom(Vec2 point) {
    if (!drag.follow(point)) return;
    switch (drag.held()) {
        case Paste:
            dragPaste();
            break;
        case Brush:
            dragBrush();
            break;
        case Glass:
            dragGlass();
            break;
        case Towel:
            dragTowel();
            break;
        default:
            break;
    }
}

void MRN_level_2::dragPaste() {
    if (!drag.probeMeets(targetBox)) return;
    const float sx = scalefactorx, sy = scalefactory;
    drag.finish();
    setEnabled(brushOnPanel, true);
    pasteOnPanel->setOpacity(0);  // gone for good
    pasteInHand->setPosition(100 * sx, 332 * sy);
    pasteInHand->runAction(Sequence::create(MoveTo::create(3.0f, {142 * sx, 332 * sy}), DelayTime::create(0.5f),
                                            MoveTo::create(0.0f, {kFlyAwayX * sx, 332 * sy})));
    pasteOnBrush->runAction(ScaleTo::create(3.0f, 1.0f));
    scheduleOnce([this](float) { hand_indigation(); }, 4.2f, "hand_indigation");
    scheduleOnce([this](float) { complate_partical(); }, 3.5f, "complate_partical");
    scheduleOnce([this](float) { touch_true(); }, 3.5f, "touch_true");
}

void MRN_level_2::playToolSound(const char* file) {
    if (soundGate) return;
    soundGate = true;
    stopAllEffects();
    playEffect(file);
    scheduleOnce([this](float) { sound_Stop(); }, 0.5f, "sound_Stop");
}

void MRN_level_2::dragBrush() {
    // Every bubble under the probe fills at once; a full one is left alone.
    for (Sprite* bubble : bubbles) {
        if (!drag.probeMeets(bubble) || bubble->getTag() == kFullBubbleTag) continue;
        playToolSound("brushing-teeth.mp3");
        boyLip->setTexture("lip_2.png");
        if (bubble->getOpacity() < 250) {
            stepOpacity(bubble, 5);
        } else {
            bubble->setTag(kFullBubbleTag);
            bubble->setOpacity(255);
            ++fullBubbleCount;
        }
    }
    if (fullBubbleCount != static_cast<int>(bubbles.size())) return;

    const float sx = scalefactorx, sy = scalefactory;
    drag.finish();
    stopAllEffects();
    boyLip->setTexture("lip_1.png");
    brushOnPanel->setOpacity(0);  // already hidden; now it cannot be taken again
    brushInHand->runAction(MoveTo::create(0.3f, {kFlyAwayX * sx, 332 * sy}));
    scheduleOnce([this](float) { hand_indigation(); }, 1.0f, "hand_indigation");
    scheduleOnce([this](float) { complate_partical(); }, 0.1f, "complate_partical");
    scheduleOnce([this](float) { touch_true(); }, 1.0f, "touch_true");
    glass->runAction(
        Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.5f, {kGlassHome.x * sx, kGlassHome.y * sy})));
}

void MRN_level_2::dragGlass() {
    if (!drag.probeMeets(bubbles[kMouthBubble])) return;
    const float sx = scalefactorx, sy = scalefactory;
    glass->setPosition(541 * sx, 281 * sy);
    drag.finish();
    glassDrunk = true;
    glass->runAction(Sequence::create(
        Animate::create({"glassDrinking_1.png", "glassDrinking_2.png", "glassDrinking_3.png", "glassDrinking_4.png",
                         "glassDrinking_5.png", "glassDrinking_6.png", "glassDrinking_7.png"},
                        0.3f),
        MoveTo::create(0.3f, {kFlyAwayX * sx, 281 * sy})));
    scheduleOnce([this](float) { complate_partical(); }, 1.0f, "complate_partical");
    scheduleOnce([this](float) { touch_true(); }, 1.5f, "touch_true");
    scheduleOnce([this](float) { face_animation(); }, 2.0f, "face_animation");
}

void MRN_level_2::dragTowel() {
    if (drag.probeMeets(water)) {
        playToolSound("cloth-rub.mp3");
        stepOpacity(water, -5);
    }
    // 50 rubs from full opacity; the test runs on every move, over the water or not.
    if (water->getOpacity() < 6) finish();
}

void MRN_level_2::finish() {
    drag.finish();
    stopAllEffects();
    water->setScale(0.0f);
    water->setOpacity(0);
    complete();  // the progress, the completion burst, the next button
    complate_partical();
    towelIcon->setVisible(true);
    drag.park(towelInHand, kParked);
    scheduleOnce([this](float) { touch_true(); }, 1.5f, "touch_true");
    for (Sprite* tool : {pasteOnPanel, glass, brushOnPanel, towelIcon}) setEnabled(tool, false);
}

void MRN_level_2::releaseInRoom(Vec2) {
    // A drag that succeeded has let go of its tool already.
    const int tool = drag.held();
    if (!drag.release()) return;
    if (tool == Brush) {
        stopAllEffects();
        boyLip->setTexture("lip_1.png");
    } else if (tool == Towel) {
        stopAllEffects();
    }
    scheduleOnce([this](float) { touch_true(); }, 0.5f, "touch_true");
}

void MRN_level_2::face_animation() {
    // The two splashes alternate: one shows while the other is hidden.
    auto splash = [](bool shownFirst) {
        FiniteActionPtr first = shownFirst ? FiniteActionPtr(Show::create()) : FiniteActionPtr(Hide::create());
        FiniteActionPtr second = shownFirst ? FiniteActionPtr(Hide::create()) : FiniteActionPtr(Show::create());
        return Sequence::create(
            Repeat::create(Sequence::create(first, DelayTime::create(0.3f), second, DelayTime::create(0.3f)), 10),
            Show::create(), DelayTime::create(0.2f), Hide::create());
    };
    leftSplash->runAction(splash(true));
    rightSplash->runAction(splash(false));
    for (Sprite* bubble : bubbles) bubble->runAction(FadeTo::create(6.0f, 0));
    water->runAction(Sequence::create(DelayTime::create(6.2f), ScaleTo::create(0.5f, scalefactor),
                                      DelayTime::create(0.3f), Show::create(), FadeIn::create(0.1f)));
    scheduleOnce([this](float) { render_tex(); }, 6.7f, "render_tex");
    scheduleOnce([this](float) { hand_indigation(); }, 6.7f, "hand_indigation");
}

void MRN_level_2::render_tex() {
    setEnabled(towelIcon, true);
}

void MRN_level_2::complate_partical() {
    Vec2 at = water->getPosition();
    if (hintStep == Paste) {
        at = targetBox->getPosition();
    } else if (hintStep == Brush || hintStep == Glass) {
        at = bubbles[kMouthBubble]->getPosition();
    }
    RoutineLevel::complate_partical(at);
}

void MRN_level_2::hand_indigation() {
    if (hintStep < 0 || hintStep >= 4) return;
    showHint(kHints[hintStep].from, kHints[hintStep].to);
}

}  // namespace felquist
