// The desktop platform's window: an SDL2 window, its render target, and mouse,
// finger and key input. Its sound engine is SdlSound (SdlSound.h).
//
// - Drawing goes through GlesRenderer in a GL ES 2.0 context SDL makes for the
//   window, as on a phone; with `useGles` off, or where no such context can be
//   made (one log line), through SdlRenderer on an SDL_Renderer.
// - The window opens at the largest size of the requested proportions that fits
//   the display's usable area with the window manager's frame (fitWindow; the
//   frame is known once the window manager has put it on), resizable.
// - The design keeps its proportions (View::setKeepsProportions): it is
//   stretched over the largest area of its shape centred in the window, with
//   calm bars (kBarColour) around it where the window has another shape, as in
//   fullscreen on a wide screen. Input maps through the same view. Sizes are
//   output pixels (SDL_GetRendererOutputSize), so high-DPI windows map input
//   correctly.
// - F11 and Alt+Enter switch fullscreen (the desktop's size) on and off; the
//   game does not hear them. Without a window manager to ask, the window itself
//   is moved and sized to cover the screen.
// - Input: the left mouse button is touch 0; each finger down takes the
//   smallest free id from 1 and keeps it until it lifts. Mouse events SDL
//   makes from fingers, and finger events it makes from the mouse, are
//   dropped, so one finger is one touch.
// - Escape, Backspace and the Android back key are the back key (code 6);
//   other keys go to the game with their SDL keycode. Key repeats are dropped.
//   `onKey` hears every key press (the desktop program's own keys).
// - Minimising or an app-background event is "enter background"; restoring or
//   coming to the foreground is "enter foreground".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/backend/Platform.h"

struct SDL_Window;
union SDL_Event;

namespace fq {

class GlesRenderer;
class SdlRenderer;

class SdlWindow : public Window {
public:
    /// Nothing opens until open(); the destructor closes.
    SdlWindow();
    ~SdlWindow() override;

    /// Starts SDL video and opens a resizable window with an accelerated, vsynced renderer (software
    /// if none); false, with one log line and everything closed, if it cannot. Reopening closes first.
    bool open(const std::string& title, Size size) override;
    /// Closes the renderer and the window and stops SDL video; nothing if not open.
    void close() override;
    /// Handles every pending SDL event (see handleEvent) after bringing the view's frame size up to date.
    bool pollEvents(Application& app) override;
    /// The GL ES renderer (its pixel size brought up to date with the drawable's) or the
    /// SDL_Renderer the window draws through; null when not open.
    RenderTarget* target() override;
    /// Shows the frame drawn into target(); nothing if not open.
    void present() override;
    /// The renderer's output size in pixels; 0 x 0 when not open.
    Size frameSize() const;

    /// Draw through GL ES 2.0 (else SDL_Renderer); read by open().
    bool useGles = true;
    /// Whether the open window draws through GL ES 2.0.
    bool drawsWithGles() const { return gles_ != nullptr; }

    /// Called with the SDL keycode of every key pressed; unset by default.
    std::function<void(int sdlKeycode)> onKey;

    /// A point SDL reports in window coordinates, in output pixels; unchanged for an empty window.
    static Vec2 windowToPixels(Vec2 point, Size windowSize, Size outputSize);

    /// Handles one SDL event as pollEvents does; false for SDL_QUIT.
    bool handleEvent(const SDL_Event& event, Application& app);

    /// The largest window of `proportions` that fits `area` (screen coordinates),
    /// centred in it. It grows in whole steps of the reduced ratio, so 4:3 stays
    /// exactly 4:3. An area too small for one step gets `proportions` itself.
    static Rect fitWindow(Size proportions, Rect area);

    /// The video driver SDL starts when left to choose ("x11", "wayland",
    /// "offscreen", ...), or "" when none starts. Leaves SDL video as it was.
    static std::string probeVideoDriver();

    /// Drivers whose windows no one can see.
    static bool driverShowsNothing(std::string_view driver);

    /// The SDL window; null when not open.
    SDL_Window* sdlWindow() const { return window_; }

    /// Whether the window is fullscreen (false when not open), and switching it, as F11 does.
    bool isFullscreen() const;
    void toggleFullscreen();

private:
    void fitFrameToScreen(Size proportions);
    void coverScreenByHand(bool on);
    Vec2 mouseToPixels(int x, int y) const;
    void syncFrameSize() const;
    unsigned prepareGles();  // the window flag for GL, or 0 (one log line) without GL
    bool startGles();
    int fingerId(long long sdlFinger, bool allocate);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    void* glContext_ = nullptr;  // SDL_GLContext
    std::unique_ptr<GlesRenderer> gles_;
    std::map<long long, int> fingers_;  // SDL finger id -> touch id
    bool mouseDown_ = false;
    int windowedPlace_[4] = {0, 0, 0, 0};  // x, y, width, height before fullscreen, in screen coordinates
    bool coveringByHand_ = false;          // fullscreen without a window manager
    bool videoInit_ = false;
};

}  // namespace fq
