// The runner on the real game: the launch path of the program and the demo's walk.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "app/Demo.h"
#include "app/ScenarioRunner.h"
#include "tests/app/RunnerFixture.h"

namespace felquist::test {
namespace {

using Json = nlohmann::ordered_json;

TEST_F(RunnerTest, GameLaunchesAsOnADevice) {
    options_.assets.clear();       // the built asset folder
    options_.strictAssets = true;  // every file the game loads is in the pack
    std::ostringstream err;
    ASSERT_EQ(runner::runScript("t.script", "dump start.json\n", options_, err, runner::makeGameApp), 0) << err.str();
    const Json d = readJson(out() / "start.json");
    EXPECT_EQ(d["scene"], "MRN_main_Screen");
    EXPECT_EQ(d["store"]["BOOL_coins"], true);
    EXPECT_EQ(d["store"]["Total_Level"], 1);
    EXPECT_EQ(d["music"]["file"], "bg_music.mp3");
    EXPECT_EQ(d["log"][0], "native library loaded");
}

// The whole morning (the demo) with every screenshot turned into a dump, so it runs
// without drawing: from a first launch through every activity to the closing scene.
TEST_F(RunnerTest, WholeMorningFromTheFirstLaunchToTheClosingScene) {
    options_.assets.clear();
    options_.strictAssets = true;
    const std::string script =
        std::regex_replace(std::string(runner::demoScript()), std::regex(R"(shot (\S+)\.png)"), "dump $1.json");
    std::ostringstream err;
    ASSERT_EQ(runner::runScript("whole_morning.script", script, options_, err, runner::makeGameApp), 0) << err.str();
    auto dump = [&](const std::string& name) { return readJson(out() / (name + ".json")); };

    // Each hand-over: the screen, the activity `whichLevel` names and the stored progress.
    struct HandOver {
        const char* dump;
        const char* scene;
        int whichLevel;
        int totalLevel;
    };
    const HandOver handOvers[] = {
        {"02-map", "MRN_level_Screen", 0, 1},
        {"03-wake-up", "MRN_level_1", 1, 1},
        {"09-loading", "MRN_level_1", 2, 2},
        {"10-next", "MRN_level_2", 2, 2},
        {"18-fresh", "MRN_level_2", 2, 3},
        {"19-breakfast", "MRN_level_3", 3, 3},
        {"26-loading", "MRN_level_3", 4, 4},
        {"27-next", "PKD_PlayArea", 4, 4},
        {"33-done", "PKD_DoneScreen", 4, 5},
        {"34-loading", "PKD_DoneScreen", 5, 5},
        {"35-next", "MRN_level_4", 5, 5},
        {"dress-up-4-dressed", "MRN_level_4", 5, 6},
        {"dress-up-5-loading", "MRN_level_4", 6, 6},
        {"pack-1-bubble", "MRN_level_5", 6, 6},
        {"pack-3-packed", "MRN_level_5", 6, 7},
        {"pack-4-loading", "MRN_level_5", 7, 7},
        {"pack-5-next", "WHL_level_Screen", 7, 7},
        {"wash-03-dirty", "WHL_level_1", 7, 7},
        {"wash-14-loading", "WHL_level_1", 8, 7},
        {"wash-15-next", "WHL_bus_Dressup", 8, 7},
        {"end-01-bus-comes", "MRN_level_Screen", 8, 7},
    };
    for (const HandOver& h : handOvers) {
        SCOPED_TRACE(h.dump);
        const Json d = dump(h.dump);
        EXPECT_EQ(d["scene"], h.scene);
        EXPECT_EQ(d["globals"]["whichLevel"], h.whichLevel);
        EXPECT_EQ(d["store"]["Total_Level"], h.totalLevel);
    }

    // Each loading screen lies over the finished activity.
    for (const char* name :
         {"09-loading", "26-loading", "34-loading", "dress-up-5-loading", "pack-4-loading", "wash-14-loading"}) {
        SCOPED_TRACE(name);
        const Json d = dump(name);
        bool loadingShown = false;
        for (const Json& child : d["tree"]["children"][0]["children"]) {
            loadingShown = loadingShown || child["class"] == "LoadingScreen";
        }
        EXPECT_TRUE(loadingShown);
    }

    // The closing scene plays on the map, silent since the bus wash stopped the music,
    // and is not stored.
    const Json end = dump("state");
    EXPECT_EQ(end["scene"], "MRN_level_Screen");
    EXPECT_EQ(end["globals"]["level_Complate"], true);
    EXPECT_FALSE(end["store"].contains("level_Complate"));
    EXPECT_EQ(end["music"]["state"], "stopped");
}

}  // namespace
}  // namespace felquist::test
