// ManifestTest.cpp - the manifest's own rules: each file once, full-screen pictures at the design
// size, one size per numbered family and per sprite whose picture is replaced, and the numbered
// families the game uses, expanded over every value the game can reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include "ManifestIndex.h"

namespace {

using felquist::test::ManifestIndex;

std::map<std::string, std::pair<int, int>> sizes() {
    std::map<std::string, std::pair<int, int>> s;
    for (const auto& e : ManifestIndex::get().json.at("pictures"))
        s[e.at("name").get<std::string>()] = {e.at("w").get<int>(), e.at("h").get<int>()};
    return s;
}

TEST(Manifest, ListsEachFileOnce) {
    size_t total = 0;
    for (const char* section : {"pictures", "sounds", "particles"})
        total += ManifestIndex::get().json.at(section).size();
    EXPECT_EQ(total, ManifestIndex::get().names.size());
}

// The per-screen contact sheets only show a picture that names the screens it is on.
TEST(Manifest, EveryPictureNamesTheScreensItIsOn) {
    const auto& screens = ManifestIndex::get().json.at("screens");
    for (const auto& e : ManifestIndex::get().json.at("pictures")) {
        const std::string name = e.at("name").get<std::string>();
        ASSERT_TRUE(e.contains("screens")) << name;
        EXPECT_FALSE(e.at("screens").empty()) << name;
        for (const auto& s : e.at("screens"))
            EXPECT_NE(std::find(screens.begin(), screens.end(), s), screens.end())
                << name << " names unknown screen " << s;
    }
}

TEST(Manifest, BackgroundsAndOverlaysAreFullScreen) {
    for (const auto& e : ManifestIndex::get().json.at("pictures")) {
        const std::string kind = e.at("kind").get<std::string>(), name = e.at("name").get<std::string>();
        if (kind.rfind("bg_", 0) != 0 && kind != "overlay") continue;
        if (name == "level_Screen_ipad_2.png") continue;  // the scrolling map half; see its "why"
        EXPECT_EQ(e.at("w").get<int>(), 1024) << name;
        EXPECT_EQ(e.at("h").get<int>(), 768) << name;
    }
}

TEST(Manifest, NumberedFamiliesShareOneSize) {
    // Families by the name with every digit run replaced by '#'. The tools and the two pump parts,
    // the two paste tubes, the two level panels and the two map halves are separate sprites, each with its own
    // geometry.
    const std::set<std::string> separate = {"use_tool_#.png", "use_tool_#_#.png",        "pump_#.png",
                                            "past-#.png",     "level_Screen_ipad_#.png", "level_#_penal.png"};
    std::map<std::string, std::pair<int, int>> family;
    // Worn clothes are one sprite per category, so their families keep the category number.
    const std::regex worn("^(main_item_|level_item_)([0-9]+)_[0-9]+\\.png$");
    for (const auto& [name, wh] : sizes()) {
        const std::string key = std::regex_match(name, worn) ? std::regex_replace(name, worn, "$1$2_#.png")
                                                             : std::regex_replace(name, std::regex("[0-9]+"), "#");
        if (separate.count(key)) continue;
        auto [it, fresh] = family.emplace(key, wh);
        EXPECT_EQ(it->second, wh) << name << " differs from its family " << key;
    }
}

TEST(Manifest, ReplacedPicturesShareTheirSpritesSize) {
    const std::vector<std::vector<std::string>> sameSprite = {
        {"lamp.png", "lamp_light.png"},
        {"tyre-broken.png", "tyre.png", "tyrr_main_1.png"},
        {"use_tool_4.png", "use_tool_4_1.png"},
        {"use_tool_7.png", "use_tool_7_1.png"},
        {"level_5_bag_1.png", "level_5_bag_2.png"},
        {"WHL_level_1.png", "color_bus_1_1.png", "color_bus_4_4.png"},
        {"woter_bus_1_1.png", "woter_bus_4_4.png"},
        {"cartten_1.png", "cartten_5.png"},
        {"blanket_1.png", "blanket_2.png"},
        {"dressup_eye_1.png", "dressup_lip_1.png"},
        {"main_item_1_1.png", "main_item_1_7.png"},
        {"main_item_4_1.png", "main_item_4_7.png"},
        {"item_1.png", "item_4.png"},
    };
    const auto s = sizes();
    for (const auto& group : sameSprite)
        for (const auto& name : group) {
            ASSERT_TRUE(s.count(name)) << name;
            EXPECT_EQ(s.at(name), s.at(group.front())) << name << " vs " << group.front();
        }
}

TEST(Manifest, FamiliesCoverEveryReachableValue) {
    const auto& names = ManifestIndex::get().names;
    auto expectRange = [&](const std::string& fmt, int from, int to) {
        for (int i = from; i <= to; ++i) {
            char buf[128];
            std::snprintf(buf, sizeof buf, fmt.c_str(), i);
            EXPECT_TRUE(names.count(buf)) << buf;
        }
    };
    auto expectGrid = [&](const std::string& fmt, int a, int b) {
        for (int i = 1; i <= a; ++i)
            for (int j = 1; j <= b; ++j) {
                char buf[128];
                std::snprintf(buf, sizeof buf, fmt.c_str(), i, j);
                EXPECT_TRUE(names.count(buf)) << buf;
            }
    };
    expectRange("box%d.png", 1, 8);
    expectRange("cover%d.png", 1, 8);
    expectRange("spoon-fork%d.png", 1, 9);
    for (const char* f : {"bottle%d.png", "sticker%d.png", "fruit%d.png", "burger%d.png", "cookie%d.png",
                          "icon_fruit%d.png", "icon_burger%d.png", "icon_cookie%d.png", "bg_main_%d.png"})
        expectRange(f, 1, 10);
    expectGrid("icon_%d_%d.png", 4, 7);
    expectGrid("main_item_%d_%d.png", 4, 7);
    expectGrid("level_item_%d_%d.png", 4, 7);
    expectGrid("color_bus_%d_%d.png", 4, 4);
    expectGrid("woter_bus_%d_%d.png", 4, 4);
    expectGrid("penal_icon_%d_%d.png", 2, 10);
    expectGrid("WHL_main_item_%d_%d.png", 2, 10);
    expectRange("tyrr_main_%d.png", 1, 6);
    expectRange("level_5_tiem_%d.png", 1, 9);
    expectRange("think_item_%d.png", 1, 9);
    expectRange("Level_%d.png", 1, 7);
    expectRange("Level_text_%d.png", 1, 7);
    expectRange("LoadingAnim%d.png", 1, 3);
    expectRange("Setting_%d.png", 1, 3);
    expectRange("WHL_icon_%d.png", 1, 7);
    expectRange("use_tool_%d.png", 1, 7);
    expectRange("WHL_level_%d.png", 1, 4);
    expectRange("dress_icon_%d.png", 1, 5);
    expectRange("icon_%d.png", 1, 4);
    expectRange("item_%d.png", 1, 4);
    expectRange("glassDrinking_%d.png", 1, 7);
    expectRange("cartten_%d.png", 1, 5);
}

}  // namespace
