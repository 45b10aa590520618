// The render target of the Android library: the GL surface the host owns. The host owns the
// window, the thread, the GL context and the clock, so the phone platform has no window of its
// own: input arrives through the natives. Frames are drawn by the GL ES 2.0 renderer into the
// framebuffer of the context the host made current on the calling thread; with no context
// current nothing is drawn (and no GL call is made).
#pragma once

#include "engine/backend/RenderTarget.h"
#include "engine/backend/gles/GlesRenderer.h"

namespace fq {

class PhoneSurface : public RenderTarget {
public:
    /// The host's surface in pixels, as its last onSurfaceChanged gave it.
    void setSurfaceSize(Size size) { renderer_.setPixelSize(size); }
    /// The host made a new GL context: every GL object of the old one is gone.
    void contextCreated() { renderer_.contextLost(); }

    /// The size setSurfaceSize gave; 0 x 0 before.
    Size pixelSize() const override { return renderer_.pixelSize(); }
    /// Draws `scene` over the whole surface if a GL context is current.
    void drawFrame(const Node* scene) override;

private:
    GlesRenderer renderer_;
};

}  // namespace fq
