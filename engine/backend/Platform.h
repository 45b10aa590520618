// What a platform puts together for the runtime (engine/app/Runtime.h), piece by piece:
//   - its window and events (Window), if it has a window of its own;
//   - its render target (RenderTarget): the window's, a surface the host owns, or none;
//   - its sound engine (engine/audio/SoundEngine.h), made at each launch and installed as
//     the shared one;
//   - its store, given to SettingsStore::shared() (a file by default, or a SettingsBackend);
//   - its asset source, given to Assets (a folder by default, or an AssetSource).
// A piece it lacks stays empty: the headless platform has no window and no target, a phone has
// a target but no window (the host owns it). Nothing above this layer names a platform.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/backend/RenderTarget.h"
#include "engine/base/Types.h"

namespace fq {

class Application;
class SoundEngine;

/// A platform's own window and its events.
class Window {
public:
    virtual ~Window() = default;

    /// Opens the window of `size` pixels titled `title`; false if it cannot.
    virtual bool open(const std::string& title, Size size) = 0;
    /// Closes the window and what came with it; safe to call when not open.
    virtual void close() = 0;
    /// Moves pending input into the director's queue and tells the application about
    /// background and foreground; false once the user closed the window.
    virtual bool pollEvents(Application& app) = 0;
    /// Where the window's frames are drawn; null while it is not open.
    virtual RenderTarget* target() = 0;
    /// Shows the frame just drawn into target().
    virtual void present() = 0;
};

struct Platform {
    Window* window = nullptr;                                 // null: no window of its own
    RenderTarget* target = nullptr;                           // where frames go without a window; null: none drawn
    std::function<std::unique_ptr<SoundEngine>()> makeSound;  // null: no sound engine
    bool threads = true;  // false where a worker thread cannot be started (the web page)

    /// The target frames are drawn into: the window's when there is one.
    RenderTarget* frameTarget() const { return window ? window->target() : target; }
};

}  // namespace fq
