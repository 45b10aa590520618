#include "game/lunchbox/PKD_DoneScreen.h"

#include <string>

#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "game/lunchbox/LunchBox.h"
#include "game/shell/ExitPopoupView.h"
#include "game/shell/GameState.h"
#include "game/shell/LoadingScreen.h"

namespace felquist {

using namespace fq;

namespace {

// The box stands this much lower than in the play area.
constexpr float kBoxDrop = 80.0f;
constexpr int kTotalLevelAfterLunchBox = 5;

}  // namespace

using D = PKD_DoneScreen;

constexpr LayoutRow<D> D::kBackground[] = {
    {.file = "bg_share.png", .z = 0, .slot = &D::background, .fit = Fit::Background},
};

// The confetti falls between the background and the handkerchief.
constexpr LayoutRow<D> D::kHandkerchief[] = {
    {.file = "handkerchief1.png",
     .at = {230, 240},
     .z = 1,
     .slot = &D::handkerchief,
     .fit = Fit::Stretch,
     .rotation = 70.0f},
};

constexpr LayoutRow<D> D::kButtons[] = {
    {.file = "btn_level_new.png", .at = {70, 720}, .z = 2, .slot = &D::levelButton},
    {.file = "btn_next_new.png", .at = {900, 720}, .slot = &D::nextButton},
};

namespace {

constexpr const char* kPicturesAhead[] = {"bg_share.png", "handkerchief1.png", "btn_level_new.png", "btn_next_new.png"};
constexpr const char* kParticleFilesAhead[] = {"fallingConfeti.plist"};

}  // namespace

std::span<const char* const> PKD_DoneScreen::picturesAhead() {
    return kPicturesAhead;
}

std::span<const char* const> PKD_DoneScreen::particleFilesAhead() {
    return kParticleFilesAhead;
}

bool PKD_DoneScreen::init() {
    if (!Layer::init()) return false;
    addScreenOverlay();
    storeBool(kKeyRectAds, false);
    storeInt(kKeyTotalLevel, kTotalLevelAfterLunchBox);
    computeLayoutScale();
    // Not behind the effects switch of the play area: this screen always sounds.
    playEffect("perfect.mp3");

    addLayout<D>(this, kBackground);
    confetti = ParticleSystem::create("fallingConfeti.plist");
    confetti->setPosition(winSize.width / 2.0f, winSize.height);
    confetti->setScale(scalefactorx, scalefactory);
    confetti->setDuration(-1.0f);
    addChild(confetti, 1);
    addLayout<D>(this, kHandkerchief);
    setUpLunchBox();
    addLayout<D>(this, kButtons);
    registerListeners();
    return true;
}

void PKD_DoneScreen::setUpLunchBox() {
    for (const PartLook& look : kLunchBoxParts) {
        const int value = *look.global;
        if (value == 0) continue;  // parts not chosen are not drawn at all
        const std::string picture = partPicture(look, value);
        addRow({.file = picture.c_str(),
                .at = {look.at.x, look.at.y - kBoxDrop},
                .z = look.z,
                .fit = Fit::Stretch,
                .rotation = look.rotation},
               this);
    }
}

void PKD_DoneScreen::onTouchesBegan(const Touches& touches) {
    touchAt = touchPoint(touches);
    // Once next is pressed the screen is on its way out: a second next would advance
    // `whichLevel` twice, and a popup opened in the 0.5 s before the loading screen
    // would lie under it.
    if (isExitShow || leaving) return;
    if (nextButton->getBoundingBox().containsPoint(touchAt) && nextButton->getOpacity() == 255) {
        leaving = true;
        playEffect("previous_page.mp3");
        pulseButton(nextButton, scalefactor);
        callAfter(0.5f, FQ_CALL(goToPlayArea));
        LoadingScreen::readAhead();
    } else if (levelButton->getBoundingBox().containsPoint(touchAt)) {
        playEffect("click.mp3");
        pulseButton(levelButton, scalefactor);
        ExitPopoupView::showOver(this, 199);
    }
}

void PKD_DoneScreen::goToPlayArea() {
    whichLevel = whichLevel + 1;
    addChild(LoadingScreen::create(), 1500);
    isExitShow = true;
}

void PKD_DoneScreen::onBackKey() {
    ExitPopoupView::showOver(this, 2000);
}

}  // namespace felquist
