// The windowed backend: an SDL2 window, SDL_mixer sound, and mouse, finger and
// key input.
//
// - Drawing goes through GlesRenderer in a GL ES 2.0 context SDL makes for the
//   window, as on a phone; with `useGles` off, or where no such context can be
//   made (one log line), through SdlRenderer on an SDL_Renderer.
// - The window opens at the requested size, resizable; the design space is
//   stretched over all of it, each axis on its own. Sizes are output pixels
//   (SDL_GetRendererOutputSize), so high-DPI windows map input correctly.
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

#include "engine/backend/Backend.h"

struct SDL_Window;
union SDL_Event;

namespace fq {

class GlesRenderer;
class SdlRenderer;

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    bool open(const std::string& title, Size size) override;
    void close() override;
    std::unique_ptr<SoundEngine> createSoundEngine() override;
    bool pollEvents(Application& app) override;
    void present(const Node* scene) override;
    bool renderToImage(const Node* scene, Image& out) override;
    Size frameSize() const override;

    /// Draw through GL ES 2.0 (else SDL_Renderer); read by open().
    bool useGles = true;
    /// Whether the open window draws through GL ES 2.0.
    bool drawsWithGles() const { return gles_ != nullptr; }

    /// Called with the SDL keycode of every key pressed.
    std::function<void(int sdlKeycode)> onKey;

    /// A point SDL reports in window coordinates, in output pixels.
    static Vec2 windowToPixels(Vec2 point, Size windowSize, Size outputSize);

    /// Handles one SDL event as pollEvents does; false for SDL_QUIT.
    bool handleEvent(const SDL_Event& event, Application& app);

private:
    Vec2 mouseToPixels(int x, int y) const;
    Vec2 toDesign(Vec2 pixel) const;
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
    bool videoInit_ = false;
};

}  // namespace fq
