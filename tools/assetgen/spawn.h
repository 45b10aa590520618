// spawn.h - runs an external tool (text2wave, fluidsynth, sox, lame) with an argv array, never through a shell,
// so file names with spaces and "!" pass unchanged.
#pragma once
#include <string>
#include <vector>

namespace assetgen {

/// Runs argv[0] (looked up in PATH) with the given arguments, waits for it, and returns true when
/// it exited with status 0. Its stdout and stderr go to /dev/null unless `verbose` is set.
bool runTool(const std::vector<std::string>& argv, bool verbose = false);

}  // namespace assetgen
