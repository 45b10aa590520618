// The dress-up and pack-the-bag scenario kept in tests/scenarios, run on the real
// game with two seeds: the choices and progress along the way, the boy wearing
// them in the next level, the bag packed in each seed's own order, and the way on.
#include <gtest/gtest.h>

#include "app/ScenarioRunner.h"
#include "tests/app/RunnerFixture.h"

namespace felquist::test {
namespace {

using Json = nlohmann::ordered_json;

std::vector<int> choices(const Json& dump) {
    std::vector<int> c;
    for (int i = 1; i <= 4; ++i) c.push_back(dump["globals"]["drees_up_" + std::to_string(i)].get<int>());
    return c;
}

class DressUpAndPack : public RunnerTest {
protected:
    /// Runs the script with `seed` into its own folder and returns a reader of its dumps.
    auto play(std::uint32_t seed) {
        options_.seed = seed;
        const fs::path folder = out() / ("seed-" + std::to_string(seed));
        options_.out = folder.string();
        playScenario("dress_up_and_pack.script");
        return [folder](const char* name) { return readJson(folder / name); };
    }
};

TEST_F(DressUpAndPack, DressesTheBoyPacksTheBagInTheSeedsOrderAndMovesOn) {
    std::string firstWanted[2];
    for (std::uint32_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto dump = play(seed);

        const Json start = dump("01-dress-up.json");
        EXPECT_EQ(start["scene"], "MRN_level_4");
        EXPECT_EQ(start["host_calls"].back()["method"], "cacheInterstitial");  // none before activity 5
        EXPECT_EQ(choices(dump("02-paged.json")), (std::vector<int>{3, 7, 1, 1}));
        const Json threeWorn = dump("03-three-worn.json");
        EXPECT_EQ(threeWorn["store"]["Total_Level"], 5);
        EXPECT_EQ((*findImage(threeWorn["tree"], "btn_next_new.png"))["visible"], false);
        const Json dressed = dump("04-dressed.json");
        EXPECT_EQ(dressed["store"]["Total_Level"], 6);
        EXPECT_EQ((*findImage(dressed["tree"], "btn_next_new.png"))["opacity"], 255);
        EXPECT_EQ(choices(dump("05-rechosen.json")), (std::vector<int>{6, 7, 5, 2}));

        const Json loading = dump("06-loading.json");
        EXPECT_TRUE(hasChildOfClass(loading["tree"], "LoadingScreen"));
        EXPECT_EQ(loading["globals"]["whichLevel"], 6);

        // Pack the bag, after an interstitial, with the boy in the chosen clothes.
        const Json pack = dump("07-pack.json");
        EXPECT_EQ(pack["scene"], "MRN_level_5");
        EXPECT_EQ(pack["host_calls"].back()["method"], "showInterstitial");
        const Json* boy = findImage(pack["tree"], "dressup_boy.png");
        ASSERT_NE(boy, nullptr);
        for (const char* piece : {"main_item_1_6.png", "main_item_2_7.png", "main_item_3_5.png", "main_item_4_2.png"}) {
            EXPECT_NE(findImage(*boy, piece), nullptr) << piece;
        }

        EXPECT_EQ(countPlays(dump("08-early.json"), "ohono.mp3"), 1);
        const Json letGo = dump("09-letting-go.json");
        const Json* lettingGo = findImage(letGo["tree"], "level_5_tiem_3.png");
        EXPECT_EQ((*lettingGo)["actions"], 1);  // on its way home
        const Json bubble = dump("10-bubble.json");
        const Json* homeAgain = findImage(bubble["tree"], "level_5_tiem_3.png");
        EXPECT_EQ((*homeAgain)["x"], 445);
        EXPECT_EQ((*homeAgain)["y"], 347);
        const Json& thought = (*findImage(bubble["tree"], "think.png"))["children"][0]["image"];
        firstWanted[seed - 1] = thought.get<std::string>();

        const Json packed = dump("11-packed.json");
        EXPECT_EQ(packed["store"]["Total_Level"], 7);
        EXPECT_NE(findImage(packed["tree"], "level_5_bag_2.png"), nullptr);
        EXPECT_GE(countPlays(packed, "ohono.mp3"), 2);
        for (int n = 1; n <= 9; ++n) {
            const Json* item = findImage(packed["tree"], "level_5_tiem_" + std::to_string(n) + ".png");
            EXPECT_EQ((*item)["scale_x"], 0) << n;  // in the bag
        }

        EXPECT_EQ(dump("12-loading.json")["globals"]["whichLevel"], 7);
        const Json routed = dump("13-routed.json");
        EXPECT_EQ(routed["scene"], "WHL_level_Screen");
        EXPECT_EQ(routed["host_calls"].back()["method"], "cacheInterstitial");
    }
    EXPECT_NE(firstWanted[0], firstWanted[1]);
}

}  // namespace
}  // namespace felquist::test
