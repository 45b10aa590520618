// What a frame draws, in order: the one walk of the scene that every renderer
// (SdlRenderer, GlesRenderer) consumes, so the drawing rules are written once.
//
// - Nodes draw in tree order (engine/scene/DrawOrder.h): a node's children of
//   z < 0 first, then the node, then the rest. A hidden node hides its subtree; opacity cascades (drawn
//   alpha = own x parent's drawn alpha / 255, integer).
// - A sprite is one quad: its content box, the picture's texture rect (as
//   fractions of the picture, rows from the top). A progress bar is one quad: the
//   left `percentage` of its box and of its picture. Quads of alpha 0, of an
//   empty box or without a picture are left out.
// - A particle system is one batch of quads (one per live particle of size > 0
//   and drawn alpha > 0; corners (-0.5, -0.5) to (0.5, 0.5) under the particle's
//   own transform), additive when the emitter's destination blend factor is
//   GL_ONE (1), else straight alpha. A system without a picture has a null
//   texture: plain coloured squares.
// - Positions stay in node space with the quad's world transform (design space:
//   y up, origin bottom-left); each renderer maps design space onto its output.
// - What lies under a fully opaque picture drawn over the whole design (straight
//   alpha, full alpha, an axis-aligned quad) is never seen, and is left out.
// The walk never touches pixels: it does not decode pictures.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/base/Types.h"

namespace fq {

class Node;
class Texture;

enum class DrawBlend {
    Alpha,     // straight alpha: src * a + dst * (1 - a)
    Additive,  // src * a + dst
};

/// One textured quad. Its corners are world.apply() of the quad's corners
/// bottom-left, bottom-right, top-right, top-left; the picture's rows run top to
/// bottom, so the bottom edge takes uv's larger v.
struct DrawQuad {
    Affine world;
    Rect quad;      // node space
    Rect uv;        // fractions of the picture, v from the top row
    Color4B color;  // multiplies the picture (straight alpha)

    /// The corners of `quad` and their texture coordinates, in the order above.
    std::array<Vec2, 4> corners() const {
        return {{{quad.minX(), quad.minY()},
                 {quad.maxX(), quad.minY()},
                 {quad.maxX(), quad.maxY()},
                 {quad.minX(), quad.maxY()}}};
    }
    std::array<Vec2, 4> uvCorners() const {
        return {{{uv.minX(), uv.maxY()}, {uv.maxX(), uv.maxY()}, {uv.maxX(), uv.minY()}, {uv.minX(), uv.minY()}}};
    }
};

/// A quad that is a rectangle on the target (turned or mirrored, not sheared),
/// laid on whole pixels as both renderers lay sprites and progress bars, so they
/// cover the same pixels and a picture drawn 1:1 stays crisp.
struct PixelRect {
    Vec2 e, f;                       // bottom and left edges on the target
    float w, h;                      // their lengths
    float left, top, right, bottom;  // the box of that size about the quad's centre, edges rounded
};
/// The rectangle of corners `p` (target pixels, y down, in DrawQuad's order);
/// none if they are sheared or of no size.
std::optional<PixelRect> pixelRect(const Vec2 (&p)[4]);

/// Consecutive quads sharing one picture and blend, from one node.
struct DrawBatch {
    enum class Source { Sprite, ProgressBar, Particles };
    const Texture* texture;  // null: plain coloured quads (a particle system without a picture)
    DrawBlend blend;
    Source source;
    std::size_t first;  // into DrawList::quads
    std::size_t count;
};

class DrawList {
public:
    /// Walks `scene` (null: nothing) under its parent's world transform.
    void build(const Node* scene);
    /// Empties the list; build starts with this.
    void clear();

    /// The batches in drawing order, and every quad of them in the same order.
    const std::vector<DrawBatch>& batches() const { return batches_; }
    const std::vector<DrawQuad>& quads() const { return quads_; }
    /// Quad `i` of `batch`; unchecked, `i` must be below its count.
    const DrawQuad& quad(const DrawBatch& batch, std::size_t i) const { return quads_[batch.first + i]; }

private:
    void visit(const Node* node, const Affine& parentWorld, int parentAlpha);
    void addNode(const Node* node, const Affine& world, const Affine& parentWorld, int alpha);
    void dropHidden(Size design);

    std::vector<DrawBatch> batches_;
    std::vector<DrawQuad> quads_;
};

}  // namespace fq
