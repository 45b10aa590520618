// Draws a scene with OpenGL ES 2.0 into whatever framebuffer is current: the
// renderer of the Android library and of the desktop window. It never makes a
// window or a context; its caller makes one current on the calling thread
// before each call.
//
// - What is drawn is the DrawList's walk (engine/backend/DrawList.h), the one
//   SdlRenderer draws too: tree order, hidden subtrees, cascading opacity, a
//   quad per sprite or progress bar, a batch per particle system.
// - The design space (Director::getWinSize(), y up) is stretched over the
//   picture area (the whole framebuffer unless set), each axis on its own; the
//   area is first cleared to opaque black, the rest of the framebuffer to
//   kBarColour.
// - A sprite's or progress bar's quad that is a rectangle on the target
//   (turned or mirrored, not sheared) lies on whole pixels: its size and centre
//   are rounded as the software renderer rounds them, so still pictures stay
//   crisp and both renderers cover the same pixels. Particles are not rounded.
// - One shader program: texture x vertex colour, straight alpha
//   (src * a + dst * (1 - a)), additive for particle batches whose destination
//   factor is GL_ONE (src * a + dst). Consecutive quads of one texture and blend
//   are one draw call.
// - Textures are uploaded on first use, or ahead when the preload offers them
//   (engine/director/Preload.h), and their pixels handed back (RGBA8, linear
//   filtering, clamped edges) and kept per context in the Texture's backendData
//   slot. A texture that dies before the renderer frees its GL texture on the
//   next frame; a picture larger than GL_MAX_TEXTURE_SIZE, or that failed to
//   decode, draws as nothing (one log line).
// - No GL error is left pending after a frame (any that arose is logged once).
// - Context loss: contextLost() forgets every GL object without a GL call; the
//   program, buffers and textures are made again in the next frame's context.
#pragma once

#include <memory>

#include "engine/backend/RenderTarget.h"

namespace fq {

class Node;

class GlesRenderer : public RenderTarget {
public:
    /// Makes no GL call.
    GlesRenderer();
    /// Frees its GL objects only if their context is current.
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    /// The current framebuffer's size, which the caller keeps up to date: the window's
    /// drawable, the host's surface, the pbuffer.
    void setPixelSize(Size pixels) { pixels_ = pixels; }
    /// The size setPixelSize gave; 0 x 0 before.
    Size pixelSize() const override { return pixels_; }
    /// The part of the framebuffer the design is stretched over, in whole pixels (origin
    /// top-left, y down); an empty area (the default) is the whole framebuffer.
    void setPictureArea(Rect area) { area_ = area; }
    /// Draws `scene` (null: only the clear) into the current framebuffer of pixelSize().
    void drawFrame(const Node* scene) override {
        drawFrame(scene, static_cast<int>(pixels_.width), static_cast<int>(pixels_.height));
    }
    /// Draws `scene` (null: only the clear) into the current framebuffer of
    /// `width` x `height` pixels.
    void drawFrame(const Node* scene, int width, int height);

    /// The context of the GL objects is gone: forget them without calling GL;
    /// they are made again on next use.
    void contextLost();

    /// Figures of the last frame.
    struct Stats {
        int drawCalls = 0;       // glDrawElements calls
        int quads = 0;           // quads drawn
        int textureUploads = 0;  // textures uploaded in that frame for drawing it
        int aheadUploads = 0;    // textures read ahead for the next scene, uploaded in that frame
    };
    /// The figures of the last drawFrame (all 0 before one).
    const Stats& lastFrame() const { return stats_; }

private:
    struct Context;
    std::unique_ptr<Context> context_;
    Stats stats_;
    Size pixels_;
    Rect area_;
};

}  // namespace fq
