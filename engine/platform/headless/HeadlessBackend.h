// The headless backend: no window and no audio device. Input arrives from the
// caller (tests, the scenario runner) straight into the director's queue; sound
// is the silent recorder. Screenshots are drawn by the offscreen renderer it is
// given (the SDL backend's software renderer); without one it cannot draw, which
// keeps this core backend free of SDL.
#pragma once

#include "engine/backend/Backend.h"

namespace fq {

class HeadlessBackend : public Backend {
public:
    using Renderer = bool (*)(const Node* scene, Image& out);

    /// Draws screenshots with `renderer`; none by default (renderToImage then fails).
    explicit HeadlessBackend(Renderer renderer = nullptr) : renderer_(renderer) {}

    /// Takes `size` as the frame size and always succeeds; close does nothing.
    bool open(const std::string&, Size size) override {
        size_ = size;
        return true;
    }
    void close() override {}
    /// A new silent recorder (RecordingSound).
    std::unique_ptr<SoundEngine> createSoundEngine() override;
    /// Nothing to poll (input is queued by the caller); always true.
    bool pollEvents(Application&) override { return true; }
    /// No window: draws nothing.
    void present(const Node*) override {}
    /// The renderer given at construction; false without one.
    bool renderToImage(const Node* scene, Image& out) override;
    /// The size given to open; 1024 x 768 before.
    Size frameSize() const override { return size_; }

private:
    Renderer renderer_;
    Size size_{1024, 768};
};

}  // namespace fq
