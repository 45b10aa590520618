/*
 * Assembles the Platform from a canvas the caller keeps alive and a factory for the sound engine.
 */
#include "engine/platform/web/WebPlatform.h"

#include <memory>

#include "engine/platform/web/WebSound.h"

namespace fq {

Platform webPlatform(WebCanvas& canvas, const std::string& soundFolder, WebSound** madeSound) {
    Platform platform;
    platform.window = &canvas;
    platform.threads = false;
    platform.makeSound = [soundFolder, madeSound]() -> std::unique_ptr<SoundEngine> {
        auto sound = std::make_unique<WebSound>(soundFolder);
        // A borrowed pointer: the returned unique_ptr owns the sound, and this one dangles once
        // that is destroyed.
        if (madeSound) *madeSound = sound.get();
        return sound;
    };
    return platform;
}

}  // namespace fq
