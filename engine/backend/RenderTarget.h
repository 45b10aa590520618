// Where a frame is drawn: a window, a GL surface the host owns, or an off-screen image. The
// SDL renderer and the GL ES renderer both implement it; each draws the frame's draw list
// (engine/backend/DrawList.h), the design space stretched over the target's pixels.
#pragma once

#include "engine/backend/Image.h"
#include "engine/base/Types.h"

namespace fq {

class Node;

/// What surrounds the picture where it covers only part of its target (the desktop's
/// fullscreen): a calm dark blue-grey that does not pull the eye from the game.
inline constexpr Color4B kBarColour{27, 33, 43, 255};

class RenderTarget {
public:
    virtual ~RenderTarget() = default;

    /// The target's size in pixels; 0 x 0 while it has none yet.
    virtual Size pixelSize() const = 0;
    /// Clears to opaque black and draws `scene` (null: only the clear) over the whole target.
    virtual void drawFrame(const Node* scene) = 0;
};

/// An off-screen target whose pixels can be read back: what screenshots are taken with. The
/// one taking shots owns it; every resource it holds goes with it.
class ImageTarget : public RenderTarget {
public:
    /// The pixels of the last frame drawn, rows top to bottom; false (one log line) if they
    /// cannot be read.
    virtual bool read(Image& out) = 0;

    /// Draws `scene` and reads it back into `out`.
    bool shoot(const Node* scene, Image& out) {
        drawFrame(scene);
        return read(out);
    }
};

}  // namespace fq
