#include "game/shell/LoadingScreen.h"

#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "engine/action/Special.h"
#include "engine/action/Instant.h"
#include "game/shell/GameState.h"
#include "game/shell/HostCalls.h"
#include "game/Activities.h"

namespace felquist {

using namespace fq;

namespace {
constexpr float kDotX[3] = {597, 607, 617};
}

bool LoadingScreen::init() {
    if (!Layer::init()) return false;
    computeLayoutScale();
    registerListeners();  // its back key does nothing
    storeBool(kKeyRectAds, true);
    host::cacheInterstitial();

    const float sx = scalefactorx, sy = scalefactory;
    const float W = winSize.width;
    // 15 and 450 are plain points, not scaled.
    auto place = [&](const char* file, Vec2 at, float scaleX, float scaleY) {
        Sprite* sprite = Sprite::create(file);
        sprite->setPosition(at);
        sprite->setScale(scaleX, scaleY);
        addChild(sprite, 0);
        return sprite;
    };
    background = place("loading_LandScape_background.png", {W / 2, winSize.height / 2}, sx, sy);
    spinner = place("LoadingAnim1.png", {W / 2, 660 * sy - 450}, 0.7f * sx, 0.7f * sy);
    caption = place("Loading_loading.png", {524 * sx - 15, 585 * sy - 450}, sx, sy);
    for (std::size_t k = 0; k < dots.size(); ++k) {
        dotPositions[k] = {kDotX[k] * sx - 15, 575 * sy - 450};
        dots[k] = place("Loading_dot_animation.png", dotPositions[k], 0.0f, 0.0f);
    }
    progressBack = place("LoadingScreen_ProgressBack.png", {W / 2, 531 * sy - 450}, sx, sy);
    progressBar = ProgressBar::create("LoadingScreen_ProgressFront.png");
    progressBar->setAnchorPoint({1.0f, 0.0f});
    progressBar->setPosition(500 * sx, sy);
    progressBar->setPercentage(0.0f);
    progressBack->addChild(progressBar, 3);

    spinner->runAction(RepeatForever::create(
        Sequence::create(Animate::create({"LoadingAnim1.png", "LoadingAnim2.png", "LoadingAnim3.png"}, 0.5f),
                         RotateBy::create(0.5f, 180.0f), RotateTo::create(0.0f, 0.0f))));
    for (std::size_t k = 0; k < dots.size(); ++k) {
        const float wait = static_cast<float>(k + 1);
        dots[k]->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(wait), ScaleTo::create(0.1f, 1.0f), DelayTime::create(4.0f - wait),
                             CallFunc::create([this] { dotAction(); }))));
    }
    progressBar->runAction(ProgressFromTo::create(6.0f, 0.0f, 100.0f));
    scheduleOnce([this](float) { levelRedirect(); }, 6.0f, "levelRedirect");
    return true;
}

void LoadingScreen::dotAction() {
    for (Sprite* dot : dots) dot->runAction(ScaleTo::create(0.1f, 0.0f));
}

void LoadingScreen::levelRedirect() {
    isExitShow = false;
    startActivity(whichLevel);
}

}  // namespace felquist
