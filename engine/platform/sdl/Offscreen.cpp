// The offscreen target: an SDL software renderer on a 1024 x 768 RGBA surface.
// It needs no display and no SDL video init, so headless runs can take
// screenshots anywhere. Made on first use and kept for the process.
#include "engine/platform/sdl/Offscreen.h"

#include <SDL.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace fq {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct Offscreen {
    SDL_Surface* surface = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    bool failed = false;
};

Offscreen& offscreen() {
    static Offscreen* target = new Offscreen();  // lives for the process, like its textures
    if (!target->renderer && !target->failed) {
        target->surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = target->surface ? SDL_CreateSoftwareRenderer(target->surface) : nullptr;
        if (!sdl) {
            Log::error("cannot make the offscreen renderer: %s", SDL_GetError());
            if (target->surface) SDL_FreeSurface(target->surface);
            target->surface = nullptr;
            target->failed = true;
        } else {
            target->renderer = std::make_unique<SdlRenderer>(sdl);
        }
    }
    return *target;
}

}  // namespace

bool renderOffscreen(const Node* scene, Image& out) {
    Offscreen& target = offscreen();
    if (!target.renderer) return false;
    target.renderer->drawFrame(scene);
    out.width = kWidth;
    out.height = kHeight;
    out.rgba.resize(static_cast<std::size_t>(kWidth) * kHeight * 4);  // every byte is read back below
    if (SDL_RenderReadPixels(target.renderer->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), kWidth * 4) !=
        0) {
        Log::error("cannot read the offscreen image: %s", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace fq
