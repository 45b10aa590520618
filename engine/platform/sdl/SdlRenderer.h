// Draws a scene with an SDL_Renderer: the one drawing path of both the window
// and the offscreen target.
//
// - The design space (Director::getWinSize(), y up, origin bottom-left) is
//   stretched over the picture area (the renderer's whole output unless set),
//   each axis on its own, the rest of the output cleared to kBarColour; vertex
//   positions are computed in output pixels, so no renderer scale is set.
// - What is drawn, in which order, with which opacity and blend, is the
//   DrawList's walk (engine/backend/DrawList.h): tree order, hidden subtrees,
//   cascading opacity, one quad per sprite or progress bar (4 vertices, 6
//   indices, straight alpha), one batch per particle system (additive when its
//   destination blend factor is GL_ONE; plain coloured squares without a
//   picture). GlesRenderer draws the same list.
// - SDL textures are made from Texture::pixels() on first use and kept in the
//   Texture's backendData slot, one per renderer; they die with the Texture, or
//   with the renderer, whichever goes first. A picture that fails to decode
//   draws nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/backend/RenderTarget.h"
#include "engine/base/Types.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;

namespace fq {

class Node;
class Texture;

class SdlRenderer : public RenderTarget {
public:
    /// Takes ownership of `renderer`.
    explicit SdlRenderer(SDL_Renderer* renderer);
    /// Destroys the SDL renderer; textures it made and that outlive it are left to SDL's teardown.
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// The renderer's output size in pixels.
    Size pixelSize() const override;
    /// The part of the output the design is stretched over, in whole pixels (origin top-left,
    /// y down); an empty area (the default) is the whole output.
    void setPictureArea(Rect area) { area_ = area; }
    /// Clears the picture area to opaque black (the rest to the bars' colour) and draws `scene`
    /// in it (null draws only the clear).
    void drawFrame(const Node* scene) override;
    /// The SDL renderer, still owned here.
    SDL_Renderer* sdl() const { return renderer_; }

    /// This renderer's copy of `texture`, made on first use; null if it has no pixels.
    SDL_Texture* textureFor(const Texture& texture);

private:
    struct Target {
        float sx, sy, height;  // design point -> output pixel
    };
    void drawQuad(SDL_Texture* texture, const DrawQuad& q);
    bool copyQuad(SDL_Texture* texture, const Vec2 (&p)[4], Rect uv, unsigned char alpha);
    void drawSoftwareQuad(SDL_Texture* texture, const Affine& world, Rect quad, Rect uv, const SDL_Color& color);
    void drawParticles(const DrawBatch& batch);
    Vec2 toPixels(const Affine& world, Vec2 p) const;
    void toVertex(SDL_Vertex& v, const Affine& world, Vec2 p) const;

    SDL_Renderer* renderer_;
    // Textures made by this renderer hold a weak reference to it, so a texture
    // outliving the renderer does not touch what SDL_DestroyRenderer freed.
    std::shared_ptr<int> life_;
    Target target_{1, 1, 0};
    Rect area_;
    bool software_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    DrawList list_;
};

}  // namespace fq
