// The freshen-up and breakfast scenarios kept in tests/scenarios, run on the real
// game from the map through the level to the loading screen and what follows it.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "tests/app/RunnerFixture.h"

namespace felquist::test {
namespace {

using Json = nlohmann::ordered_json;

// The count is a running total since launch, so a screen that asks for no ad shows the same number
// as the dump before it, not zero.
int interstitials(const Json& dump) {
    return countHostCalls(dump, "showInterstitial");
}

// Returns a reference into `dump`, so a result kept in a variable needs a dump that is itself
// kept; a temporary dump serves only within one expression. `nth` counts from 0 over the tree,
// depth first in drawing order. When the picture is absent the test is marked failed and a static
// empty object stands in, so the reference stays valid after the return.
const Json& image(const Json& dump, const std::string& name, int nth = 0) {
    static const Json missing = Json::object();
    const Json* found = findImage(dump["tree"], name, nth);
    EXPECT_NE(found, nullptr) << name;
    return found ? *found : missing;
}

using RoomLevelsScenario = RunnerTest;

TEST_F(RoomLevelsScenario, FreshenUpFromTheMapToBreakfast) {
    playScenario("freshen_up.script");

    // The map asks for the interstitial before starting activity 2.
    EXPECT_EQ(interstitials(dump("01-map.json")), 0);
    const Json level = dump("02-level.json");
    EXPECT_EQ(level["scene"], "MRN_level_2");
    EXPECT_EQ(level["globals"]["whichLevel"], 2);
    EXPECT_EQ(interstitials(level), 1);

    // Touching the disabled brush and towel takes nothing: the hint keeps showing.
    EXPECT_EQ(image(dump("03-disabled.json"), "Indication_Hand.png")["opacity"], 255);

    const Json failed = dump("04-failed.json");
    EXPECT_EQ(image(failed, "past-2.png")["visible"], true);
    // The screen is 768 points high, so a larger y means that this picture is still outside it.
    EXPECT_GT(image(failed, "past-1.png")["y"].get<double>(), 768);
    // Opacity tells a disabled thing from an enabled one by a single step the eye cannot see: the
    // brush reads 254 here and 255 once the paste is on. The checks must therefore compare
    // exactly.
    EXPECT_EQ(image(failed, "brush.png")["opacity"], 254);
    // The too-quick drag moved nothing.
    EXPECT_GT(image(dump("05-quick.json"), "past-1.png")["y"].get<double>(), 768);
    EXPECT_EQ(image(dump("05-quick.json"), "brush.png")["opacity"], 254);

    EXPECT_EQ(image(dump("06-paste.json"), "brush.png")["opacity"], 255);
    const Json brushed = dump("07-brushed.json");
    // Takes the first five bubbles in drawing order; with fewer than five in the tree, `image`
    // fails the test.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(image(brushed, "clean_tool_bubble_1.png", i)["tag"], 10);
    EXPECT_GE(countPlays(brushed, "brushing-teeth.mp3"), 1);
    EXPECT_NEAR(image(brushed, "glassDrinking_1.png")["x"].get<double>(), 810, 0.01);

    const Json drunk = dump("08-drunk.json");
    EXPECT_NEAR(image(drunk, "water-throw.png")["scale_x"].get<double>(), 1.0, 1e-3);
    EXPECT_EQ(image(drunk, "towel_icon.png")["opacity"], 255);

    const Json finished = dump("09-finished.json");
    EXPECT_EQ(finished["store"]["Total_Level"], 3);
    // Several nodes share this picture, and index 2 picks the third in drawing order. An arrow
    // added or moved earlier in the tree changes which one is checked.
    const Json& next = image(finished, "arrow.png", 2);
    EXPECT_EQ(next["visible"], true);
    EXPECT_EQ(next["opacity"], 255);
    EXPECT_EQ(next["z"], 15);

    const Json loading = dump("10-loading.json");
    EXPECT_TRUE(hasChildOfClass(loading["tree"], "LoadingScreen"));
    // The next activity is already chosen while the loading screen is up, before the scene changes
    // in the last dump.
    EXPECT_EQ(loading["globals"]["whichLevel"], 3);
    EXPECT_EQ(loading["globals"]["isExitShow"], true);

    const Json routed = dump("11-routed.json");
    EXPECT_EQ(routed["scene"], "MRN_level_3");
    EXPECT_EQ(interstitials(routed), 1) << "breakfast comes without an interstitial";
}

TEST_F(RoomLevelsScenario, BreakfastFromTheMapToTheLoadingScreen) {
    playScenario("breakfast.script");

    const Json level = dump("01-level.json");
    EXPECT_EQ(level["scene"], "MRN_level_3");
    // Entering breakfast from the map asks for no interstitial, unlike activity 2 in the test
    // above.
    EXPECT_EQ(interstitials(level), 0);
    EXPECT_EQ(image(dump("02-disabled.json"), "Indication_Hand.png")["opacity"], 255);

    const Json failed = dump("03-failed.json");
    EXPECT_NEAR(image(failed, "item_3.png")["x"].get<double>(), 444, 0.01);
    EXPECT_NEAR(image(failed, "item_3.png")["y"].get<double>(), 214, 0.01);
    const Json quick = dump("04-quick.json");
    // The effect is the evidence: no sound since launch means that the quick drag fed nothing, and
    // the three plays in the next dump are all from the proper drags.
    EXPECT_EQ(countPlays(quick, "eat.mp3"), 0);
    EXPECT_NEAR(image(quick, "item_2.png")["x"].get<double>(), 540, 0.01);

    const Json eaten = dump("05-eaten.json");
    EXPECT_EQ(countPlays(eaten, "eat.mp3"), 3);
    EXPECT_EQ(image(eaten, "food partical.png")["opacity"], 255);
    EXPECT_EQ(image(eaten, "item_4.png")["opacity"], 255);
    // The tissue box is still at 254 although all the food is eaten; it reaches 255 only in the
    // dump after the sip, which fixes the order drink, then tissue.
    EXPECT_EQ(image(eaten, "Tissu-Box.png")["opacity"], 254);

    const Json sipped = dump("06-sipped.json");
    EXPECT_EQ(countPlays(sipped, "drink.mp3"), 1);
    EXPECT_NEAR(image(sipped, "item_4.png")["x"].get<double>(), -300, 0.01);
    EXPECT_EQ(image(sipped, "Tissu-Box.png")["opacity"], 255);

    const Json finished = dump("07-finished.json");
    EXPECT_EQ(finished["store"]["Total_Level"], 4);
    EXPECT_EQ(countPlays(finished, "Kids Cheering.mp3"), 1);
    EXPECT_EQ(image(finished, "food partical.png")["opacity"], 0);
    EXPECT_EQ(image(finished, "btn_next_new.png")["opacity"], 255);

    const Json loading = dump("08-loading.json");
    EXPECT_TRUE(hasChildOfClass(loading["tree"], "LoadingScreen"));
    EXPECT_EQ(loading["globals"]["whichLevel"], 4);

    // The lunch box follows breakfast.
    const Json routed = dump("09-routed.json");
    EXPECT_EQ(routed["scene"], "PKD_PlayArea");
    // The flag is true during the loading screen in the test above, so this checks that the new
    // screen starts with it cleared.
    EXPECT_EQ(routed["globals"]["isExitShow"], false);
    EXPECT_EQ(routed["store"]["Total_Level"], 4);
}

}  // namespace
}  // namespace felquist::test
