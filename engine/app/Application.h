// The application base. The platform creates one application object at start and
// calls it at four moments: when it asks for the surface attributes, when
// launching has finished, and when the app goes to the background and comes back.
#pragma once

#include "engine/base/Types.h"

namespace fq {

/// Bits per channel of the drawing surface, and of its depth and stencil buffers.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
public:
    /// Makes this the one application object (getInstance), until it is destroyed.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The one application object, or null before it is created.
    static Application* getInstance();

    /// The name the platform shows for the application (the window title); "" by default.
    virtual const char* displayName() const { return ""; }
    /// The size of the design space the application lays its screens out in, stretched over
    /// whatever frame the platform has; the window opens at it and shots are taken at it. The
    /// application sets it on its view in launchFinished.
    virtual Size designSize() const = 0;
    /// The surface the application wants; asked once, before launchFinished.
    virtual SurfaceAttributes surfaceAttributes() = 0;
    /// Builds the first scene; false aborts the launch.
    virtual bool launchFinished() = 0;
    /// The app went to the background / is coming back: each is called once per change.
    virtual void enteredBackground() = 0;
    virtual void willEnterForeground() = 0;
};

}  // namespace fq
