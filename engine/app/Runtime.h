// Drives an application on a backend: the launch in the platform's order
// (window, surface attributes, launch finished), background and foreground, and
// the real-time frame loop of windowed play.
#pragma once

namespace fq {

class Application;
class Backend;

class Runtime {
public:
    /// Opens the backend, installs its sound engine, then asks the application for
    /// its surface attributes and runs its launch. False if either step fails.
    static bool launch(Application& app, Backend& backend);
    /// Steps the director in real time (elapsed time capped at 0.1 s) and presents
    /// each frame, until the window closes or the application ends. Returns 0.
    static int runLoop(Application& app, Backend& backend);
    /// Tells the application it went to the background / came back; a repeat of the state it is
    /// in already does nothing. While in the background the loop draws nothing.
    static void enterBackground(Application& app);
    static void enterForeground(Application& app);
    /// True between enterBackground and enterForeground; false after launch.
    static bool inBackground();
};

}  // namespace fq
