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
}

}  // namespace
}  // namespace felquist::test
