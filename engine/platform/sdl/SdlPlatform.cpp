/*
 * Joins the caller's window, kept by address and so needed as long as the Platform is used, with a
 * sound factory.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include "engine/platform/sdl/SdlSound.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace fq {

Platform sdlPlatform(SdlWindow& window) {
    Platform platform;
    platform.window = &window;
    platform.makeSound = [] { return std::make_unique<SdlSound>(); };
    return platform;
}

}  // namespace fq
