// The web platform's window: the page's canvas with a WebGL 1 context, drawn by the GL ES 2.0
// renderer. The page keeps the canvas at 4:3, centred, its backing store at the device's pixel
// ratio; the view stretches the design size over it as it does on a phone. Input arrives from
// the page's own listeners (web/felquist-page.js) through the functions below, which run between
// frames on the page's one thread: pointer positions are CSS pixels of the canvas, turned into
// backing-store pixels here and into design points by the one view function.
#pragma once

#include <emscripten/html5.h>

#include "engine/backend/Platform.h"
#include "engine/backend/gles/GlesRenderer.h"
#include "engine/event/EventDispatcher.h"

namespace fq {

class WebCanvas : public Window {
public:
    /// `selector` names the canvas ("#canvas").
    explicit WebCanvas(const char* selector) : selector_(selector) {}

    bool open(const std::string& title, Size size) override;
    void close() override;
    /// Applies the page's visibility changes (background and foreground) and the canvas's size.
    bool pollEvents(Application& app) override;
    RenderTarget* target() override { return context_ ? &renderer_ : nullptr; }
    /// The browser shows the frame when the animation callback returns: nothing to do.
    void present() override {}

    /// A pointer of the page (mouse, pen or finger, `slot` its small id) in CSS pixels of the canvas.
    void pointer(TouchPhase phase, int slot, double cssX, double cssY);
    /// A key pressed or released; Escape and Backspace are the back key.
    void key(const char* code, bool pressed);
    /// The page was hidden (true) or shown again.
    void visibility(bool hidden) { hidden_ = hidden; }
    /// Before open: keep each drawn frame for the page to read back (its tests), at the cost of
    /// a copy a frame; otherwise the browser may drop it once shown.
    void keepDrawnFrame(bool keep) { keepDrawnFrame_ = keep; }

private:
    const char* selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    GlesRenderer renderer_;
    bool hidden_ = false;
    bool inBackground_ = false;
    bool keepDrawnFrame_ = false;
};

}  // namespace fq
