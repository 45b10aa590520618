// What a platform backend supplies. The headless backend (tests, benchmarks,
// scripted runs) and the SDL2 backend (a window with sound) both implement it;
// nothing above this layer talks to SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace fq {

class Application;
class Node;
class SoundEngine;

/// An RGBA8 picture, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The pixel at column x, row y from the top-left; unchecked, both must be inside.
    Color4B at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

class Backend {
public:
    virtual ~Backend() = default;

    /// Opens the window (if any) of `size` pixels titled `title`; false if it cannot.
    virtual bool open(const std::string& title, Size size) = 0;
    /// Closes the window and what came with it; safe to call when not open.
    virtual void close() = 0;
    /// The sound engine this backend plays through.
    virtual std::unique_ptr<SoundEngine> createSoundEngine() = 0;
    /// Moves platform input into the director's queue and tells the application
    /// about background and foreground; false once the user closed the window.
    virtual bool pollEvents(Application& app) = 0;
    /// Draws `scene` to the window and shows it.
    virtual void present(const Node* scene) = 0;
    /// Draws `scene` into an offscreen image of the design size (1024 x 768); false if this backend
    /// cannot draw offscreen.
    virtual bool renderToImage(const Node* scene, Image& out) = 0;
    /// The window size in pixels; 1024 x 768 when there is none to measure.
    virtual Size frameSize() const = 0;
};

/// Writes `image` as a PNG file, replacing `path` whole (see writeFileAtomic): a failure
/// leaves what was there untouched. False (one log line, and the reason in `why` if given)
/// on failure, as when something other than a regular file is at `path`.
bool writePng(const std::string& path, const Image& image, std::string* why = nullptr);

}  // namespace fq
