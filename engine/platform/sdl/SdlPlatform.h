// The desktop platform put together: the SDL window (with its render target and input) and
// SDL_mixer sound. The store and the assets are files the program points to.
#pragma once

#include "engine/backend/Platform.h"

namespace fq {

class SdlWindow;

/// `window` (owned by the caller) and a new SdlSound at each launch.
Platform sdlPlatform(SdlWindow& window);

}  // namespace fq
