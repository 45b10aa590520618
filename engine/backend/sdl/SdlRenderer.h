// Draws a scene with an SDL_Renderer: the one drawing path of both the window
// and the offscreen target.
//
// - The design space (Director::getWinSize(), y up, origin bottom-left) is
//   stretched over the renderer's whole output, each axis on its own; vertex
//   positions are computed in output pixels, so no renderer scale is set.
// - Nodes draw in tree order: a node's children of z < 0 first, then the node,
//   then the rest. A hidden node hides its subtree; opacity cascades
//   (drawn alpha = own x parent's drawn alpha / 255).
// - Sprites and progress bars are one quad each (4 vertices, 6 indices) with
//   straight-alpha blending; a particle system is one batch, additive when its
//   destination blend factor is GL_ONE. A system without a picture draws plain
//   coloured squares.
// - SDL textures are made from Texture::pixels() on first use and kept in the
//   Texture's backendData slot, one per renderer; they die with the Texture, or
//   with the renderer, whichever goes first. A picture that fails to decode
//   draws nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Types.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;

namespace fq {

class Node;
class Texture;
class ParticleSystem;

class SdlRenderer {
public:
    /// Takes ownership of `renderer`.
    explicit SdlRenderer(SDL_Renderer* renderer);
    /// Destroys the SDL renderer; textures it made and that outlive it are left to SDL's teardown.
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Clears to opaque black and draws `scene` (null draws only the clear).
    void drawFrame(const Node* scene);
    /// The SDL renderer, still owned here.
    SDL_Renderer* sdl() const { return renderer_; }

    /// This renderer's copy of `texture`, made on first use; null if it has no pixels.
    SDL_Texture* textureFor(const Texture& texture);

private:
    struct Target {
        float sx, sy, height;  // design point -> output pixel
    };
    void visit(const Node* node, const Affine& parentWorld, int parentAlpha);
    void drawNode(const Node* node, const Affine& world, const Affine& parentWorld, int alpha);
    void drawQuad(SDL_Texture* texture, const Affine& world, Rect quad, Rect uv, int alpha);
    bool copyQuad(SDL_Texture* texture, const SDL_Vertex* v, Rect uv, unsigned char alpha);
    void drawSoftwareQuad(SDL_Texture* texture, const Affine& world, Rect quad, Rect uv, const SDL_Color& color);
    void drawParticles(const ParticleSystem& system, const Affine& parentWorld, int alpha);
    void toVertex(SDL_Vertex& v, const Affine& world, Vec2 p) const;

    SDL_Renderer* renderer_;
    // Textures made by this renderer hold a weak reference to it, so a texture
    // outliving the renderer does not touch what SDL_DestroyRenderer freed.
    std::shared_ptr<int> life_;
    Target target_{1, 1, 0};
    bool software_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace fq
