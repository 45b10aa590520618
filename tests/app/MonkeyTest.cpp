// The monkey on the runner's test application: the faults it must find and the
// script it writes for them. The game itself is monkeyed by the Monkey.Seed* tests.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Monkey.h"
#include "tests/app/RunnerFixture.h"

namespace felquist::test {
namespace {

using Json = nlohmann::ordered_json;

// The baseline that the test application satisfies: its one screen is both a known screen and a
// home screen. The fault cases below start from a fresh copy and break it in one place each.
runner::MonkeyRules testRules() {
    runner::MonkeyRules rules;
    rules.screens = {"TestScreen"};
    rules.homeScreens = {"TestScreen"};
    rules.hostBoolKeys = {"banner"};
    rules.hostRateKey = "rate";
    rules.hostRateSwitch = "banner";
    return rules;
}

TEST_F(RunnerTest, MonkeyPlaysOnAHealthyScreenAndSaysWhatItDid) {
    options_.monkeyEvents = 3000;
    options_.seed = 5;
    std::ostringstream log, err;
    runner::MonkeyReport report;
    EXPECT_EQ(runner::runMonkey(options_, testRules(), log, err, makeTestApp, &report), 0) << err.str();
    EXPECT_EQ(report.events, 3000u);
    // The 3000 events therefore split into 2000 and 1000.
    EXPECT_EQ(report.launches, 2u);  // a launch lasts at most 2000 events
    EXPECT_GE(report.stuckChecks, 2u);
    EXPECT_GT(report.frames, 3000u);
    EXPECT_EQ(report.screensSeen, std::vector<std::string>{"TestScreen"});
    // rfind with position 0 can match only at the very start, so this is a "starts with" check;
    // the rest of the summary line is left open.
    EXPECT_EQ(log.str().rfind("monkey: seed 5: 3000 events, ", 0), 0u) << log.str();
    EXPECT_TRUE(err.str().empty());
    // A script is written only for a fault, so a healthy run must leave none behind.
    EXPECT_FALSE(fs::exists(out() / "monkey-5.script"));
}

// Each broken rule is found, and the script written for it replays, with the same
// seed, to the frame where the fault was found.
TEST_F(RunnerTest, MonkeyFaultsComeWithTheScriptThatReproducesThem) {
    // One way to break the rules and the start of the fault it must give. The fault is compared as
    // a prefix, so text that depends on the run, such as the stored value after "holds ", need not
    // be known here.
    struct Case {
        const char* name;
        std::function<void(runner::MonkeyRules&)> rule;
        const char* fault;
    };
    const Case cases[] = {
        {"unknown screen", [](runner::MonkeyRules& r) { r.screens = {"Other"}; },
         "the running scene holds \"TestScreen\", not a known screen"},
        {"stuck", [](runner::MonkeyRules& r) { r.homeScreens = {"Home"}; },
         "stuck on TestScreen: 40 back presses, taps on the ways out and waits did not reach the map or the title"},
        {"key gone", [](runner::MonkeyRules& r) { r.boolKeys = {"coins"}; }, "the stored key \"coins\" is gone"},
        {"key out of range",
         [](runner::MonkeyRules& r) {
             r.progressKey = "level";
             r.progressMax = 9;
             r.intKeys = {{"level", 10, 20}};
         },
         "the stored key \"level\" holds "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses seed 3 and so the same file names. Emptying the folder makes sure that
        // the script and dump read below come from this case and not from the one before.
        fs::remove_all(out());
        runner::MonkeyRules rules = testRules();
        c.rule(rules);
        options_.monkeyEvents = 500;
        options_.seed = 3;
        std::ostringstream log, err;
        runner::MonkeyReport report;
        ASSERT_EQ(runner::runMonkey(options_, rules, log, err, makeTestApp, &report), runner::kExitMonkeyFault);
        EXPECT_EQ(report.fault.rfind(c.fault, 0), 0u) << report.fault;
        EXPECT_NE(err.str().find(report.fault), std::string::npos) << err.str();
        ASSERT_EQ(report.scriptPath, (out() / "monkey-3.script").string());

        // The script must name its seed in the first line and carry the reported fault as a whole
        // line; the "\n" in the search rules out a fault that is cut short or run on.
        std::string script;
        ASSERT_TRUE(runner::readScript(report.scriptPath, script, err));
        EXPECT_EQ(script.rfind("# Written by the monkey (seed 3, event ", 0), 0u);
        EXPECT_NE(script.find("# Fault: " + report.fault + "\n"), std::string::npos);
        // The replay goes through the ordinary scenario path with the same options, seed included.
        // The script is cleared again at the end of the loop, so the next case starts its monkey
        // run without one.
        options_.script = report.scriptPath;
        std::ostringstream replayErr;
        ASSERT_EQ(runner::runScenario(options_, replayErr, makeTestApp), 0) << replayErr.str();
        const Json d = readJson(out() / "monkey-3.json");
        // Equal frame counts show that the replay stopped at the frame of the fault and not merely
        // somewhere on the same screen.
        EXPECT_EQ(d["frame"], report.frames);
        EXPECT_EQ(d["scene"], "TestScreen");
        options_.script.clear();
    }
}

// Seed 11 runs twice and seed 12 once. The first two scripts must be equal, and the third must
// differ, which shows that the seed really steers the events.
TEST_F(RunnerTest, MonkeyWithTheSameSeedSendsTheSameEvents) {
    runner::MonkeyRules rules = testRules();
    rules.homeScreens = {"Home"};  // fails at the first stuck check, writing what it sent
    options_.monkeyEvents = 800;
    std::vector<std::string> scripts;
    for (std::uint32_t seed : {11u, 11u, 12u}) {
        options_.seed = seed;
        std::ostringstream log, err;
        runner::MonkeyReport report;
        // The status is not checked here, because a run that found no fault would have no script
        // and fail at the readScript below.
        runner::runMonkey(options_, rules, log, err, makeTestApp, &report);
        std::string text;
        ASSERT_TRUE(runner::readScript(report.scriptPath, text, err)) << err.str();
        // Drops the header up to the end of its "# Reproduce" line. The header names the seed, so
        // with it scripts 0 and 2 would differ even if their events were the same. If that line
        // were missing, substr would throw and the test would fail.
        scripts.push_back(text.substr(text.find('\n', text.find("# Reproduce"))));
    }
    EXPECT_EQ(scripts[0], scripts[1]);
    EXPECT_NE(scripts[0], scripts[2]);
}

}  // namespace
}  // namespace felquist::test
