// The wake-up scenario kept in tests/scenarios, run on the real game.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "tests/app/RunnerFixture.h"

namespace felquist::test {
namespace {

using Json = nlohmann::ordered_json;

TEST_F(RunnerTest, WakeUpFromTitleToTheNextActivity) {
    // Has to be set before playScenario() for the run to see it.
    options_.strictAssets = true;
    playScenario("wake_up.script");

    EXPECT_EQ(dump("01-title.json")["scene"], "MRN_main_Screen");
    EXPECT_EQ(dump("02-map.json")["scene"], "MRN_level_Screen");
    const Json level = dump("03-level.json");
    EXPECT_EQ(level["scene"], "MRN_level_1");
    EXPECT_EQ(level["globals"]["whichLevel"], 1);
    // Must stop the test when the list is empty, because back() on an empty array is undefined.
    ASSERT_FALSE(level["host_calls"].empty());
    EXPECT_EQ(level["host_calls"].back()["method"], "cache_Interstitial");

    // Neither the wrong tap nor the too-quick one clicks.
    EXPECT_EQ(countPlays(dump("04-wrong-tap.json"), "Button_Click.mp3"), 0);
    EXPECT_EQ(countPlays(dump("05-quick-tap.json"), "Button_Click.mp3"), 1);

    const Json finished = dump("06-finished.json");
    // Counts run from the start of the scenario, not from the previous dump, so 6 includes the
    // click already seen in the quick-tap dump.
    EXPECT_EQ(countPlays(finished, "Button_Click.mp3"), 6);
    EXPECT_EQ(finished["store"]["Total_Level"], 2);

    const Json loading = dump("07-loading.json");
    EXPECT_TRUE(hasChildOfClass(loading["tree"], "LoadingScreen"));
    // whichLevel already names the next level while the loading screen is still up.
    EXPECT_EQ(loading["globals"]["whichLevel"], 2);
    EXPECT_EQ(loading["globals"]["isExitShow"], true);
    EXPECT_EQ(loading["store"]["rectads"], true);

    // Freshen up follows, after one interstitial.
    const Json routed = dump("08-routed.json");
    EXPECT_EQ(routed["scene"], "MRN_level_2");
    EXPECT_EQ(countHostCalls(routed, "showInterstitial"), 1);
    // The flag was true during loading and has to be cleared once the next level is showing, while
    // the stored Total_Level stays at 2.
    EXPECT_EQ(routed["globals"]["isExitShow"], false);
    EXPECT_EQ(routed["store"]["Total_Level"], 2);
}

}  // namespace
}  // namespace felquist::test
