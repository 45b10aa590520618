// Drawing a scene into an image with no window: the same drawing code the SDL
// window uses, on a software target. It needs no display and no SDL video init,
// so headless runs can take screenshots anywhere.
#pragma once

#include <memory>

#include "engine/backend/RenderTarget.h"

struct SDL_Surface;

namespace fq {

class SdlRenderer;

class SoftwareImageTarget : public ImageTarget {
public:
    /// An RGBA surface of `pixels` with a software renderer on it; null (one log line) if SDL
    /// cannot make one.
    static std::unique_ptr<SoftwareImageTarget> open(Size pixels);
    ~SoftwareImageTarget() override;
    SoftwareImageTarget(const SoftwareImageTarget&) = delete;
    SoftwareImageTarget& operator=(const SoftwareImageTarget&) = delete;

    Size pixelSize() const override;
    void drawFrame(const Node* scene) override;
    bool read(Image& out) override;

private:
    SoftwareImageTarget(SDL_Surface* surface, std::unique_ptr<SdlRenderer> renderer);

    SDL_Surface* surface_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace fq
