/*
 * Draws and reads back frames without a window, through a GL ES 2.0 context on an EGL pbuffer.
 * open() settles the display, config and size, then leaves the context and surface to recreate(),
 * which can later replace both from the same settings. Drawing and reading first go through
 * makeCurrent(), so several targets can take turns on one thread. The display is shared by the
 * whole process, so close() releases only the target's own context and surface and never
 * terminates the display.
 */
#include "engine/backend/gles/EglOffscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>
#include <memory>

#include "engine/backend/gles/GlesRenderer.h"
#include "engine/base/Log.h"

namespace fq {
namespace {

// Matches whole names in a space-separated list. A hit inside a longer name, such as "EGL_foo" in
// "EGL_foo_bar", is passed over and the search resumes after it. Testing p == list first keeps
// p[-1] from reading before the string.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name)) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

bool initialize(EGLDisplay display) {
    EGLint major = 0, minor = 0;
    return display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor);
}

// The display every target of the process shares: Mesa's surfaceless platform
// needs no X server nor GPU (llvmpipe draws); else a device (Mesa's software
// device among them), else the default display. Kept for the process.
EGLDisplay sharedDisplay() {
    // The lambda runs once, on the first call, and its result is kept even when it is
    // EGL_NO_DISPLAY: later calls do not try again.
    static const EGLDisplay display = [] {
        const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        auto platformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        // Both checks are needed, since eglGetProcAddress may return a pointer for a function the
        // implementation does not support.
        if (platformDisplay && hasExtension(client, "EGL_MESA_platform_surfaceless")) {
            EGLDisplay d = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (initialize(d)) return d;
        }
        auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
        if (platformDisplay && queryDevices && hasExtension(client, "EGL_EXT_platform_device")) {
            EGLDeviceEXT devices[8];
            EGLint count = 0;
            if (queryDevices(8, devices, &count)) {
                for (EGLint i = 0; i < count; ++i) {
                    EGLDisplay d = platformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
                    // A display handle alone does not prove the device works, so the first one
                    // that initializes wins.
                    if (initialize(d)) return d;
                }
            }
        }
        EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (initialize(d)) return d;
        return EGL_NO_DISPLAY;
    }();
    return display;
}

}  // namespace

EglOffscreen::~EglOffscreen() {
    close();
}

bool EglOffscreen::open(int width, int height) {
    // Lets an open target be opened again at another size, and means a failure further down leaves
    // it closed.
    close();
    const EGLDisplay display = sharedDisplay();
    if (display == EGL_NO_DISPLAY) {
        Log::error("EGL: no display (is Mesa's libegl-mesa0 installed?): 0x%04x", static_cast<unsigned>(eglGetError()));
        return false;
    }
    // EGL treats the channel sizes as minimums, so deeper configs can match too; hence the exact
    // check in the loop below.
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_NONE};
    EGLConfig configs[64];
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, configs, 64, &count) || count == 0) {
        Log::error("EGL: no RGBA8 pbuffer config for GL ES 2.0");
        return false;
    }
    // The first with exactly 8 bits a channel (they come sorted by depth).
    EGLConfig config = configs[0];
    for (EGLint i = 0; i < count; ++i) {
        EGLint r = 0, g = 0, b = 0, a = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &r);
        eglGetConfigAttrib(display, configs[i], EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(display, configs[i], EGL_BLUE_SIZE, &b);
        eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &a);
        if (r == 8 && g == 8 && b == 8 && a == 8) {
            config = configs[i];
            break;
        }
    }
    display_ = display;
    config_ = config;
    width_ = width;
    height_ = height;
    if (!recreate()) {
        // Clears display_ and config_ as well, so a later recreate() refuses at once.
        close();
        return false;
    }
    return true;
}

// Needs a successful open() before it. The new context shares nothing with the old one, so GL
// names made earlier are lost and whoever holds them must make them again.
bool EglOffscreen::recreate() {
    if (!display_) return false;
    if (context_ || surface_) {
        // EGL defers the destruction of a context or surface that is still current, so both are
        // released before being destroyed.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface_) eglDestroySurface(display_, surface_);
        if (context_) eglDestroyContext(display_, context_);
        surface_ = context_ = nullptr;
    }
    // The bound API is per-thread state that decides what kind of context eglCreateContext makes,
    // so it must be set first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttributes);
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
    // Without a context no surface is tried, which keeps the context's own error code for the log
    // below.
    surface_ = context_ ? eglCreatePbufferSurface(display_, config_, surfaceAttributes) : EGL_NO_SURFACE;
    if (!context_ || !surface_ || !makeCurrent()) {
        Log::error("EGL: cannot make a %d x %d GL ES 2.0 pbuffer context: 0x%04x", width_, height_,
                   static_cast<unsigned>(eglGetError()));
        // Either may exist without the other here. Both end up null while display_ stays, so
        // recreate() can be called again.
        if (surface_) eglDestroySurface(display_, surface_);
        if (context_) eglDestroyContext(display_, context_);
        surface_ = context_ = nullptr;
        return false;
    }
    return true;
}

void EglOffscreen::close() {
    if (!display_) return;
    // Unbinds only if this target's context is the current one, so closing it does not take the
    // context away from another target in use.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
    surface_ = context_ = nullptr;
    display_ = config_ = nullptr;
}

bool EglOffscreen::makeCurrent() const {
    if (!context_) return false;
    // Skips a needless switch when both the context and its draw surface are already in place.
    if (eglGetCurrentContext() == context_ && eglGetCurrentSurface(EGL_DRAW) == surface_) return true;
    return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

bool EglOffscreen::read(Image& out) const {
    if (!makeCurrent()) {
        Log::error("EGL: cannot read back: the context is not current");
        return false;
    }
    // The size is set before the pixels are read, so after a false return `out` must not be used
    // as a picture.
    out.width = width_;
    out.height = height_;
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> upsideDown(row * static_cast<std::size_t>(height_));
    // RGBA rows are multiples of 4 bytes, so this alignment adds no padding and the buffer of row
    // * height bytes fits exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::error("GLES: cannot read the pixels back: 0x%04x", static_cast<unsigned>(error));
        return false;
    }
    // GL's rows run bottom to top.
    out.rgba.resize(upsideDown.size());
    // With a height of 768, row 0 of the image comes from row 767 of the buffer.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * row,
                    upsideDown.data() + static_cast<std::size_t>(height_ - 1 - y) * row, row);
    }
    return true;
}

std::unique_ptr<EglImageTarget> EglImageTarget::open(Size pixels) {
    std::unique_ptr<EglImageTarget> target(new EglImageTarget());
    if (!target->egl_.open(static_cast<int>(pixels.width), static_cast<int>(pixels.height))) return nullptr;
    // The context is already current here, since a successful open ends in makeCurrent().
    target->renderer_.setPixelSize(pixels);
    return target;
}

void EglImageTarget::drawFrame(const Node* scene) {
    // If the context cannot be made current the frame is skipped without a log line;
    // EglOffscreen::read() makes the same check and does log it.
    if (egl_.makeCurrent()) renderer_.drawFrame(scene);
}

}  // namespace fq
