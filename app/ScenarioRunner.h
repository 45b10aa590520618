// The headless scenario runner: launches an application on the headless platform
// as a device would, then plays a script of input and virtual time line by line,
// writing JSON state dumps and screenshots where the script asks.
//
// Script lines (one command each; '#' starts a comment; blank lines are skipped):
//   wait S | frames N | down/move/up/cancel X Y [X2 Y2 ...] | tap X Y
//   drag X1 Y1 X2 Y2 [N] | back | key CODE | set bool|int|float KEY VALUE
//   background | foreground | dump PATH | shot PATH
//
// Choices made here:
// - Virtual time is the runner's own frame count (1/60 s each). In the background
//   the director is not stepped but frames still count; once the application has
//   ended, frames neither run nor count.
// - Touches and keys sent while in the background or after the end are dropped
//   (a device delivers none then); their frame still runs.
// - Relative dump and shot paths go under the output folder; missing parent
//   folders are created. Nothing else is written apart from the temporary store.
// - Limits for untrusted scripts: 4 MiB, lines of 4096 bytes, printable ASCII
//   outside comments, 10^7 frames a command, 10^8 frames a run, 10 touches an
//   event, coordinates within +-10^6, drags of at most 10000 moves.
//
// The director, the store, the log, the host bridge, the sound engine and the
// game's variables are process-wide: every run resets them before it starts and
// puts them back after, so runs can follow each other in one process.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "app/Options.h"
#include "engine/backend/RenderTarget.h"

namespace fq {
class Application;
}

namespace felquist::runner {

/// Makes the application object a run launches; the run owns and deletes it.
using AppFactory = std::function<fq::Application*()>;
/// Makes the off-screen target a run takes its shots with, of `pixels` (the design size);
/// null if it cannot. The run owns the target and releases it when it ends.
using ShotTargetMaker = std::function<std::unique_ptr<fq::ImageTarget>(fq::Size pixels)>;
/// The maker of `renderer`'s off-screen target: SDL's software renderer or GL ES on EGL.
ShotTargetMaker shotTargetMaker(Options::Renderer renderer);

/// Exit status of a bad script line, a missing script or bad options.
inline constexpr int kExitBadInput = 2;
/// Exit status of a strict run (--strict-assets) in which the game loaded a picture,
/// sound or particle file that the asset folder lacks or that cannot be decoded.
inline constexpr int kExitMissingAsset = 3;

/// One scripted run, line by line: takes over the process-wide state, launches the
/// application on the headless platform, then plays lines as a script file's would be.
/// The monkey drives the game through it, so what it sends is a script it can write out.
class ScriptRun {
public:
    /// `name` is the script's name in messages. Shots are taken with a target `makeShots`
    /// makes (tests) when given, else with the one `options.renderer` picks; it is made at the
    /// first shot.
    ScriptRun(std::string name, const Options& options, ShotTargetMaker makeShots = {});
    ~ScriptRun();
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    /// 0 when launched, else the exit status with one message on `err`.
    int launch(const AppFactory& makeApp, std::ostream& err);
    /// Plays the next line: 0, or the exit status with one message "name:line: reason".
    int play(std::string_view line, std::ostream& err);
    /// Frames run since launch.
    unsigned long long frames() const;

private:
    struct Impl;
    std::string name_;
    Options options_;
    ShotTargetMaker makeShots_;
    std::unique_ptr<Impl> impl_;
    std::size_t lineNumber_ = 0;
};

/// Runs the script file `options.script`. Returns the exit status; the one
/// message of a failed run goes to `err`.
int runScenario(const Options& options, std::ostream& err, const AppFactory& makeApp);

/// Runs `text` as a script called `name` (in messages).
int runScript(const std::string& name, std::string_view text, const Options& options, std::ostream& err,
              const AppFactory& makeApp);

/// Reads a script file safely (a pipe, device or folder is refused, not waited on);
/// false with one message on `err`.
bool readScript(const std::string& path, std::string& text, std::ostream& err);

/// The game's own entry point, as a factory.
fq::Application* makeGameApp();

}  // namespace felquist::runner
