// The demo: a scripted walk through the game's screens, headless, with a
// screenshot of each written into a folder.
#pragma once

#include <iosfwd>
#include <string_view>

#include "app/Options.h"
#include "app/ScenarioRunner.h"

namespace felquist::runner {

/// The text of tests/scenarios/whole_morning.script, built into the program.
std::string_view demoScript();

/// Runs the demo into `options.demoDir` (or a new temporary folder) and prints
/// that folder on `out`. Returns the exit status.
int runDemo(const Options& options, std::ostream& out, std::ostream& err, const AppFactory& makeApp);

}  // namespace felquist::runner
