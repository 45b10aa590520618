/*
 * Starts the game and follows the platform's lifecycle. Launch sets up the director and view, then
 * the process-wide choices and stored progress, then the music, and runs the title scene last
 * because that scene relies on all of these. The two background handlers mirror each other.
 */
#include "game/shell/FelquistApp.h"

#include <memory>

#include "engine/audio/SoundEngine.h"
#include "engine/director/Director.h"
#include "engine/store/SettingsStore.h"
#include "game/shell/GameState.h"
#include "game/shell/Routes.h"

namespace felquist {

fq::SurfaceAttributes FelquistApp::surfaceAttributes() {
    return {8, 8, 8, 8, 24, 8};
}

bool FelquistApp::launchFinished() {
    fq::Director* director = fq::Director::getInstance();
    if (!director->getView()) director->setView(std::make_unique<fq::View>("Felquist"));
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60.0f);

    selectedBoxInt = 1;
    selectedCoverInt = 1;
    selectedSpoonFork = selectedBottleInt = selectedFruitInt = 0;
    selectedBurgerInt = selectedCookieInt = selectedStickerInt = 0;

    fq::SettingsStore& store = fq::SettingsStore::shared();
    // The host may fill the store with keys of its own; ours must still fit.
    store.reserveKeys({kKeyFirstLaunchDone, kKeyTotalLevel, kKeyRectAds});
    // Level 1 is flushed before the flag is set, so a launch cut off between the two flushes finds
    // the flag still false and writes the level again. The reverse order could leave the flag set
    // with no level stored.
    if (!store.getBool(kKeyFirstLaunchDone)) {
        store.setInt(kKeyTotalLevel, 1);
        store.flush();
        store.setBool(kKeyFirstLaunchDone, true);
        store.flush();
    }

    fq::SoundEngine& sound = fq::SoundEngine::shared();
    sound.playBackgroundMusic("bg_music.mp3", true);
    sound.setBackgroundMusicVolume(0.5f);
    sound.setEffectsVolume(1.0f);

    // The design size must be in place before the title scene is created, since screens derive
    // their scales from the window size.
    director->getView()->setDesignResolutionSize(kDesignSize.width, kDesignSize.height, fq::View::Policy::ExactFit);
    director->runWithScene(createTitleScene());
    return true;
}

void FelquistApp::enteredBackground() {
    fq::Director::getInstance()->stopAnimation();
    fq::SoundEngine::shared().pauseBackgroundMusic();
    fq::SoundEngine::shared().pauseAllEffects();
}

void FelquistApp::willEnterForeground() {
    fq::Director::getInstance()->startAnimation();
    fq::SoundEngine::shared().resumeBackgroundMusic();
    fq::SoundEngine::shared().resumeAllEffects();
}

}  // namespace felquist
