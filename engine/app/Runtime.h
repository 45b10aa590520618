// Drives an application on a platform (engine/backend/Platform.h): the launch in the
// platform's order (window, sound, surface attributes, launch finished), background and
// foreground, the one frame step every host runs (the window loop, the scenario runner,
// a host's draw call), and the real-time frame loop of windowed play.
#pragma once

#include "engine/base/Types.h"

namespace fq {

class Application;
struct Platform;

class Runtime {
public:
    /// The longest frame a step runs: a host clock that jumps must not make the game leap.
    static constexpr float kMaxFrameSeconds = 0.1f;

    /// Opens the platform's window (if any) at the application's design size, installs its
    /// sound engine, then asks the application for its surface attributes and runs its launch.
    /// False if either step fails.
    static bool launch(Application& app, const Platform& platform);
    /// One frame of `seconds` of real time: capped at kMaxFrameSeconds, a bad or negative value
    /// counting as 0; the director is not stepped while in the background. False once the
    /// application has ended (then, or earlier).
    static bool step(float seconds);
    /// Gives the view the frame size of the platform's target (the design size while the target
    /// has none), so drawing and touches stretch over what is there.
    static void syncFrameSize(const Platform& platform);
    /// Runs the platform's window in real time: polls it, steps, draws into its target and
    /// shows each frame, until the window closes or the application ends; then closes the
    /// window. Returns 0 (at once, without a window).
    static int runLoop(Application& app, const Platform& platform);
    /// Tells the application it went to the background / came back; a repeat of the state it is
    /// in already does nothing. While in the background the loop draws nothing.
    static void enterBackground(Application& app);
    static void enterForeground(Application& app);
    /// True between enterBackground and enterForeground; false after launch.
    static bool inBackground();
};

}  // namespace fq
