/*
 * Opens a window sized to the screen, turns SDL events into the game's touches and keys, and hands
 * out the surface to draw on. Opening tries a GL ES context first and falls back to an
 * SDL_Renderer on the same window, so after a successful open exactly one of `gles_` and
 * `renderer_` is set, and the drawing and sizing methods branch on that. The output size is pushed
 * into the Director's view before events are polled and before a target is handed out, because
 * touch positions and the picture area both come from that view. Closing undoes whatever part of
 * an open succeeded, which is why failing paths in open() simply call it.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <numeric>
#include <optional>

#include "engine/app/Runtime.h"
#include "engine/backend/gles/GlesRenderer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/StderrToLog.h"
#include "engine/platform/sdl/X11Frame.h"

namespace fq {
namespace {

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// `at` must already be in design coordinates; the callers pass it through Director::toDesign
// first.
void queueTouch(TouchPhase phase, int id, Vec2 at) {
    dispatcher()->queueTouches(phase, {{id, at}});
}

// How long a window manager may take to frame a new window before it opens unframed.
constexpr Uint64 kFrameWaitMs = 1000;

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

// Enter without Alt is not a match, so it still reaches the game as an ordinary key. KMOD_ALT
// covers both the left and the right Alt.
bool isFullscreenKey(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT));
}

// The first display's usable area (without panels and docks), less the frame the
// window manager draws around a window.
std::optional<Rect> usableArea(int left = 0, int top = 0, int right = 0, int bottom = 0) {
    // With a frame given, the result is where the inside of the window may lie. A usable area of
    // 1920 x 1050 and a frame of 1 left, 30 top, 1 right and 1 bottom leave 1918 x 1019, starting
    // 1 to the right and 30 down.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return std::nullopt;
    return Rect(static_cast<float>(usable.x + left), static_cast<float>(usable.y + top),
                static_cast<float>(usable.w - left - right), static_cast<float>(usable.h - top - bottom));
}

}  // namespace

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    // The qualified name makes it plain that this class's close() runs, since a virtual call in a
    // destructor cannot reach a derived class. It must run here, before the members are destroyed
    // in their own order.
    SdlWindow::close();
}

bool SdlWindow::open(const std::string& title, Size size) {
    close();
    // One finger is one touch: the mouse must not make touches, and touches
    // that still make mouse events are dropped in handleEvent.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    bool videoUp = false;
    {
        const StderrToLog chatter("video");
        videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!videoUp) {
        Log::error("cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    // Set as soon as video is up, so that close() on a later failure gives back exactly this one
    // start.
    videoInit_ = true;
    // This first placement ignores the window manager's frame, which is unknown until the window
    // exists; fitFrameToScreen corrects it below.
    const std::optional<Rect> area = usableArea();
    if (!area) {
        Log::warn("no display size (%s): the window opens at %.0f x %.0f", SDL_GetError(), size.width, size.height);
    }
    const Rect place = area ? fitWindow(size, *area) : Rect(0, 0, size.width, size.height);
    const int x = area ? static_cast<int>(place.origin.x) : SDL_WINDOWPOS_CENTERED;
    const int y = area ? static_cast<int>(place.origin.y) : SDL_WINDOWPOS_CENTERED;
    // GL attributes take effect at window creation, so they must be set before SDL_CreateWindow. A
    // result of 0 also makes the code below skip startGles.
    const Uint32 gl = useGles ? prepareGles() : 0;
    window_ =
        SDL_CreateWindow(title.c_str(), x, y, static_cast<int>(place.size.width), static_cast<int>(place.size.height),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | gl);
    // Balances the load in prepareGles. It comes before the null check so that a failed window
    // gives the library back too.
    if (gl) SDL_GL_UnloadLibrary();  // the window holds the library now
    if (!window_) {
        Log::error("cannot open the window: %s", SDL_GetError());
        close();
        return false;
    }
    // Reached both when there is no GL library and when the context could not be made; in the
    // second case the window stays and gets an SDL_Renderer instead.
    if (!(gl && startGles())) {
        // An SDL_Renderer on GL may make the window anew, to give it GL: only then is it framed for good.
        SDL_Renderer* sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdl) {
            Log::info("no accelerated renderer (%s), drawing in software", SDL_GetError());
            sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!sdl) {
            Log::error("cannot make a renderer: %s", SDL_GetError());
            close();
            return false;
        }
        renderer_ = std::make_unique<SdlRenderer>(sdl);
    }
    if (area) fitFrameToScreen(size);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Log::write(LogPriority::Debug, "engine", "window %d x %d on a usable area of %.0f x %.0f", w, h,
               area ? area->size.width : 0.0f, area ? area->size.height : 0.0f);
    syncFrameSize();
    return true;
}

// Repeats the fit of open() with the frame's thickness taken off the usable area. It returns
// without touching the window when no frame can be learned, leaving the first placement in force.
void SdlWindow::fitFrameToScreen(Size proportions) {
    x11::FrameExtents frame;
    const auto sdlKnows = [this](const x11::FrameExtents& f) {
        int top = -1, left = -1, bottom = -1, right = -1;
        SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
        return top == f.top && left == f.left && bottom == f.bottom && right == f.right;
    };
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
        // The window manager frames a new window in its own time and says how thick the frame is
        // only then (SDL, asked at once, has nothing yet). SDL must have heard it too, as it places
        // the window by its inside. One that never says gets a bounded wait.
        if (!x11::windowManagerRuns(window_)) return;  // nothing frames the window
        const Uint64 until = SDL_GetTicks64() + kFrameWaitMs;
        std::optional<x11::FrameExtents> said;
        for (;;) {
            // Pumping lets SDL take in the window manager's messages but leaves the events queued,
            // so pollEvents still sees them later.
            SDL_PumpEvents();
            said = x11::frameExtents(window_);
            // At the deadline a frame size the window manager has given is used even if SDL has
            // not caught up; only a missing one gives up below.
            if ((said && sdlKnows(*said)) || SDL_GetTicks64() >= until) break;
            SDL_Delay(5);
        }
        if (!said) return;
        frame = *said;
    } else if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) {
        return;
    }
    // A frame of no thickness changes nothing, so the window stays where open() put it.
    if (frame.top + frame.left + frame.bottom + frame.right <= 0) return;
    if (const std::optional<Rect> inner = usableArea(frame.left, frame.top, frame.right, frame.bottom)) {
        const Rect framed = fitWindow(proportions, *inner);
        SDL_SetWindowSize(window_, static_cast<int>(framed.size.width), static_cast<int>(framed.size.height));
        SDL_SetWindowPosition(window_, static_cast<int>(framed.origin.x), static_cast<int>(framed.origin.y));
    }
}

// On success one reference to the GL library stays held, and open() releases it once the window
// has been created. On failure nothing is held.
unsigned SdlWindow::prepareGles() {
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        Log::info("no GL (%s): drawing with SDL_Renderer", SDL_GetError());
        return 0;
    }
    // SDL keeps these attributes globally, so values from earlier GL use in the process would
    // otherwise carry over.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    return SDL_WINDOW_OPENGL;
}

// On failure `glContext_` is null again and the window is untouched, so the caller can go on with
// another renderer.
bool SdlWindow::startGles() {
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_ || SDL_GL_MakeCurrent(window_, glContext_) != 0) {
        Log::info("no GL ES 2.0 context (%s): drawing with SDL_Renderer", SDL_GetError());
        if (glContext_) SDL_GL_DeleteContext(glContext_);
        glContext_ = nullptr;
        return false;
    }
    SDL_GL_SetSwapInterval(1);  // vsync where the driver has it; the loop paces itself anyway
    // glGetString may return null, hence the "?" in the log line.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::info("drawing with %s on %s", version ? version : "?", renderer ? renderer : "?");
    // Made only once the context is current, as GL calls need one; close() makes it current again
    // before destroying the renderer.
    gles_ = std::make_unique<GlesRenderer>();
    return true;
}

// Goes from the inside out: GL renderer, context, SDL renderer, window, then SDL video. Every step
// checks or resets its own member, so it works after a partial open and may be called twice.
void SdlWindow::close() {
    if (gles_) SDL_GL_MakeCurrent(window_, glContext_);  // the renderer frees its objects in its context
    gles_.reset();
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    glContext_ = nullptr;
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // A window opened again must not start with fingers or a mouse button still held.
    fingers_.clear();
    mouseDown_ = false;
    coveringByHand_ = false;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
}

// Asks whichever object does the drawing, since output pixels can outnumber window units on a
// high-DPI display. The plain window is the fallback while there is no renderer.
Size SdlWindow::frameSize() const {
    int w = 0, h = 0;
    if (gles_) {
        SDL_GL_GetDrawableSize(window_, &w, &h);
    } else if (renderer_) {
        SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
    } else if (window_) {
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
    if (w <= 0 || h <= 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

// For 1280 x 720 in an area of 1920 x 1050 the ratio reduces to 16:9. 120 steps fit across and 116
// down, so 116 are taken: 1856 x 1044, placed 32 from the left and 3 from the top of the area.
Rect SdlWindow::fitWindow(Size proportions, Rect area) {
    // At least 1 each, so neither the gcd nor a step can be zero in the divisions below.
    const int wide = std::max(1, static_cast<int>(proportions.width));
    const int high = std::max(1, static_cast<int>(proportions.height));
    const int common = std::gcd(wide, high);
    const int stepX = wide / common, stepY = high / common;
    const int steps = std::min(static_cast<int>(area.size.width) / stepX, static_cast<int>(area.size.height) / stepY);
    // `steps` is zero or negative when the area is smaller than one step or has no size left after
    // the frame.
    const float w = steps > 0 ? static_cast<float>(steps * stepX) : proportions.width;
    const float h = steps > 0 ? static_cast<float>(steps * stepY) : proportions.height;
    // Whole coordinates: SDL places windows on pixels.
    const float x = area.origin.x + static_cast<float>(static_cast<int>((area.size.width - w) / 2));
    const float y = area.origin.y + static_cast<float>(static_cast<int>((area.size.height - h) / 2));
    return {x, y, w, h};
}

// SDL counts subsystem starts, so if video is already running this names the running driver and
// the quit only takes back its own start.
std::string SdlWindow::probeVideoDriver() {
    const StderrToLog chatter("video");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return "";
    const char* name = SDL_GetCurrentVideoDriver();
    // Copied before SDL video stops, as the name belongs to the driver.
    std::string driver = name ? name : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return driver;
}

bool SdlWindow::driverShowsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

// SDL's flag does not show a window covered by hand, so both ways are checked.
bool SdlWindow::isFullscreen() const {
    return window_ && (coveringByHand_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN));
}

void SdlWindow::toggleFullscreen() {
    if (!window_) return;
    const bool on = !isFullscreen();
    if (on) {
        // Saved while the window still has its ordinary place; both ways of leaving fullscreen
        // read it back.
        SDL_GetWindowPosition(window_, &windowedPlace_[0], &windowedPlace_[1]);
        SDL_GetWindowSize(window_, &windowedPlace_[2], &windowedPlace_[3]);
    }
    if (!x11::windowManagerRuns(window_)) {
        // SDL asks the window manager for fullscreen; with none, it would take the window for
        // the screen's size while the window stays as it was.
        coverScreenByHand(on);
    } else if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warn("cannot switch fullscreen %s: %s", on ? "on" : "off", SDL_GetError());
    } else if (!on && windowedPlace_[2] > 0) {
        // A width of 0 means no place was ever saved, and then the size is left to SDL.
        SDL_SetWindowSize(window_, windowedPlace_[2], windowedPlace_[3]);
    }
    syncFrameSize();
}

// Going on takes the display's full bounds, panels included; going off takes the saved place.
void SdlWindow::coverScreenByHand(bool on) {
    SDL_Rect place{windowedPlace_[0], windowedPlace_[1], windowedPlace_[2], windowedPlace_[3]};
    // The display index is negative when SDL cannot tell, and the first display is used then.
    if (on && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &place) != 0) {
        Log::warn("cannot switch fullscreen on: %s", SDL_GetError());
        return;
    }
    if (place.w <= 0 || place.h <= 0) return;
    SDL_SetWindowPosition(window_, place.x, place.y);
    SDL_SetWindowSize(window_, place.w, place.h);
    if (on) SDL_RaiseWindow(window_);
    // Set last, so a switch that returned early leaves isFullscreen() answering as before.
    coveringByHand_ = on;
}

// A plain scale per axis: in an 800 x 600 window with 1600 x 1200 pixels of output, the point
// (100, 50) becomes (200, 100).
Vec2 SdlWindow::windowToPixels(Vec2 point, Size windowSize, Size outputSize) {
    if (windowSize.width <= 0 || windowSize.height <= 0) return point;
    return {point.x * outputSize.width / windowSize.width, point.y * outputSize.height / windowSize.height};
}

// Const because it changes the view, not the window. An empty size is not passed on, so the view
// keeps its last real one.
void SdlWindow::syncFrameSize() const {
    const Size pixels = frameSize();
    View* view = Director::getInstance()->getView();
    if (!view) return;
    view->setKeepsProportions(true);
    if (pixels.width > 0 && pixels.height > 0) view->setFrameSize(pixels);
}

Vec2 SdlWindow::mouseToPixels(int x, int y) const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return windowToPixels({static_cast<float>(x), static_cast<float>(y)},
                          {static_cast<float>(w), static_cast<float>(h)}, frameSize());
}

// Ids are reused: with fingers 1 and 2 down, lifting 1 makes the next new finger 1 again while the
// other stays 2. The search starts at 1 because 0 is the mouse.
int SdlWindow::fingerId(long long sdlFinger, bool allocate) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    // Moves and lifts do not allocate, so an unknown finger yields -1 and the caller drops the
    // event.
    if (!allocate) return -1;
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& e) { return e.second == id; })) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

bool SdlWindow::pollEvents(Application& app) {
    syncFrameSize();
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) running = handleEvent(event, app) && running;
    // handleEvent stands on the left of the && in the loop, so events queued behind a quit are
    // still handled, and one quit is enough to make this false.
    return running;
}

bool SdlWindow::handleEvent(const SDL_Event& event, Application& app) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Keeps touch 0 strictly alternating between Began and Ended, for instance when a
            // release arrives for a press made before the window opened.
            if (down == mouseDown_) break;  // an unmatched press or release
            mouseDown_ = down;
            const Vec2 at = Director::getInstance()->toDesign(mouseToPixels(event.button.x, event.button.y));
            queueTouch(down ? TouchPhase::Began : TouchPhase::Ended, 0, at);
            break;
        }
        case SDL_MOUSEMOTION:
            // Hovering is not a touch: motion counts only while the left button is held.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            queueTouch(TouchPhase::Moved, 0,
                       Director::getInstance()->toDesign(mouseToPixels(event.motion.x, event.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const int id = fingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) break;                // a finger that went down before we listened
            const Size output = frameSize();  // finger positions are 0..1 across the window
            const Vec2 at =
                Director::getInstance()->toDesign({event.tfinger.x * output.width, event.tfinger.y * output.height});
            if (event.type == SDL_FINGERUP) {
                // The id was looked up above, so it can be freed here and still be used for the
                // Ended touch.
                fingers_.erase(event.tfinger.fingerId);
                queueTouch(TouchPhase::Ended, id, at);
            } else {
                queueTouch(event.type == SDL_FINGERDOWN ? TouchPhase::Began : TouchPhase::Moved, id, at);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) break;
            const SDL_Keycode key = event.key.keysym.sym;
            const bool pressed = event.type == SDL_KEYDOWN;
            // Both press and release stop here, so neither the dispatcher nor `onKey` hears them.
            if (isFullscreenKey(event.key.keysym)) {
                if (pressed) toggleFullscreen();
                break;
            }
            // The game gets one code for all the back keys, while `onKey` below gets the raw
            // keycode and can tell Escape from Backspace.
            dispatcher()->queueKey(isBackKey(key) ? KeyCode::Back : static_cast<int>(key), pressed);
            if (pressed && onKey) onKey(static_cast<int>(key));
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    Runtime::enterBackground(app);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    Runtime::enterForeground(app);
                    break;
                // SDL sends this for sizes set by the program as well as by the user, so it also
                // covers the resizing done in this class.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    syncFrameSize();
                    break;
                default:
                    break;
            }
            break;
        // Both stages lead to the same call, so one trip to the background can make it twice.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            Runtime::enterBackground(app);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Runtime::enterForeground(app);
            break;
        default:
            break;
    }
    return true;
}

RenderTarget* SdlWindow::target() {
    // The picture goes where the view maps touches from.
    syncFrameSize();
    const View* view = Director::getInstance()->getView();
    // Without a view the picture area is an empty rectangle.
    const Rect picture = view ? view->viewport() : Rect();
    if (gles_) {
        int w = 0, h = 0;
        // Asked anew each time, as the drawable can change size between frames without the
        // renderer being told.
        SDL_GL_GetDrawableSize(window_, &w, &h);
        gles_->setPixelSize({static_cast<float>(w), static_cast<float>(h)});
        gles_->setPictureArea(picture);
        return gles_.get();
    }
    if (renderer_) renderer_->setPictureArea(picture);
    // Null when the window is not open, so callers must check.
    return renderer_.get();
}

// Must follow the same branch as target(), or the buffer shown would not be the one drawn into.
void SdlWindow::present() {
    if (gles_) {
        SDL_GL_SwapWindow(window_);
    } else if (renderer_) {
        SDL_RenderPresent(renderer_->sdl());
    }
}

}  // namespace fq
