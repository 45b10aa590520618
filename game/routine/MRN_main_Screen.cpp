#include "game/routine/MRN_main_Screen.h"

#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/action/Animation.h"
#include "engine/audio/SoundEngine.h"
#include "engine/director/Director.h"
#include "game/routine/MRN_level_Screen.h"
#include "game/shell/GameState.h"

namespace felquist {

using namespace fq;

using T = MRN_main_Screen;
const LayoutRow<T> MRN_main_Screen::kLayout[] = {
    {"main_bg_ipad.png", {}, 1, 1, &T::background, Fit::Background},
    {"main_title.png", {765, 756}, 1, 1, &T::title, Fit::Mean, -1, {0.5f, 1.0f}},
    {"plen.png", {792, 252}, 1, 1, &T::plane},
    {"boy.png", {366, 319}, 0.7f, 1, &T::boy},
    {"eye_Close_1.png", {372, 406}, 0.7f, 1, &T::eyes, Fit::Mean, -1, {0.5f, 0.5f}, 255, false},
    {"lip_1.png", {372, 340}, 0.7f, 1, &T::lips},
    {"main_bag.png", {435, 128}, 1, 1, &T::bag},
    {"play_btn.png", {678, 0}, 1, 1, &T::playButton},
};

bool MRN_main_Screen::init() {
    if (!Layer::init()) return false;
    storeBool(kKeyRectAds, false);
    computeLayoutScale();
    addScreenOverlay();

    const float sx = scalefactorx, sy = scalefactory;
    addLayout<MRN_main_Screen>(this, kLayout);
    playButton->setPosition(678 * sx, -202 * sx);  // below the bottom edge; the y uses sx

    auto swing = Sequence::create(RotateTo::create(1.0f, -10.0f), RotateTo::create(1.0f, 10.0f));
    title->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(2.0f), Repeat::create(swing, 3), RotateTo::create(1.0f, 0.0f))));

    plane->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.0f),
        Spawn::create(MoveTo::create(2.0f, {20 * sx, 385 * sy}), RotateTo::create(2.0f, 50.0f)),
        RotateTo::create(0.3f, 180.0f),
        Spawn::create(MoveTo::create(6.0f, {1500 * sx, 331 * sy}), RotateTo::create(6.0f, 230.0f)),
        DelayTime::create(1.0f), RotateTo::create(0.0f, 0.0f), MoveTo::create(0.0f, {792 * sx, 252 * sy}))));

    eyes->runAction(RepeatForever::create(
        Sequence::create(Show::create(), Animate::create({"eye_Close_1.png", "eye_Close_2.png", "eye_Close_3.png"}, 0.1f),
                         Hide::create(), DelayTime::create(2.0f))));

    scheduleOnce([this](float) { first_effect(); }, 1.0f, "first_effect");
    registerListeners();
    return true;
}

void MRN_main_Screen::first_effect() {
    playEffect("title.mp3");
    const float sx = scalefactorx, sy = scalefactory, s = scalefactor;
    playButton->runAction(
        Sequence::create(DelayTime::create(1.4f), MoveTo::create(0.5f, {678 * sx, 202 * sy})));
    playButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, s * 0.95f), ScaleTo::create(0.5f, s))));
}

void MRN_main_Screen::onTouchesBegan(const Touches& touches) {
    const Vec2 p = touchPoint(touches);
    if (!touchGate && playButton->getBoundingBox().containsPoint(p)) {
        pressButton(playButton, "play_btn_click.mp3", [this] { playaera(); }, "playaera");
    }
}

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
