// Played as a quick child plays, on the real game: taps during a screen's
// hand-over, things grabbed while they move, buttons tapped in quick succession,
// a finger rubbed over the lunch box for a long time.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "tests/app/RunnerFixture.h"

namespace felquist::test {
namespace {

using Json = nlohmann::ordered_json;

/// `n` finger moves to (x, y).
std::string moves(int x, int y, int n) {
    std::string lines;
    for (int i = 0; i < n; ++i) lines += "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return lines;
}

/// From a launch with `totalLevel` stored, through the title, to the map button at (x, y).
std::string openFromMap(int totalLevel, int x, int y) {
    return "set int Total_Level " + std::to_string(totalLevel) + "\nwait 3\ntap 678 202\nwait 2\ntap " +
           std::to_string(x) + " " + std::to_string(y) + "\nwait 1\n";
}

const Json& image(const Json& dump, const std::string& name, int nth = 0) {
    static const Json missing = Json::object();
    const Json* found = findImage(dump["tree"], name, nth);
    EXPECT_NE(found, nullptr) << name;
    return found ? *found : missing;
}

/// The food-panel icons shown (opacity above 0) in their column at x 95, by picture,
/// sorted; the fruit placeholder (far away, or in the corner after a touch ends
/// before the first pick) is not one of them.
std::vector<std::string> shownIcons(const Json& node) {
    std::vector<std::string> shown;
    auto visit = [&](auto& self, const Json& n) -> void {
        const std::string picture = n["image"].is_string() ? n["image"].get<std::string>() : "";
        if (picture.rfind("icon_", 0) == 0 && n["opacity"].get<int>() > 0 && n["x"].get<double>() == 95.0) {
            shown.push_back(picture);
        }
        for (const Json& child : n["children"]) self(self, child);
    };
    visit(visit, node);
    std::sort(shown.begin(), shown.end());
    return shown;
}

std::vector<std::string> icons(const char* food, int first, int last) {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) names.push_back(std::string("icon_") + food + std::to_string(n) + ".png");
    std::sort(names.begin(), names.end());
    return names;
}

class QuickChild : public RunnerTest {
protected:
    /// Plays `script` on the game with the built assets.
    void play(const std::string& script) {
        options_.assets.clear();
        std::ostringstream err;
        ASSERT_EQ(runner::runScript("quick.script", script, options_, err, runner::makeGameApp), 0) << err.str();
    }
};

// Freshen up: the glass, once drunk, is not taken again, neither while it still
// plays its frames at the mouth nor after the level's end.
TEST_F(QuickChild, FreshenUpGlassIsNotTakenAfterTheDrink) {
    play(openFromMap(2, 436, 485) + "wait 1.5\ndrag 876 230 119 307 5\nwait 4.3\ndown 214 167\n" + moves(700, 341, 51) +
         "up 700 341\nwait 1.1\n"
         // The drink; the gate reopens 1.5 s later while the glass is still at the mouth.
         "drag 810 193 557 281 3\nwait 1.6\n"
         "down 541 281\nwait 1\nup 541 281\nwait 0.5\ndump grabbed.json\n"
         "wait 7\ndown 244 538\n" +
         moves(558, 320, 51) + "up 558 320\nwait 1.6\ndump finished.json\n" +
         // Where the glass stood, after the end.
         "drag 810 193 557 281 3\nwait 9.2\ndump after.json\n");

    EXPECT_GT(image(dump("grabbed.json"), "glassDrinking_7.png")["x"].get<double>(), 1024) << "the glass went away";
    const Json finished = dump("finished.json");
    EXPECT_EQ(finished["store"]["Total_Level"], 3);
    const Json after = dump("after.json");
    EXPECT_EQ(image(after, "towel_icon.png")["opacity"], 254);
    EXPECT_EQ(image(after, "water-throw.png")["opacity"], 0);
    EXPECT_EQ(countPlays(after, "levelButtonClick.mp3"), countPlays(finished, "levelButtonClick.mp3"));
}

// Breakfast: the drink, once drunk, leaves to the left; a finger that catches it
// on its way does not bring it back to the table to be drunk again.
TEST_F(QuickChild, BreakfastDrinkIsNotCaughtOnItsWayOut) {
    play(openFromMap(3, 653, 488) +
         "wait 1.5\ndrag 444 180 550 340 1\nwait 2.1\ndrag 608 180 550 340 1\nwait 2.1\n"
         "drag 540 240 550 340 1\nwait 3.2\n"
         // The sip starts at the move; 2 s later the drink leaves at 26 points a frame
         // and passes under x 420 in the second to fifth frame of its way.
         "down 352 300\nmove 550 340\nwait 2\nframes 3\ndown 420 280\nwait 0.6\nup 420 280\nwait 0.5\n"
         "dump caught.json\n"
         // Where the drink stood on the table, to the mouth.
         "drag 352 300 550 340 3\nwait 2.5\ndump again.json\n");

    EXPECT_NEAR(image(dump("caught.json"), "item_4.png")["x"].get<double>(), -300, 0.01);
    const Json again = dump("again.json");
    EXPECT_EQ(countPlays(again, "drink.mp3"), 1);
    EXPECT_NEAR(image(again, "item_4.png")["x"].get<double>(), -300, 0.01);
}

// The lunch box's food panel: an icon that the screen shows or hides ends so, even
// when one of its fades was still running.
TEST_F(QuickChild, LunchBoxPanelIconsEndAsTheScreenSetsThem) {
    struct Case {
        const char* name;
        const char* steps;  // with the fruit panel open on page 1
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"two food buttons within 0.3 s", "tap 580 145\ntap 455 145\n", icons("burger", 1, 5)},
        {"page, then the box button at once", "tap 95 265\ntap 205 145\n", {}},
        {"page, then a fruit of page 2 into the box at once", "tap 95 265\ndrag 95 700 480 560 3\n",
         icons("fruit", 7, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(openFromMap(4, 879, 490) + "tap 705 145\nwait 0.6\n" + c.steps + "wait 1\ndump panel.json\n");
        EXPECT_EQ(shownIcons(dump("panel.json")["tree"]), c.shown);
    }
}

// The lunch box before any fruit is chosen: the fruit placeholder dragged onto the
// box puts nothing in it and goes home when let go, as it does from anywhere else.
TEST_F(QuickChild, LunchBoxDragThatPlacesNothingGoesHome) {
    play(openFromMap(4, 879, 490) + "tap 705 145\nwait 0.6\ndrag 300 400 480 560 5\nwait 0.5\ndump dropped.json\n");

    const Json dropped = dump("dropped.json");
    EXPECT_EQ(dropped["globals"]["selectedFruitInt"], 0);
    const Json& placeholder = image(dropped, "icon_fruit1.png", 1);
    EXPECT_EQ(placeholder["x"], 0.0);
    EXPECT_EQ(placeholder["y"], 0.0);
}

// The done screen: once next is pressed, neither the level button nor the back key
// opens the exit popup in the 0.5 s before the loading screen, nor after it.
TEST_F(QuickChild, DoneScreenIgnoresTheLevelButtonAndBackAfterNext) {
    struct Case {
        const char* name;
        const char* steps;
    };
    const Case cases[] = {
        {"the level button", "tap 70 720\n"},
        {"the back key", "back\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(openFromMap(4, 879, 490) + "tap 990 700\nwait 1\ntap 900 720\nwait 0.1\n" + c.steps + "wait 0.6\n" +
             c.steps + "wait 0.2\ndump leaving.json\n");
        const Json leaving = dump("leaving.json");
        EXPECT_EQ(leaving["scene"], "PKD_DoneScreen");
        EXPECT_TRUE(hasChildOfClass(leaving["tree"], "LoadingScreen"));
        EXPECT_FALSE(hasChildOfClass(leaving["tree"], "ExitPopoupView"));
        EXPECT_EQ(countPlays(leaving, "click.mp3"), 0);
        EXPECT_TRUE(leaving["globals"]["isExitShow"]);
    }
}

// The lunch box rubbed for a long time: every finger move over the box with a
// food starts a burst and every sticker tap another, and each goes away once its
// last particle has died, so the screen does not grow without bound.
TEST_F(QuickChild, LunchBoxBurstsGoOnceTheirParticlesHaveDied) {
    play(openFromMap(4, 879, 490) + "tap 955 145\ntap 955 145\ntap 955 145\ntap 705 145\nwait 0.6\ndown 95 605\n" +
         moves(480, 560, 300) + "dump rubbing.json\nup 480 560\nwait 2.5\ndump rubbed.json\n");

    const Json rubbing = dump("rubbing.json");
    EXPECT_EQ(rubbing["globals"]["selectedFruitInt"], 2);
    EXPECT_GT(countFile(rubbing["tree"], "fruit.plist"), 0) << "a burst at each move";
    const Json rubbed = dump("rubbed.json");
    EXPECT_EQ(countFile(rubbed["tree"], "fruit.plist"), 0);
    EXPECT_EQ(countFile(rubbed["tree"], "sticker.plist"), 0);
    EXPECT_EQ(rubbed["globals"]["selectedStickerInt"], 3);
}

}  // namespace
}  // namespace felquist::test
