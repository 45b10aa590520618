/*
 * Fills the wait between two activities and then starts the next one. init() builds the picture,
 * starts looping actions for the spinner and dots, and sets a six-second timer that ends in
 * levelRedirect(). Meanwhile the next activity's files are read ahead. The process-wide whichLevel
 * picks both what is read and what is started.
 */
#include "game/shell/LoadingScreen.h"

#include "engine/action/Animation.h"
#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/director/Preload.h"
#include "game/shell/GameState.h"
#include "game/shell/HostCalls.h"
#include "game/shell/Routes.h"

namespace felquist {

using namespace fq;

// Everything at z 0, raised 450 window units and the dots and caption moved 15
// to the left after scaling; the dots start at scale 0.
using T = LoadingScreen;
// Shifts are not scaled with the window. The spinner's y is 660 - 450 = 210 in a 1024x768 window,
// but 1320 - 450 = 870 in one twice that size.
constexpr LayoutRow<T> LoadingScreen::kLayout[] = {
    {.file = "loading_LandScape_background.png", .z = 0, .slot = &T::background, .fit = Fit::Background},
    {.file = "LoadingAnim1.png",
     .at = {512, 660},
     .k = 0.7f,
     .z = 0,
     .slot = &T::spinner,
     .fit = Fit::Stretch,
     .shift = {0, -450}},
    {.file = "Loading_loading.png",
     .at = {524, 585},
     .z = 0,
     .slot = &T::caption,
     .fit = Fit::Stretch,
     .shift = {-15, -450}},
    {.file = "Loading_dot_animation.png",
     .at = {597, 575},
     .k = 0,
     .z = 0,
     .slot = {&T::dots, 0},
     .fit = Fit::Stretch,
     .shift = {-15, -450}},
    {.file = "Loading_dot_animation.png",
     .at = {607, 575},
     .k = 0,
     .z = 0,
     .slot = {&T::dots, 1},
     .fit = Fit::Stretch,
     .shift = {-15, -450}},
    {.file = "Loading_dot_animation.png",
     .at = {617, 575},
     .k = 0,
     .z = 0,
     .slot = {&T::dots, 2},
     .fit = Fit::Stretch,
     .shift = {-15, -450}},
    {.file = "LoadingScreen_ProgressBack.png",
     .at = {512, 531},
     .z = 0,
     .slot = &T::progressBack,
     .fit = Fit::Stretch,
     .shift = {0, -450}},
};

namespace {

// What init() loads (ActivityFiles checks it).
constexpr const char* kPictures[] = {"loading_LandScape_background.png",
                                     "LoadingAnim1.png",
                                     "LoadingAnim2.png",
                                     "LoadingAnim3.png",
                                     "Loading_loading.png",
                                     "Loading_dot_animation.png",
                                     "LoadingScreen_ProgressBack.png",
                                     "LoadingScreen_ProgressFront.png"};

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run. Besides the
// layout's files it names the later spinner frames and the bar's front, which init() loads itself.
std::span<const char* const> LoadingScreen::pictures() {
    return kPictures;
}

void LoadingScreen::readAhead() {
    Preload::shared().start(kPictures, {});
}

bool LoadingScreen::init() {
    if (!Layer::init()) return false;
    // The scales must exist before addLayout() and toScreen() use them.
    computeLayoutScale();
    registerListeners();  // its back key does nothing
    storeBool(kKeyRectAds, true);
    host::cacheInterstitial();

    addLayout<LoadingScreen>(this, kLayout);
    progressBar = ProgressBar::create("LoadingScreen_ProgressFront.png");
    // With anchor x at 1 the given point fixes the bar's right edge. The position is in
    // progressBack's space, and addLayout() must have filled that slot before the bar can be added
    // to it.
    progressBar->setAnchorPoint({1.0f, 0.0f});
    progressBar->setPosition(toScreen({500, 1}));
    progressBar->setPercentage(0.0f);
    progressBack->addChild(progressBar, 3);

    // The half turn is undone by a rotation of zero length, so each round starts upright.
    spinner->runAction(RepeatForever::create(
        Sequence::create(Animate::create({"LoadingAnim1.png", "LoadingAnim2.png", "LoadingAnim3.png"}, 0.5f),
                         RotateBy::create(0.5f, 180.0f), RotateTo::create(0.0f, 0.0f))));
    // Dots appear after 1, 2 and 3 seconds, but each round lasts wait + 0.1 + (4 - wait) = 4.1
    // seconds. All three therefore reach dotAction() together and stay in step when the loop
    // repeats.
    for (std::size_t k = 0; k < dots.size(); ++k) {
        const float wait = static_cast<float>(k + 1);
        dots[k]->runAction(RepeatForever::create(Sequence::create(DelayTime::create(wait), ScaleTo::create(0.1f, 1.0f),
                                                                  DelayTime::create(4.0f - wait),
                                                                  CallFunc::create([this] { dotAction(); }))));
    }
    progressBar->runAction(ProgressFromTo::create(6.0f, 0.0f, 100.0f));
    // The delay equals the bar's six-second fill, so change both together. whichLevel is read
    // again when the timer fires, so it should keep its value until then or the files read ahead
    // belong to another activity.
    callAfter(6.0f, FQ_CALL(levelRedirect));
    // The wait does the next activity's reading, so its first frame has none to do.
    if (const Activity* next = findActivity(whichLevel)) Preload::shared().start(next->pictures, next->particleFiles);
    return true;
}

// Each dot's loop calls this, so it runs three times at the end of a round. The repeats are
// harmless because every call shrinks to the same scale, 0, well before the first dot grows again
// a second later.
void LoadingScreen::dotAction() {
    for (Sprite* dot : dots) dot->runAction(ScaleTo::create(0.1f, 0.0f));
}

// The flag outlives this screen, and screens ignore taps while it is set, so it is cleared before
// the next scene is created.
void LoadingScreen::levelRedirect() {
    isExitShow = false;
    startActivity(whichLevel);
}

}  // namespace felquist
