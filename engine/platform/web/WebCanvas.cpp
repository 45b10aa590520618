/*
 * Ties the page's canvas to the engine: it makes the WebGL context, keeps the renderer's pixel
 * size in step with the canvas, and turns page input into queued engine events. The page's calls
 * between frames only set a flag or queue an event; pollEvents then acts on the visibility flag. A
 * context_ of 0 means not open, and target() is null then.
 */
#include "engine/platform/web/WebCanvas.h"

#include <emscripten.h>

#include <cstring>

#include "engine/app/Runtime.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace fq {

bool WebCanvas::open(const std::string& title, Size) {
    emscripten_set_window_title(title.c_str());
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    // Read only while the context is created, so keepDrawnFrame has no effect on a context that
    // already exists.
    attributes.preserveDrawingBuffer = keepDrawnFrame_;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    context_ = emscripten_webgl_create_context(selector_, &attributes);
    // Failures come back as zero or negative handles; context_ is reset to 0 because target()
    // would take a negative one for an open canvas.
    if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        Log::error("web: this browser gives the page no WebGL");
        context_ = 0;
        return false;
    }
    int width = 0, height = 0;
    emscripten_webgl_get_drawing_buffer_size(context_, &width, &height);
    renderer_.setPixelSize({static_cast<float>(width), static_cast<float>(height)});
    return true;
}

void WebCanvas::close() {
    if (!context_) return;
    // The renderer is told while the context still exists, before its handle is destroyed.
    renderer_.contextLost();
    emscripten_webgl_destroy_context(context_);
    context_ = 0;
}

bool WebCanvas::pollEvents(Application& app) {
    // Compares states instead of counting changes: a page hidden and shown again between two polls
    // causes neither call.
    if (hidden_ != inBackground_) {
        inBackground_ = hidden_;
        if (hidden_) {
            Runtime::enterBackground(app);
        } else {
            Runtime::enterForeground(app);
        }
    }
    if (context_) {
        int width = 0, height = 0;
        // Read at each poll, since the page may resize the backing store at any time.
        emscripten_webgl_get_drawing_buffer_size(context_, &width, &height);
        renderer_.setPixelSize({static_cast<float>(width), static_cast<float>(height)});
    }
    return true;
}

void WebCanvas::pointer(TouchPhase phase, int slot, double cssX, double cssY) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(selector_, &cssWidth, &cssHeight);
    const Size pixels = renderer_.pixelSize();
    // Without a laid-out canvas or a known pixel size the division below has no meaning, so the
    // event is dropped.
    if (cssWidth <= 0 || cssHeight <= 0 || pixels.width <= 0) return;
    // Scales by backing store over CSS size: with 1600 pixels across 800 CSS pixels, cssX 200
    // becomes pixel 400.
    const Vec2 pixel{static_cast<float>(cssX * pixels.width / cssWidth),
                     static_cast<float>(cssY * pixels.height / cssHeight)};
    Director* director = Director::getInstance();
    director->getEventDispatcher()->queueTouches(phase, {{slot, director->toDesign(pixel)}});
}

void WebCanvas::key(const char* code, bool pressed) {
    const bool back = std::strcmp(code, "Escape") == 0 || std::strcmp(code, "Backspace") == 0;
    if (!back) return;
    Director::getInstance()->getEventDispatcher()->queueKey(KeyCode::Back, pressed);
}

}  // namespace fq
