// An off-screen OpenGL ES 2.0 target with no window and no display server:
// EGL on Mesa's surfaceless platform (or its device platform, then the default
// display), a pbuffer of the asked size, read back as an Image. Drawing goes
// through GlesRenderer, as on a phone. Used by `--renderer gles` shots, the
// tests and the benchmark. One thread: make() and makeCurrent() bind the
// context to the calling thread.
#pragma once

#include <memory>

#include "engine/backend/RenderTarget.h"
#include "engine/backend/gles/GlesRenderer.h"

namespace fq {

class Node;

class EglOffscreen {
public:
    EglOffscreen() = default;
    /// Closes.
    ~EglOffscreen();
    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;

    /// A context of client version 2 and a `width` x `height` RGBA8 pbuffer,
    /// made current; false with one log line.
    bool open(int width, int height);
    /// Destroys the context and its surface (the display stays for the process).
    void close();
    /// True between a successful open and close.
    bool isOpen() const { return context_ != nullptr; }
    /// Destroys the context and makes a new one current, as a phone does after a
    /// pause: every GL object of the old one is gone.
    bool recreate();
    /// Makes this target's context current on the calling thread.
    bool makeCurrent() const;
    /// The pbuffer's pixels, rows top to bottom; false with one log line.
    bool read(Image& out) const;

    /// The size asked of the last open (0 x 0 before any).
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void* display_ = nullptr;
    void* config_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

/// The `--renderer gles` shots: GlesRenderer drawing into an EglOffscreen pbuffer.
class EglImageTarget : public ImageTarget {
public:
    /// A pbuffer of `pixels`, current on the calling thread; null (one log line) if EGL or
    /// GL ES 2.0 is not available.
    static std::unique_ptr<EglImageTarget> open(Size pixels);
    /// Frees the renderer's GL objects in this target's own context, whichever was current.
    ~EglImageTarget() override { egl_.makeCurrent(); }
    EglImageTarget(const EglImageTarget&) = delete;
    EglImageTarget& operator=(const EglImageTarget&) = delete;

    Size pixelSize() const override { return renderer_.pixelSize(); }
    /// Draws with this target's context made current; nothing if it cannot be.
    void drawFrame(const Node* scene) override;
    bool read(Image& out) override { return egl_.read(out); }

private:
    EglImageTarget() = default;

    EglOffscreen egl_;
    GlesRenderer renderer_;  // after egl_: it frees its GL objects while the context lives
};

}  // namespace fq
