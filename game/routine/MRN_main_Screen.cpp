/*
 * Shows the title screen and keeps it moving with endless actions set up in init: the title
 * swings, the plane flies its loop and the eyes blink. The play button starts out of sight, and
 * first_effect, one second later, plays the title sound and brings it up. A touch on the button
 * runs playaera, which clears level_Complate and opens the map.
 */
#include "game/routine/MRN_main_Screen.h"

#include "engine/action/Animation.h"
#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/audio/SoundEngine.h"
#include "engine/director/Director.h"
#include "game/routine/MRN_level_Screen.h"
#include "game/shell/GameState.h"
#include "game/shell/Routes.h"

namespace felquist {

using namespace fq;

namespace {

// The plane's loop: from where it is laid out, dive to the left edge, then fly off to the
// right and start again from home.
constexpr Vec2 kPlaneHome{792, 252};
// In design units, like the other two points; toScreen scales them when the actions are built.
constexpr Vec2 kPlaneDiveTo{20, 385};
constexpr Vec2 kPlaneOffTo{1500, 331};
// Where the play button rises to from below the bottom edge.
constexpr Vec2 kPlayButtonUp{678, 202};

}  // namespace

using T = MRN_main_Screen;
// The boy, his eyes and his lips are separate sprites on the screen, not parent and children. They
// share the scale 0.7, and moving or resizing one means doing the same to the others.
constexpr LayoutRow<T> MRN_main_Screen::kLayout[] = {
    {.file = "main_bg_ipad.png", .slot = &T::background, .fit = Fit::Background},
    {.file = "main_title.png", .at = {765, 756}, .slot = &T::title, .anchor = {0.5f, 1.0f}},
    {.file = "plen.png", .at = kPlaneHome, .slot = &T::plane},
    {.file = "boy.png", .at = {366, 319}, .k = 0.7f, .slot = &T::boy},
    {.file = "eye_Close_1.png", .at = {372, 406}, .k = 0.7f, .slot = &T::eyes, .visible = false},
    {.file = "lip_1.png", .at = {372, 340}, .k = 0.7f, .slot = &T::lips},
    {.file = "main_bag.png", .at = {435, 128}, .slot = &T::bag},
    {.file = "play_btn.png", .at = {678, 0}, .slot = &T::playButton},
};

bool MRN_main_Screen::init() {
    if (!Layer::init()) return false;
    storeBool(kKeyRectAds, false);
    computeLayoutScale();
    addScreenOverlay();

    addLayout<MRN_main_Screen>(this, kLayout);
    // Must follow addLayout, which fills playButton and puts it at y 0; this place replaces that
    // one.
    playButton->setPosition(678 * scalefactorx, -202 * scalefactorx);  // below the bottom edge; the y uses sx

    // One swing takes 2 s, so a round is 2 s of rest, 6 s of swinging and 1 s back to upright: 9
    // s. Without the last step the title would rest tilted at 10 degrees. It hangs from its top
    // edge because of the anchor in the layout.
    auto swing = Sequence::create(RotateTo::create(1.0f, -10.0f), RotateTo::create(1.0f, 10.0f));
    title->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(2.0f), Repeat::create(swing, 3), RotateTo::create(1.0f, 0.0f))));

    // A round lasts 10.3 s. The angle 230 is 180 + 50, the dive's tilt after the plane has turned
    // round. The two steps of zero length put angle and place back while the plane is away;
    // without them the next dive would start from the right.
    plane->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.0f),
        Spawn::create(MoveTo::create(2.0f, toScreen(kPlaneDiveTo)), RotateTo::create(2.0f, 50.0f)),
        RotateTo::create(0.3f, 180.0f),
        Spawn::create(MoveTo::create(6.0f, toScreen(kPlaneOffTo)), RotateTo::create(6.0f, 230.0f)),
        DelayTime::create(1.0f), RotateTo::create(0.0f, 0.0f), MoveTo::create(0.0f, toScreen(kPlaneHome)))));

    // The eye sprite is seen only for the three frames, 0.3 s, and then hidden for 2 s.
    eyes->runAction(RepeatForever::create(Sequence::create(
        Show::create(), Animate::create({"eye_Close_1.png", "eye_Close_2.png", "eye_Close_3.png"}, 0.1f),
        Hide::create(), DelayTime::create(2.0f))));

    callAfter(1.0f, FQ_CALL(first_effect));
    registerListeners();
    readMapAhead();  // the play button leads there, with no loading screen between
    return true;
}

// The rise and the pulse are two actions side by side, as one changes the position and the other
// the scale, and an endless action could not be followed by another step. The button starts to
// rise 1.4 s into this call and is up at 1.9 s, which is 2.9 s after init.
void MRN_main_Screen::first_effect() {
    playEffect("title.mp3");
    playButton->runAction(Sequence::create(DelayTime::create(1.4f), MoveTo::create(0.5f, toScreen(kPlayButtonUp))));
    playButton->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, scalefactor * 0.95f), ScaleTo::create(0.5f, scalefactor))));
}

// The box is read at the moment of the touch, so the button can be pressed while it is still
// rising.
void MRN_main_Screen::onTouchesBegan(const Touches& touches) {
    const Vec2 p = touchPoint(touches);
    if (!touchGate && playButton->getBoundingBox().containsPoint(p)) {
        pressButton(playButton, "play_btn_click.mp3", FQ_CALL(playaera));
    }
}

// The flag is cleared before createScene because the map's init reads it: left true, it would
// bring the closing scene instead of level buttons that can be pressed.
void MRN_main_Screen::playaera() {
    level_Complate = false;
    Director::getInstance()->replaceScene(MRN_level_Screen::createScene());
}

void MRN_main_Screen::onBackKey() {
    SoundEngine::shared().stopAllEffects();
    unscheduleUpdate();
    unscheduleAllCallbacks();
    Director::getInstance()->end();
}

}  // namespace felquist
