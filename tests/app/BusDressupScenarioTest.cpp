// The bus dress-up scenario kept in tests/scenarios, run on the real game: from
// the map through a wash into the dress-up, completed, then out to the map's
// closing scene.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "tests/app/RunnerFixture.h"

namespace felquist::test {
namespace {

using Json = nlohmann::ordered_json;

TEST_F(RunnerTest, BusDressupFromTheMapToTheClosingScene) {
    playScenario("bus_dressup.script");

    // The hand-overs: map -> level select -> wash level 2 -> dress-up.
    struct HandOver {
        const char* file;
        const char* scene;
        int whichLevel;
    };
    for (const HandOver& h :
         {HandOver{"01-select.json", "WHL_level_Screen", 7}, HandOver{"02-wash.json", "WHL_level_2", 7},
          HandOver{"03-dressup.json", "WHL_bus_Dressup", 8}}) {
        const Json d = dump(h.file);
        EXPECT_EQ(d["scene"], h.scene) << h.file;
        EXPECT_EQ(d["globals"]["whichLevel"], h.whichLevel) << h.file;
        EXPECT_EQ(d["store"]["Total_Level"], 7) << h.file;
    }
    const Json entered = dump("03-dressup.json");
    EXPECT_EQ(entered["globals"]["dressup_int"], 2);
    EXPECT_NE(findImage(entered["tree"], "WHL_level_2.png"), nullptr);
    EXPECT_EQ(entered["store"]["rectads"], false);

    // Painted, new tyres, one sticker: the quick second tap, the back key and the
    // corner button did nothing while the panel was open.
    const Json stickers = dump("04-stickers.json");
    EXPECT_EQ(countImage(stickers["tree"], "color_bus_2_1.png"), 1);
    EXPECT_EQ(countImage(stickers["tree"], "tyrr_main_1.png"), 2);
    EXPECT_EQ(countImage(stickers["tree"], "WHL_main_item_1_1.png"), 1);
    EXPECT_EQ(countImage(stickers["tree"], "WHL_main_item_1_2.png"), 0);
    EXPECT_EQ(countPlays(stickers, "select.mp3"), 1);
    EXPECT_FALSE(hasChildOfClass(stickers["tree"], "ExitPopoupView"));
    EXPECT_EQ(stickers["globals"]["isExitShow"], false);
    EXPECT_EQ(stickers["globals"]["layer_bool"], false);
    EXPECT_EQ(stickers["globals"]["level_Complate"], false);

    // The toy panel completes it; the drag took the sticker and the toy along.
    const Json complete = dump("05-complete.json");
    EXPECT_EQ(complete["globals"]["level_Complate"], true);
    for (const char* item : {"WHL_main_item_1_1.png", "WHL_main_item_2_5.png"}) {
        const Json* placed = findImage(complete["tree"], item);
        ASSERT_NE(placed, nullptr) << item;
        EXPECT_EQ((*placed)["x"], 760.0) << item;
        EXPECT_EQ((*placed)["y"], 470.0) << item;
    }
    const Json* corner = findImage(complete["tree"], "btn_level_new.png");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ((*corner)["actions"], 1);  // the completion pulse

    const Json popup = dump("06-popup.json");
    const Json* panel = findClass(popup["tree"], "WHL_setting_penal");
    ASSERT_NE(panel, nullptr);
    const Json* exit = findClass(*panel, "ExitPopoupView");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ((*exit)["z"], 199);
    EXPECT_EQ(popup["globals"]["isExitShow"], true);

    // Yes: the map, which plays its closing scene instead of offering buttons.
    for (const char* file : {"07-map.json", "08-closing.json"}) {
        const Json map = dump(file);
        EXPECT_EQ(map["scene"], "MRN_level_Screen") << file;
        EXPECT_EQ(map["globals"]["level_Complate"], true) << file;
        EXPECT_EQ(map["globals"]["isExitShow"], false) << file;
        EXPECT_EQ(map["store"]["Total_Level"], 7) << file;
        EXPECT_NE(findImage(map["tree"], "level_boy.png"), nullptr) << file;
    }
}

}  // namespace
}  // namespace felquist::test
