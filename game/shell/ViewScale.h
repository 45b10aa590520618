// The screen overlay: every frame it squeezes its screen vertically while the host
// asks for room for a banner ("viewScale"), towards the bottom edge when the
// banner is at the top and towards the top edge when it is at the bottom. Built,
// it switches the whole input dispatching back on. It draws nothing.
#pragma once

#include "engine/scene/Layer.h"

namespace felquist {

class ViewScale : public fq::Layer {
public:
    static ViewScale* create() { return fq::createWithInit<ViewScale>(); }
    bool init() override;

    /// Remembers the screen to squeeze (not owned; the overlay is its child).
    void scaleView(fq::Node* node) { target = node; }
    /// Switches all touch and key input on.
    static void TouchOn();

    void update(float dt) override;
    const char* className() const override { return "ViewScale"; }

private:
    fq::Node* target = nullptr;
};

}  // namespace felquist
