/*
 * Reads the properties a window manager leaves on X11 windows. Both public functions first take
 * the Xlib display and window id from SDL, then go through one shared property reader and judge by
 * how many items it returns. Builds without FELQUIST_X11 get fixed answers instead.
 */
#include "engine/platform/sdl/X11Frame.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef FELQUIST_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace fq::x11 {

#ifdef FELQUIST_X11
namespace {

struct X11Window {
    Display* display = nullptr;
    ::Window window = 0;
};

std::optional<X11Window> x11Window(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills info, so it must be set before the call below.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Window{info.info.x11.display, info.info.x11.window};
}

// Up to `count` items of the property `name` of `window` and `type`, 32 bits each; fewer when it
// is shorter, none when it is not set.
int readLongs(const X11Window& x, ::Window window, const char* name, Atom type, long* out, int count) {
    // True makes this a lookup only, so asking does not create the atom.
    const Atom property = XInternAtom(x.display, name, True);
    if (property == None) return 0;  // no client ever named it: nobody set it
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    int got = 0;
    // A property of another type still returns Success, but without items, so the type and format
    // are checked as well.
    if (XGetWindowProperty(x.display, window, property, 0, count, False, type, &actualType, &format, &items, &after,
                           &data) == Success &&
        actualType == type && format == 32) {
        // On 64-bit Linux each item therefore takes 8 bytes, and stepping through them as 32-bit
        // ints would misread them.
        const auto* longs = reinterpret_cast<const long*>(data);  // Xlib hands 32-bit items as longs
        for (; got < count && got < static_cast<int>(items); ++got) out[got] = longs[got];
    }
    if (data) XFree(data);
    return got;
}

}  // namespace

bool windowManagerRuns(SDL_Window* window) {
    const std::optional<X11Window> x = x11Window(window);
    if (!x) return true;
    long check = 0;
    return readLongs(*x, DefaultRootWindow(x->display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &check, 1) == 1 &&
           check != 0;
}

std::optional<FrameExtents> frameExtents(SDL_Window* window) {
    const std::optional<X11Window> x = x11Window(window);
    if (!x) return std::nullopt;
    long sides[4] = {};
    // The items come as left, right, top, bottom, the order of FrameExtents: 1, 1, 24, 1 gives a
    // top of 24. Fewer than four count as no answer.
    if (readLongs(*x, x->window, "_NET_FRAME_EXTENTS", XA_CARDINAL, sides, 4) != 4) return std::nullopt;
    return FrameExtents{static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
                        static_cast<int>(sides[3])};
}

#else

bool windowManagerRuns(SDL_Window*) {
    return true;
}

std::optional<FrameExtents> frameExtents(SDL_Window*) {
    return std::nullopt;
}

#endif

}  // namespace fq::x11
