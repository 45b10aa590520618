// The lunch-box scenario kept in tests/scenarios, run on the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "tests/app/RunnerFixture.h"

namespace felquist::test {
namespace {

using Json = nlohmann::ordered_json;

// Adds 1 when the node itself is of the class, then the counts of its whole subtree, so the root
// counts too. A matching node with two matching children gives 3, and a node without children ends
// the recursion.
int countClass(const Json& node, const std::string& cls) {
    int n = node["class"] == cls;
    for (const Json& child : node["children"]) n += countClass(child, cls);
    return n;
}

/// The eight lunch-box globals, box to sticker.
std::vector<int> choices(const Json& dump) {
    // The order of this key list is the order of every expected vector below: {2, 2, 1, 1, 0, 0,
    // 0, 1} reads box 2, cover 2, spoon and fork 1, bottle 1, no fruit, burger or cookie yet, and
    // sticker 1.
    std::vector<int> v;
    for (const char* key : {"selectedBoxInt", "selectedCoverInt", "selectedSpoonFork", "selectedBottleInt",
                            "selectedFruitInt", "selectedBurgerInt", "selectedCookieInt", "selectedStickerInt"}) {
        v.push_back(dump["globals"][key].get<int>());
    }
    return v;
}

// The ASSERT leaves only this helper when the image is missing, which keeps the null node from
// being read; the calling test goes on with its next check.
void expectAt(const Json& tree, const std::string& image, float x, float y) {
    const Json* node = findImage(tree, image);
    ASSERT_NE(node, nullptr) << image;
    EXPECT_FLOAT_EQ((*node)["x"].get<float>(), x) << image;
    EXPECT_FLOAT_EQ((*node)["y"].get<float>(), y) << image;
}

// The script is played first and the dumps are read afterwards, so each check looks at a snapshot
// from one moment of a single run. Later snapshots build on earlier choices: a change to an early
// step of the script can shift the values expected further down.
TEST_F(RunnerTest, LunchBoxFromTheMapToTheNextActivity) {
    playScenario("lunch_box.script");

    const Json start = dump("01-play-area.json");
    EXPECT_EQ(start["scene"], "PKD_PlayArea");
    EXPECT_EQ(start["host_calls"].back()["method"], "showInterstitial");
    EXPECT_EQ(choices(start), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0}));

    // Every part went past its wrap; each sticker tap made a burst.
    const Json parts = dump("02-parts.json");
    EXPECT_EQ(choices(parts), (std::vector<int>{2, 2, 1, 1, 0, 0, 0, 1}));
    EXPECT_EQ(countFile(parts["tree"], "sticker.plist"), 11);
    EXPECT_NE(findImage(parts["tree"], "spoon-fork1.png"), nullptr);

    // The tap during the slide was lost, with input off for the slide.
    EXPECT_FALSE(dump("03-sliding.json")["input_enabled"]);
    const Json panel = dump("04-fruit-panel.json");
    EXPECT_TRUE(panel["input_enabled"]);
    // Still the box chosen in 02-parts, so the lost tap did not move the choice on either.
    EXPECT_EQ(panel["globals"]["selectedBoxInt"], 2);
    expectAt(panel["tree"], "panel.png", 90, 485);

    const Json fruit2 = dump("05-fruit-2.json");
    EXPECT_EQ(fruit2["globals"]["selectedFruitInt"], 2);
    // The fruit's debug lines: the pick, each move over its rectangle, the release.
    std::vector<std::string> lines;
    // The log entries are copied into plain strings so that std::find can compare them with the
    // literals below.
    for (const Json& line : fruit2["log"]) lines.push_back(line.get<std::string>());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "value of fruit 1 is-->255"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Fruit Rect Done"), lines.end());
    EXPECT_EQ(lines.back(), "480 560");
    EXPECT_EQ(dump("06-fruit-8.json")["globals"]["selectedFruitInt"], 8);
    const Json outside = dump("07-outside.json");
    // A drop outside changes nothing: fruit 8, chosen one dump earlier, is still the choice and
    // still lies in the box, and the icon of fruit 9 is at its own place.
    EXPECT_EQ(outside["globals"]["selectedFruitInt"], 8);
    expectAt(outside["tree"], "icon_fruit9.png", 95, 435);
    expectAt(outside["tree"], "fruit8.png", 420, 520);

    const Json filled = dump("08-filled.json");
    // Against 02-parts only the three foods have changed, from 0, 0, 0 to 8, 9, 10; the other five
    // choices must hold while the panels are used.
    EXPECT_EQ(choices(filled), (std::vector<int>{2, 2, 1, 1, 8, 9, 10, 1}));
    EXPECT_GT(countFile(filled["tree"], "burger.plist"), 0);
    EXPECT_GT(countFile(filled["tree"], "cookie.plist"), 0);

    // Away to the map and back: the same box.
    EXPECT_EQ(dump("09-map.json")["scene"], "MRN_level_Screen");
    const Json again = dump("10-again.json");
    EXPECT_EQ(again["scene"], "PKD_PlayArea");
    // Against 08-filled only the first value differs, box 3 instead of 2; the other seven come
    // through the trip to the map.
    EXPECT_EQ(choices(again), (std::vector<int>{3, 2, 1, 1, 8, 9, 10, 1}));
    // The number in each file name is the choice from the vector above, so box 3 shows box3.png
    // and cookie 10 shows cookie10.png. A change to one list needs the same change in the other.
    for (const char* image : {"box3.png", "cover2.png", "spoon-fork1.png", "bottle1.png", "fruit8.png", "burger9.png",
                              "cookie10.png", "sticker1.png"}) {
        EXPECT_NE(findImage(again["tree"], image), nullptr) << image;
    }

    const Json done = dump("11-done.json");
    EXPECT_EQ(done["scene"], "PKD_DoneScreen");
    EXPECT_EQ(done["store"]["Total_Level"], 5);
    EXPECT_EQ(countPlays(done, "perfect.mp3"), 1);
    expectAt(done["tree"], "box3.png", 440, 350);
    expectAt(done["tree"], "sticker1.png", 520, 550);
    expectAt(done["tree"], "cookie10.png", 337, 378);

    const Json loading = dump("12-loading.json");
    EXPECT_EQ(loading["globals"]["whichLevel"], 5);
    // The flag is up only while the way out is under way: true here under the loading screen, and
    // false again in 13-next once the new scene runs.
    EXPECT_TRUE(loading["globals"]["isExitShow"]);
    EXPECT_EQ(countClass(loading["tree"], "LoadingScreen"), 1);
    EXPECT_EQ(countPlays(loading, "previous_page.mp3"), 1);

    // Dress up follows.
    const Json next = dump("13-next.json");
    EXPECT_EQ(next["scene"], "MRN_level_4");
    EXPECT_FALSE(next["globals"]["isExitShow"]);
}

}  // namespace
}  // namespace felquist::test
