/*
 * Runs the test application, takes the JSON state dump and checks its exact shape and values, so a
 * renamed, moved or added key fails here. The expected numbers come from two places: the nodes
 * that TestScreen::init builds, and the launch code that sets the music, its volume and
 * whichLevel. Objects are compared twice, first by their list of keys in order and then key by
 * key, so that a failure names the key that differs. A separate test covers round4 on its own.
 */
#include <gtest/gtest.h>

#include "app/StateDump.h"
#include "tests/app/RunnerFixture.h"

namespace felquist::test {
namespace {

using Json = nlohmann::ordered_json;

// Works because ordered_json keeps insertion order. The default nlohmann::json sorts its keys,
// which would hide a change of order.
std::vector<std::string> keysOf(const Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

TEST_F(RunnerTest, DumpHasEveryTopLevelKeyInOrder) {
    const Json d = runAndDump("");
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"time", "frame", "scene", "globals", "store", "input_enabled",
                                                   "running", "host_calls", "sounds", "music", "log", "tree"}));
    EXPECT_EQ(d["time"], 0.0);
    EXPECT_EQ(d["frame"], 0);
    // The scene node is a plain fq::Scene. The name here is the class name of the screen added to
    // it.
    EXPECT_EQ(d["scene"], "TestScreen");
    EXPECT_EQ(d["input_enabled"], true);
    EXPECT_EQ(d["running"], true);
    EXPECT_EQ(d["music"], Json::parse(R"({"file": "tune.mp3", "state": "playing", "volume": 0.25})"));
    EXPECT_EQ(d["host_calls"], Json::array());
    EXPECT_EQ(d["sounds"], Json::array());
}

TEST_F(RunnerTest, DumpGlobalsListEveryGameVariable) {
    // Held by value, so g is its own copy and does not depend on how long the returned document
    // lives.
    const Json g = runAndDump("")["globals"];
    EXPECT_EQ(keysOf(g), (std::vector<std::string>{
                             "whichLevel", "isExitShow", "level_Complate", "drees_up_1", "drees_up_2", "drees_up_3",
                             "drees_up_4", "dressup_int", "layer_bool", "isFromMainScreen", "selectedBoxInt",
                             "selectedCoverInt", "selectedSpoonFork", "selectedBottleInt", "selectedFruitInt",
                             "selectedBurgerInt", "selectedCookieInt", "selectedStickerInt"}));
    EXPECT_EQ(g["whichLevel"], 3);  // set by the test application's launch
    EXPECT_EQ(g["isExitShow"], false);
    EXPECT_EQ(g["drees_up_1"], 1);
}

TEST_F(RunnerTest, DumpOfKnownTreeKeyByKey) {
    const Json tree = runAndDump("")["tree"];
    EXPECT_EQ(tree["type"], "Scene");
    EXPECT_EQ(tree["size"], Json::parse("[1024, 768]"));
    // ASSERT, not EXPECT, because the next line indexes the array and must not run when it is
    // empty.
    ASSERT_EQ(tree["children"].size(), 1u);
    const Json& screen = tree["children"][0];
    EXPECT_EQ(screen["type"], "Layer");
    EXPECT_EQ(screen["class"], "TestScreen");
    ASSERT_EQ(screen["children"].size(), 3u);

    // Children in drawing order: z -1, 1, 2.
    const Json expectedBar = Json::parse(R"({
        "type": "ProgressBar", "class": "ProgressBar", "image": "box.png", "file": null,
        "tag": -1, "z": -1, "x": 0.0, "y": 0.0, "anchor": [0.5, 0.5], "size": [40.0, 20.0],
        "scale_x": 0.3333, "scale_y": 2.0, "rotation": 0.0, "opacity": 255, "visible": true,
        "bbox": [-6.6667, -20.0, 13.3333, 40.0], "world_bbox": [-6.6667, -20.0, 13.3333, 40.0],
        "actions": 0, "percentage": 40.0, "children": []})");
    // Ends like the bar's entry except for the key before "children": "active" here, "percentage"
    // there, and no such key for a sprite.
    const Json expectedFx = Json::parse(R"({
        "type": "Particles", "class": "Particles", "image": null, "file": "none.plist",
        "tag": -1, "z": 1, "x": 0.0, "y": 0.0, "anchor": [0.5, 0.5], "size": [0.0, 0.0],
        "scale_x": 1.0, "scale_y": 1.0, "rotation": 0.0, "opacity": 255, "visible": false,
        "bbox": [0.0, 0.0, 0.0, 0.0], "world_bbox": [0.0, 0.0, 0.0, 0.0],
        "actions": 0, "active": false, "children": []})");
    // The box turns 90 degrees clockwise inside a holder at (10, 20) scaled by 0.5.
    const Json expectedBox = Json::parse(R"({
        "type": "Sprite", "class": "Sprite", "image": "box.png", "file": null,
        "tag": -1, "z": 0, "x": 100.0, "y": 200.0, "anchor": [0.5, 0.5], "size": [40.0, 20.0],
        "scale_x": 1.0, "scale_y": 1.0, "rotation": 90.0, "opacity": 128, "visible": true,
        "bbox": [90.0, 180.0, 20.0, 40.0], "world_bbox": [55.0, 110.0, 10.0, 20.0],
        "actions": 0, "children": []})");

    const Json& bar = screen["children"][0];
    const Json& fx = screen["children"][1];
    // The holder was added first but comes last, because its z of 2 outranks the order of adding.
    const Json& holder = screen["children"][2];
    // Pointers avoid copying the JSON. Only the first pair spells out its type; the second pair's
    // braces take it from there.
    for (const auto& [actual, expected] : {std::pair{&bar, &expectedBar}, {&fx, &expectedFx}}) {
        // Catches extra keys, which the loop below cannot see because it walks only the expected
        // ones.
        EXPECT_EQ(keysOf(*actual), keysOf(*expected));
        for (auto it = expected->begin(); it != expected->end(); ++it) {
            EXPECT_EQ((*actual)[it.key()], it.value()) << (*expected)["type"] << " key " << it.key();
        }
    }
    EXPECT_EQ(holder["type"], "Node");
    EXPECT_EQ(holder["tag"], 7);
    EXPECT_EQ(holder["anchor"], Json::parse("[0.0, 0.0]"));
    EXPECT_EQ(holder["scale_x"], 0.5);
    EXPECT_EQ(holder["actions"], 1);
    ASSERT_EQ(holder["children"].size(), 1u);
    const Json& box = holder["children"][0];
    EXPECT_EQ(keysOf(box), keysOf(expectedBox));
    for (auto it = expectedBox.begin(); it != expectedBox.end(); ++it) {
        EXPECT_EQ(box[it.key()], it.value()) << "box key " << it.key();
    }
}

// -0.00001 is the case for the sign: rounding it gives -0.0, which compares equal to 0.0, so only
// the signbit check can tell them apart. 0.9f is slightly below 0.9 as a double and must still
// come out as 0.9.
TEST(Round4, RoundsToFourPlacesWithoutNegativeZero) {
    const std::pair<double, double> cases[] = {{1.0 / 3.0, 0.3333}, {2.0 / 3.0, 0.6667}, {-0.00001, 0.0},
                                               {232.0, 232.0},      {0.9f, 0.9},         {-1.23456, -1.2346}};
    for (const auto& [in, expected] : cases) {
        EXPECT_EQ(runner::round4(in), expected) << in;
        EXPECT_FALSE(std::signbit(runner::round4(in)) && expected == 0.0) << in;
    }
}

}  // namespace
}  // namespace felquist::test
