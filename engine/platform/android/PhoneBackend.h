// The backend of the Android library. The host owns the window, the thread, the GL context and
// the clock, so opening, closing and polling do nothing here: input arrives through the natives.
// Sound is the host's player, through the engine the library made at load. Frames are drawn by
// the GL ES 2.0 renderer into the framebuffer of the context the host made current on the
// calling thread; with no context current nothing is drawn (and no GL call is made).
#pragma once

#include <memory>
#include <utility>

#include "engine/audio/SoundEngine.h"
#include "engine/backend/Backend.h"
#include "engine/backend/gles/GlesRenderer.h"

namespace fq {

class PhoneBackend : public Backend {
public:
    /// The engine createSoundEngine hands over (once: the game launches once).
    void setSoundEngine(std::unique_ptr<SoundEngine> engine) { sound_ = std::move(engine); }
    /// The host's surface in pixels, as its last onSurfaceChanged gave it.
    void setSurfaceSize(Size size) { size_ = size; }
    /// The host made a new GL context: every GL object of the old one is gone.
    void contextCreated() { renderer_.contextLost(); }

    /// The host owns the window: opening always succeeds and, like closing, does nothing.
    bool open(const std::string&, Size) override { return true; }
    void close() override {}
    /// The engine setSoundEngine gave (null once handed over, or if none was given).
    std::unique_ptr<SoundEngine> createSoundEngine() override { return std::move(sound_); }
    /// Input comes through the natives: nothing to poll; always true.
    bool pollEvents(Application&) override { return true; }
    /// Draws `scene` over the whole surface if a GL context is current.
    void present(const Node* scene) override;
    /// No offscreen drawing here: always false.
    bool renderToImage(const Node*, Image&) override { return false; }
    /// The size setSurfaceSize gave; 1024 x 768 before.
    Size frameSize() const override { return size_; }

private:
    std::unique_ptr<SoundEngine> sound_;
    GlesRenderer renderer_;
    Size size_{1024, 768};
};

}  // namespace fq
