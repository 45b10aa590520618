// The application base. The platform creates one application object at start and
// calls it at four moments: when it asks for the surface attributes, when
// launching has finished, and when the app goes to the background and comes back.
#pragma once

namespace fq {

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The one application object, or null before it is created.
    static Application* getInstance();

    /// The name the platform shows for the application (the window title).
    virtual const char* displayName() const { return ""; }
    virtual SurfaceAttributes surfaceAttributes() = 0;
    /// Builds the first scene; false aborts the launch.
    virtual bool launchFinished() = 0;
    virtual void enteredBackground() = 0;
    virtual void willEnterForeground() = 0;
};

}  // namespace fq
