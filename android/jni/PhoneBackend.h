// The backend of the Android library. The host owns the window, the thread and the clock, so
// opening, closing and polling do nothing here: input arrives through the natives. Sound is the
// host's player, through the engine the library made at load; drawing to the host's surface
// is not done here yet.
#pragma once

#include <memory>
#include <utility>

#include "engine/audio/SoundEngine.h"
#include "engine/backend/Backend.h"

namespace felquist {

class PhoneBackend : public fq::Backend {
public:
    /// The engine createSoundEngine hands over (once: the game launches once).
    void setSoundEngine(std::unique_ptr<fq::SoundEngine> engine) { sound_ = std::move(engine); }

    bool open(const std::string&, fq::Size size) override {
        size_ = size;
        return true;
    }
    void close() override {}
    std::unique_ptr<fq::SoundEngine> createSoundEngine() override { return std::move(sound_); }
    bool pollEvents(fq::Application&) override { return true; }
    void present(const fq::Node*) override {}
    bool renderToImage(const fq::Node*, fq::Image&) override { return false; }
    fq::Size frameSize() const override { return size_; }

private:
    std::unique_ptr<fq::SoundEngine> sound_;
    fq::Size size_{1024, 768};
};

}  // namespace felquist
