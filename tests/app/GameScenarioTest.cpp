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
    options_.assets.clear();  // the built asset folder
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

// The demo with every screenshot turned into a dump, so it runs without drawing.
TEST_F(RunnerTest, DemoWalksThroughTheScreens) {
    options_.assets.clear();
    options_.strictAssets = true;
    const std::string script =
        std::regex_replace(std::string(runner::demoScript()), std::regex(R"(shot (\S+)\.png)"), "dump $1.json");
    std::ostringstream err;
    ASSERT_EQ(runner::runScript("demo.script", script, options_, err, runner::makeGameApp), 0) << err.str();
    auto sceneAt = [&](const char* name) { return readJson(out() / (std::string(name) + ".json"))["scene"]; };
    EXPECT_EQ(sceneAt("01-title"), "MRN_main_Screen");
    EXPECT_EQ(sceneAt("02-map"), "MRN_level_Screen");
    EXPECT_EQ(sceneAt("03-wake-up"), "MRN_level_1");
    EXPECT_EQ(sceneAt("08-awake"), "MRN_level_1");
    const Json loading = readJson(out() / "09-loading.json");
    bool loadingShown = false;
    for (const Json& child : loading["tree"]["children"][0]["children"]) {
        loadingShown = loadingShown || child["class"] == "LoadingScreen";
    }
    EXPECT_TRUE(loadingShown);
    EXPECT_EQ(loading["globals"]["whichLevel"], 2);
    EXPECT_NE(sceneAt("10-next"), "MRN_level_1");
    // Freshen up and breakfast are played to their ends.
    EXPECT_EQ(sceneAt("10-next"), "MRN_level_2");
    EXPECT_EQ(readJson(out() / "18-fresh.json")["store"]["Total_Level"], 3);
    EXPECT_EQ(sceneAt("19-breakfast"), "MRN_level_3");
    EXPECT_EQ(readJson(out() / "25-fed.json")["store"]["Total_Level"], 4);
    EXPECT_EQ(readJson(out() / "26-loading.json")["globals"]["whichLevel"], 4);
    // The lunch box follows breakfast and hands over after its done screen.
    EXPECT_EQ(sceneAt("27-next"), "PKD_PlayArea");
    EXPECT_EQ(sceneAt("32-full-box"), "PKD_PlayArea");
    EXPECT_EQ(sceneAt("33-done"), "PKD_DoneScreen");
    EXPECT_EQ(readJson(out() / "34-loading.json")["globals"]["whichLevel"], 5);
    const Json dressed = readJson(out() / "dress-up-4-dressed.json");
    EXPECT_EQ(dressed["scene"], "MRN_level_4");
    EXPECT_EQ(dressed["store"]["Total_Level"], 6);
    const Json packed = readJson(out() / "pack-3-packed.json");
    EXPECT_EQ(packed["scene"], "MRN_level_5");
    EXPECT_EQ(packed["store"]["Total_Level"], 7);

    EXPECT_EQ(sceneAt("wash-01-select"), "WHL_level_Screen");
    EXPECT_EQ(sceneAt("wash-03-dirty"), "WHL_level_1");
    EXPECT_EQ(sceneAt("wash-13-pumped"), "WHL_level_1");
    EXPECT_EQ(readJson(out() / "wash-14-loading.json")["globals"]["whichLevel"], 8);

    // The bus dress-up, then the exit popup's yes and the map's closing scene.
    EXPECT_EQ(sceneAt("bus-01-dressup"), "WHL_bus_Dressup");
    EXPECT_EQ(sceneAt("end-04-at-school"), "MRN_level_Screen");
    EXPECT_EQ(readJson(out() / "state.json")["globals"]["level_Complate"], true);
}

}  // namespace
}  // namespace felquist::test
