// The demo: a scripted walk through the game's screens, headless, with a
// screenshot of each written into a folder.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "app/Options.h"
#include "app/ScenarioRunner.h"

namespace felquist::runner {

/// The text of tests/scenarios/whole_morning.script, built into the program.
std::string_view demoScript();

/// `script` with its screenshots named in play order: the n-th `shot` writes
/// "NN-<name>.png", its name without the step number the script gives it
/// ("05-lamp-b", "dress-up-2-cap-on" as the 37th shot becomes "37-dress-up-cap-on").
std::string numberShots(std::string_view script);

/// Runs the demo into `options.demoDir` (or a new temporary folder), with a
/// README.txt that says what the folder's state.json is, and prints that folder
/// on `out`. Returns the exit status.
int runDemo(const Options& options, std::ostream& out, std::ostream& err, const AppFactory& makeApp);

/// The one folder that play without a display writes its demo into, so runs do not pile up:
/// "$XDG_CACHE_HOME/felquist/demo", else "~/.cache/felquist/demo", else one in the temporary
/// folder named for the user.
std::string playDemoFolder();

/// Removes what an earlier demo left in `folder` (its numbered shots, state.json, README.txt),
/// regular files only; anything else there stays.
void clearDemoFolder(const std::string& folder);

}  // namespace felquist::runner
