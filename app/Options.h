// The command line of the felquist program.
//
//   felquist [--new-game] [--verbose]  play in a window
//   felquist --headless --script FILE [--seed N] [--store PATH] [--assets DIR] [--out DIR]
//   felquist --headless --monkey N [--seed S] [--assets DIR] [--out DIR]
//   felquist --demo [DIR]         the demo, headless, screenshots into DIR
//   felquist --help
//
// --renderer gles|sdl picks the drawing: in a window GL ES 2.0 (the default,
// falling back to SDL_Renderer without GL) or SDL_Renderer; for shots the
// software renderer (the default) or GL ES 2.0 off-screen through EGL.
// --seed, --store and --assets apply to every mode; --strict-assets to headless runs
// and the demo; --new-game and --verbose to window play. Values may follow as the next
// argument or after '=' (--seed=7).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace felquist::runner {

struct Options {
    enum class Mode { Play, Headless, Demo, Help };
    enum class Renderer { Default, Sdl, Gles };
    Mode mode = Mode::Play;
    Renderer renderer = Renderer::Default;  // --renderer
    std::string script;                     // --script (headless)
    unsigned long long monkeyEvents = 0;    // --monkey N (headless, instead of a script)
    bool strictAssets = false;              // --strict-assets: a file not had fails the run (exit 3)
    bool hostKeys = false;                  // --host-keys (play): B and M stand in for the host, for the run
    unsigned long long frameLimit = 0;      // frames a run may last; 0: the runner's cap (no option; fuzzers)
    std::optional<std::uint32_t> seed;      // unset: 1 headless, the clock in play
    std::string store;                      // empty: a temporary store (headless, demo), the user's (play)
    std::string assets;                     // empty: defaultAssetDir()
    std::string out;                        // empty: the current folder (headless)
    std::string demoDir;                    // empty: a new temporary folder (demo)
    bool newGame = false;                   // --new-game: play from a first launch in a store of this run only
    bool verbose = false;                   // --verbose: debug lines and the sound library's messages on stderr
};

struct ParsedOptions {
    std::optional<Options> options;  // unset when the line was refused
    std::string error;               // why it was refused
};

/// Checks the arguments after the program name.
ParsedOptions parseOptions(const std::vector<std::string>& args);

/// The --help text.
std::string usage(const std::string& program);

/// The asset folder: the one installed beside the program, else (for a program run
/// from the build folder) the one the build produced.
std::string defaultAssetDir();

/// Where window play keeps the progress of this user.
std::string userStorePath();

}  // namespace felquist::runner
