#include "game/routine/MRN_level_2.h"

#include "engine/action/Animation.h"
#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/audio/SoundEngine.h"

namespace felquist {

using namespace fq;

namespace {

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
// The paste squeezed onto the brush head: the tube starts at one end and slides along it.
constexpr Vec2 kPasteSqueezeFrom{100, 332};
constexpr Vec2 kPasteSqueezeTo{142, 332};
// The glass at the boy's mouth while he drinks.
constexpr Vec2 kGlassAtMouth{541, 281};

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
constexpr LayoutRow<L> MRN_level_2::kLayout[] = {
    {.file = "main_screen_ipad.png", .z = -1, .fit = Fit::Background},
    {.file = "level_2_bg.png", .fit = Fit::Background},
    {.file = "boy.png", .at = {540, 305}, .slot = &L::boy},
    {.file = "face_1.png",
     .at = {117, 403},
     .slot = &L::leftSplash,
     .fit = Fit::Raw,
     .parent = &L::boy,
     .visible = false},
    {.file = "face_2.png",
     .at = {288, 409},
     .slot = &L::rightSplash,
     .fit = Fit::Raw,
     .parent = &L::boy,
     .visible = false},
    {.file = "level_2_penal.png", .at = {485, 103}},
    {.file = "brush.png", .at = {214, 167}, .slot = &L::brushOnPanel, .opacity = kDisabledOpacity},
    {.file = "crem.png",
     .at = {3, 29},
     .k = 0,
     .slot = &L::pasteOnBrush,
     .fit = Fit::Raw,
     .parent = &L::brushOnPanel,
     .anchor = {0.0f, 0.0f}},
    {.file = "wash basin.png", .at = {452, 144}},
    {.file = "past-2.png", .at = {876, 211}, .slot = &L::pasteOnPanel},
    {.file = "clean_tool_bubble_1.png", .at = {530, 341}, .slot = {&L::bubbles, 0}, .opacity = 0},
    {.file = "clean_tool_bubble_1.png", .at = {543, 340}, .slot = {&L::bubbles, 1}, .opacity = 0},
    {.file = "clean_tool_bubble_1.png", .at = {557, 341}, .slot = {&L::bubbles, 2}, .opacity = 0},
    {.file = "clean_tool_bubble_1.png", .at = {575, 343}, .slot = {&L::bubbles, 3}, .opacity = 0},
    {.file = "clean_tool_bubble_1.png", .at = {509, 348}, .slot = {&L::bubbles, 4}, .opacity = 0},
    {.file = "brush_1.png", .at = {11452, 11144}, .slot = &L::brushInHand},
    {.file = "past-1.png", .at = {11452, 11144}, .slot = &L::pasteInHand},
    {.file = "glassDrinking_1.png", .at = {1510, 193}, .slot = &L::glass},
    {.piece = HintHandPiece},
    {.file = "arrow.png", .at = {69, 147}, .k = 0.5f, .z = -1, .slot = &L::targetBox},
    {.file = "arrow.png", .at = {69, 147}, .k = 0.5f, .z = -1, .slot = &L::probe},
    {.file = "water-throw.png", .at = {558, 320}, .k = 0, .slot = &L::water},
    {.file = "towel_icon.png", .at = {244, 538}, .z = 11, .slot = &L::towelIcon, .opacity = kDisabledOpacity},
    {.file = "towel_use.png", .at = {11558, 11320}, .z = 11, .slot = &L::towelInHand},
    {.piece = NextButtonPiece},
    {.piece = ReloadButtonPiece},
};

MRN_level_2::MRN_level_2() : ScreenClass(routineLook(2)) {}

bool MRN_level_2::init() {
    if (!buildFrame()) return false;

    addLayout<MRN_level_2>(this, kLayout);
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
    drag.finish();
    setEnabled(brushOnPanel, true);
    pasteOnPanel->setOpacity(0);  // gone for good
    pasteInHand->setPosition(toScreen(kPasteSqueezeFrom));
    pasteInHand->runAction(Sequence::create(MoveTo::create(3.0f, toScreen(kPasteSqueezeTo)), DelayTime::create(0.5f),
                                            MoveTo::create(0.0f, toScreen({kFlyAwayX, 332}))));
    pasteOnBrush->runAction(ScaleTo::create(3.0f, 1.0f));
    callAfter(4.2f, FQ_CALL(hand_indigation));
    callAfter(3.5f, FQ_CALL(complate_partical));
    reopenTouchGate(3.5f);
}

void MRN_level_2::playToolSound(const char* file) {
    if (soundGate) return;
    soundGate = true;
    stopAllEffects();
    playEffect(file);
    callAfter(0.5f, FQ_CALL(sound_Stop));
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

    drag.finish();
    stopAllEffects();
    boyLip->setTexture("lip_1.png");
    brushOnPanel->setOpacity(0);  // already hidden; now it cannot be taken again
    brushInHand->runAction(MoveTo::create(0.3f, toScreen({kFlyAwayX, 332})));
    callAfter(1.0f, FQ_CALL(hand_indigation));
    callAfter(0.1f, FQ_CALL(complate_partical));
    reopenTouchGate(1.0f);
    glass->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.5f, toScreen(kGlassHome))));
}

void MRN_level_2::dragGlass() {
    if (!drag.probeMeets(bubbles[kMouthBubble])) return;
    glass->setPosition(toScreen(kGlassAtMouth));
    drag.finish();
    glassDrunk = true;
    glass->runAction(Sequence::create(
        Animate::create({"glassDrinking_1.png", "glassDrinking_2.png", "glassDrinking_3.png", "glassDrinking_4.png",
                         "glassDrinking_5.png", "glassDrinking_6.png", "glassDrinking_7.png"},
                        0.3f),
        MoveTo::create(0.3f, toScreen({kFlyAwayX, 281}))));
    callAfter(1.0f, FQ_CALL(complate_partical));
    reopenTouchGate(1.5f);
    callAfter(2.0f, FQ_CALL(face_animation));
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
    reopenTouchGate(1.5f);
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
    reopenTouchGate(0.5f);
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
    callAfter(6.7f, FQ_CALL(render_tex));
    callAfter(6.7f, FQ_CALL(hand_indigation));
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
