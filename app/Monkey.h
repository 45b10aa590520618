// The monkey: random input for the whole game, checked as it goes.
//
//   felquist --headless --monkey N [--seed S] [--strict-assets] [--assets DIR] [--out DIR]
//
// It sends N random events through the scenario runner, so everything it does is a
// script line: taps and drags aimed mostly at the visible sprites of the running scene
// (so buttons, tools and items really get hit), random taps, multi-finger touches,
// cancelled touches, waits, back keys, background and foreground, and the host's own
// stored keys with values the host may write. After every line it checks that
//   - the running scene holds a known screen at z 0,
//   - input is not left switched off (for more than kInputOffLimit seconds),
//   - the game's stored keys keep their types and ranges, and the host's keep theirs;
// and now and then (and at the end) that the game is not stuck: within a bounded
// number of back presses, taps on the buttons that lead out (the exit popup's yes,
// a panel's close button) and waits for the loading screen, it reaches the map or
// the title, or ends.
//
// The events come in launches: each starts the game afresh (new temporary store,
// game random source seeded with S), sometimes opens more of the map by writing
// "Total_Level" as a first line or walks into the game along the demo's script,
// and lasts until the game ends or for kLaunchEvents events. On a fault the lines of the launch so far go into
// "monkey-S.script" in --out, with a comment naming the fault: running that script
// with --seed S reproduces the state. The monkey's own choices come from a
// generator seeded with S, apart from the game's random source, so a crash (which
// writes nothing) comes back with the same --monkey N --seed S.
//
// Screens are found by class name, so new screens are covered once their class is
// in the known list.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"

namespace felquist::runner {

/// Exit status of a monkey run that found a fault.
inline constexpr int kExitMonkeyFault = 4;

/// What the monkey knows of the application it drives.
struct MonkeyRules {
    std::vector<std::string> screens;      // classes the running scene may hold at z 0
    std::vector<std::string> homeScreens;  // where the not-stuck check may stop
    std::string titleScreen;               // back is pressed less here: it ends the game
    std::vector<std::string> waysOut;      // pictures of buttons that leave or close (the exit
                                           // popup's yes, a panel's close), tapped by the stuck check
    std::string loadingScreen;             // an overlay that leaves by itself: wait for it
    std::string progressKey;               // written at a launch's start to open more screens
    int progressMax = 0;                   // ... with a value from 1 to this
    struct IntKey {
        std::string key;
        int lo, hi;
    };
    std::vector<std::string> boolKeys;      // the game's stored keys that must stay bools
    std::vector<IntKey> intKeys;            // ... that must stay ints within lo..hi
    std::vector<std::string> hostBoolKeys;  // the host's bools, written at random
    std::string hostRateKey;                // the host's float, written within (0, 1]
    std::string hostRateSwitch;             // the bool that applies it: the host writes the rate first
    // Scripted walks a launch may first play, so random play also begins deep in the
    // game: the first (the demo's whole morning) for a random stretch from its start,
    // the others (ways to screens the morning does not pass) whole. Lines that write
    // files (dump, shot) are left out.
    std::vector<std::string> preludes;
};

/// The game's screens and keys.
MonkeyRules gameMonkeyRules();

struct MonkeyReport {
    unsigned long long events = 0;
    unsigned long long frames = 0;
    unsigned long long launches = 0;
    unsigned long long stuckChecks = 0;
    std::vector<std::string> screensSeen;
    std::string fault;       // empty when none was found
    std::string scriptPath;  // the reproducing script, when a fault was found
};

/// Runs `options.monkeyEvents` events; 0, kExitMonkeyFault, or the status of a
/// run that could not start. A summary goes to `out`, a fault's message to `err`.
int runMonkey(const Options& options, const MonkeyRules& rules, std::ostream& out, std::ostream& err,
              const AppFactory& makeApp, MonkeyReport* report = nullptr);

}  // namespace felquist::runner
