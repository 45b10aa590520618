// The command line of the felquist program.
//
//   felquist                      play in a window
//   felquist --headless --script FILE [--seed N] [--store PATH] [--assets DIR] [--out DIR]
//   felquist --headless --monkey N [--seed S] [--assets DIR] [--out DIR]
//   felquist --demo [DIR]         the demo, headless, screenshots into DIR
//   felquist --help
//
// --seed, --store and --assets apply to every mode; --strict-assets to headless runs
// and the demo. Values may follow as the next
// argument or after '=' (--seed=7).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace felquist::runner {

struct Options {
    enum class Mode { Play, Headless, Demo, Help };
    Mode mode = Mode::Play;
    std::string script;                 // --script (headless)
    unsigned long long monkeyEvents = 0;  // --monkey N (headless, instead of a script)
    bool strictAssets = false;          // --strict-assets: a file not had fails the run (exit 3)
    bool hostKeys = false;              // --host-keys (play): B and M stand in for the host, for the run
    unsigned long long frameLimit = 0;  // frames a run may last; 0: the runner's cap (no option; fuzzers)
    std::optional<std::uint32_t> seed;  // unset: 1 headless, the clock in play
    std::string store;                  // empty: a temporary store (headless, demo), the user's (play)
    std::string assets;                 // empty: defaultAssetDir()
    std::string out;                    // empty: the current folder (headless)
    std::string demoDir;                // empty: a new temporary folder (demo)
};

struct ParsedOptions {
    std::optional<Options> options;  // unset when the line was refused
    std::string error;               // why it was refused
};

/// Checks the arguments after the program name.
ParsedOptions parseOptions(const std::vector<std::string>& args);

/// The --help text.
std::string usage(const std::string& program);

/// The asset folder the build produced.
std::string defaultAssetDir();

}  // namespace felquist::runner
