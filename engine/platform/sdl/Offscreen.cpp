// The software target: an SDL software renderer on an RGBA surface, read back
// straight from the renderer.
#include "engine/platform/sdl/Offscreen.h"

#include <SDL.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace fq {

std::unique_ptr<SoftwareImageTarget> SoftwareImageTarget::open(Size pixels) {
    // Fractions of a pixel are cut off: 100.7 gives 100. pixelSize and read take their numbers
    // from the surface, so they agree with what was really made.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(pixels.width),
                                                          static_cast<int>(pixels.height), 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        Log::error("cannot make the offscreen renderer: %s", SDL_GetError());
        // The renderer only draws on the surface and never owns it, so when the renderer fails the
        // surface has to be freed here.
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    // From here the target owns the surface and SdlRenderer owns the SDL renderer.
    return std::unique_ptr<SoftwareImageTarget>(new SoftwareImageTarget(surface, std::make_unique<SdlRenderer>(sdl)));
}

SoftwareImageTarget::SoftwareImageTarget(SDL_Surface* surface, std::unique_ptr<SdlRenderer> renderer)
    : surface_(surface), renderer_(std::move(renderer)) {}

SoftwareImageTarget::~SoftwareImageTarget() {
    renderer_.reset();  // before the surface it draws on
    SDL_FreeSurface(surface_);
}

Size SoftwareImageTarget::pixelSize() const {
    return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
}

void SoftwareImageTarget::drawFrame(const Node* scene) {
    renderer_->drawFrame(scene);
}

bool SoftwareImageTarget::read(Image& out) {
    out.width = surface_->w;
    out.height = surface_->h;
    // Widened before multiplying, so a large picture does not overflow int; 640 x 480 takes
    // 1228800 bytes.
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) *
                    4);  // every byte is read back below
    // The row pitch of width * 4 packs the rows without padding. On failure `out` already has its
    // new size, so its pixels are not to be used.
    if (SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0) {
        Log::error("cannot read the offscreen image: %s", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace fq
