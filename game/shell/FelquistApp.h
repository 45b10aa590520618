// The application object: the game's answer to the platform's lifecycle. It has
// no state of its own; the launch prepares the view, the lunch-box choices, the
// first-launch progress and the music, and runs the title screen.
#pragma once

#include "engine/app/Application.h"

namespace felquist {

/// The design space every screen is laid out in, stretched over the whole frame.
inline constexpr fq::Size kDesignSize{1024, 768};

class FelquistApp : public fq::Application {
public:
    const char* displayName() const override { return "Felquist"; }
    fq::Size designSize() const override { return kDesignSize; }
    fq::SurfaceAttributes surfaceAttributes() override;
    bool launchFinished() override;
    void enteredBackground() override;
    void willEnterForeground() override;
};

}  // namespace felquist
