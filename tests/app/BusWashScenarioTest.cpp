// The bus-wash scenarios kept in tests/scenarios, run on the real game: bus 1
// through the loading screen, bus 3 straight on to the activity-8 screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "tests/app/RunnerFixture.h"

namespace felquist::test {
namespace {

using Json = nlohmann::ordered_json;

/// Visits every node of the dump's tree.
template <class Visit>
void walk(const Json& node, Visit&& visit) {
    // The parent comes before its children, so nodes are visited in depth-first order.
    visit(node);
    for (const Json& child : node["children"]) walk(child, visit);
}

/// The lit tray: '1'..'7' for an icon at 255, 'a' at 254, '.' at 100.
std::string tray(const Json& dump) {
    // A slot whose icon isn't in the tree keeps its '?', so a missing icon fails the comparison
    // instead of passing as a dim one.
    std::string icons(7, '?');
    walk(dump["tree"], [&](const Json& n) {
        const std::string image = n["image"].is_string() ? n["image"].get<std::string>() : "";
        // `rfind` with position 0 matches only at the start, which makes this a prefix test.
        if (image.rfind("WHL_icon_", 0) != 0) return;
        // The prefix is nine characters long, so index 9 is the digit after it: '3' gives slot 2.
        // The digit must be 1 to 7 to stay within the seven slots.
        const int i = image[9] - '1';
        const int opacity = n["opacity"];
        // Any opacity other than 255 or 254 reads as '.', not just 100. If two nodes show the same
        // icon, the one visited later decides.
        icons[static_cast<std::size_t>(i)] = opacity == 255 ? static_cast<char>('1' + i) : opacity == 254 ? 'a' : '.';
    });
    return icons;
}

using BusWashScenario = RunnerTest;

TEST_F(BusWashScenario, BusOneIsWashedAndHandedOnThroughTheLoadingScreen) {
    playScenario("bus_wash_1.script");
    const Json select = dump("01-select.json");
    EXPECT_EQ(select["scene"], "WHL_level_Screen");
    EXPECT_EQ(select["globals"]["isFromMainScreen"], true);
    EXPECT_EQ(select["host_calls"].back()["class"], "com/brovanteq/Haldewyn/AppActivity");

    EXPECT_EQ(dump("02-level.json")["scene"], "WHL_level_1");
    EXPECT_EQ(tray(dump("02-level.json")), "1......");
    // No arrow sound has played after the early icon tap, and the tray above still shows icon 1 as
    // the lit one.
    EXPECT_EQ(countPlays(dump("03-early-icon.json"), "arrow.mp3"), 0);

    // The release part-way keeps the washed part; picked up again, the pipe goes on.
    const Json released = dump("04-released.json");
    // An opacity below 255 shows that washing had begun, while tag -1 shows that the dust isn't
    // finished; the dump after the full wash expects tag 10.
    EXPECT_LT(findImage(released["tree"], "bus_1_dust.png")->at("opacity"), 255);
    EXPECT_EQ(findImage(released["tree"], "bus_1_dust.png")->at("tag"), -1);
    EXPECT_EQ(tray(released), "1......");
    EXPECT_EQ(findImage(dump("05-dust.json")["tree"], "bus_1_dust.png")->at("tag"), 10);

    // Each finished step passes the light to the next icon: dust done lights 2, tyres done lights
    // 3, and so on to 6. Polishing leaves the whole tray dim. Comparing the full string also
    // proves that no second icon is lit.
    const char* trays[][2] = {{"05-dust.json", ".2....."}, {"06-tyres.json", "..3...."},
                              {"07-foam.json", "...4..."}, {"08-brushed.json", "....5.."},
                              {"09-wet.json", ".....6."},  {"10-polished.json", "......."}};
    for (const auto& [file, lit] : trays) EXPECT_EQ(tray(dump(file)), lit) << file;

    // The second pump tap came within the gate.
    EXPECT_EQ(countPlays(dump("11-double-pump.json"), "pump.mp3"), 1);
    const Json pumped = dump("12-pumped.json");
    EXPECT_EQ(countPlays(pumped, "pump.mp3"), 6);
    EXPECT_EQ(findImage(pumped["tree"], "tyre-broken.png"), nullptr);
    // The button is judged by its visible flag, since being in the tree doesn't mean it is shown.
    EXPECT_EQ(findImage(pumped["tree"], "btn_next_new.png")->at("visible"), true);

    const Json loading = dump("13-loading.json");
    EXPECT_TRUE(hasChildOfClass(loading["tree"], "LoadingScreen"));
    EXPECT_EQ(loading["globals"]["whichLevel"], 8);
    EXPECT_EQ(loading["globals"]["dressup_int"], 1);
    // The flag is up while loading and must be down again on arrival: code that checks it, as
    // setting_penal does, ignores taps while it is set.
    EXPECT_EQ(loading["globals"]["isExitShow"], true);
    const Json routed = dump("14-routed.json");
    EXPECT_EQ(routed["scene"], "WHL_bus_Dressup");
    EXPECT_EQ(routed["globals"]["isExitShow"], false);
}

TEST_F(BusWashScenario, BusThreeIsWashedAndHandedOnDirectly) {
    playScenario("bus_wash_3.script");
    EXPECT_EQ(dump("02-level.json")["scene"], "WHL_level_3");
    EXPECT_EQ(dump("02-level.json")["globals"]["isFromMainScreen"], false);
    // Only the end of the washing is checked here; the bus 1 test follows the tray step by step.
    EXPECT_EQ(tray(dump("10-polished.json")), ".......");
    const Json pumped = dump("12-pumped.json");
    EXPECT_NE(findImage(pumped["tree"], "tyre.png", 1), nullptr);
    EXPECT_EQ(findImage(pumped["tree"], "tyre-broken.png"), nullptr);
    EXPECT_EQ(findImage(pumped["tree"], "btn_next_new.png")->at("visible"), true);

    const Json leaving = dump("13-leaving.json");
    // The way out is caught while the level is still the running scene, to show that no loading
    // screen was laid over it.
    EXPECT_EQ(leaving["scene"], "WHL_level_3");
    EXPECT_FALSE(hasChildOfClass(leaving["tree"], "LoadingScreen"));
    const Json next = dump("14-next.json");
    EXPECT_EQ(next["scene"], "WHL_bus_Dressup");
    EXPECT_EQ(next["globals"]["whichLevel"], 8);
    // The value follows the bus: 3 here, 1 after bus 1, while `whichLevel` is 8 for both.
    EXPECT_EQ(next["globals"]["dressup_int"], 3);
    // Every recorded host call is checked, so a single interstitial request at any point up to
    // this dump fails the test.
    for (const Json& call : next["host_calls"]) EXPECT_NE(call["method"], "showInterstitial");
}

}  // namespace
}  // namespace felquist::test
