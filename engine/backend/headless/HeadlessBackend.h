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

    explicit HeadlessBackend(Renderer renderer = nullptr) : renderer_(renderer) {}

    bool open(const std::string&, Size size) override {
        size_ = size;
        return true;
    }
    void close() override {}
    std::unique_ptr<SoundEngine> createSoundEngine() override;
    bool pollEvents(Application&) override { return true; }
    void present(const Node*) override {}
    bool renderToImage(const Node* scene, Image& out) override;
    Size frameSize() const override { return size_; }

private:
    Renderer renderer_;
    Size size_{1024, 768};
};

}  // namespace fq
