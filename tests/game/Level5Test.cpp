// Pack the bag: the wanted order and its seed, picking and dropping with the
// finger box against the bag zone, the wrong-item gate, nine rounds to the end,
// and the boy drawn in the chosen clothes here and in the map's closing scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RoomLevelFixture.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "game/routine/MRN_level_5.h"
#include "game/routine/MRN_level_Screen.h"
#include "game/shell/GameState.h"

namespace felquist::test {
namespace {

using fq::Director;
using fq::Sprite;

// Item n is at kHomes[n - 1]. The same points serve as touch points and as the positions an item
// must return to.
constexpr fq::Vec2 kHomes[9] = {{297, 523}, {417, 527}, {445, 347}, {308, 357}, {551, 273},
                                {522, 442}, {420, 135}, {258, 173}, {619, 174}};
// A finger box from here (20 x 20 up and right) meets the bag zone (857..887, 211..241).
constexpr fq::Vec2 kAtTheBag{862, 216};
constexpr fq::Vec2 kNext{950, 60};

std::string numbered(const char* prefix, int n) {
    return prefix + std::to_string(n) + ".png";
}

class Level5 : public RoomLevelTest<MRN_level_5, 6> {
protected:
    // The wanted order is drawn at build: each build starts from a known seed.
    void SetUp() override {
        // GameTest::SetUp is called directly and the level is then built through build(), so that
        // the seed is in place before the order is drawn.
        GameTest::SetUp();
        whichLevel = 6;
        build(1);
    }
    void build(std::uint32_t seed) {
        // Seeding has to come first: buildLevel() draws the wanted order, and a later seed would
        // not affect it.
        fq::Random::seed(seed);
        buildLevel();
    }
    // wantedAt() counts from 1, while the returned vector counts from 0: order()[0] is the first
    // item asked for.
    std::vector<int> order() const {
        std::vector<int> wanted;
        for (int i = 1; i <= 9; ++i) wanted.push_back(level()->wantedAt(i));
        return wanted;
    }
    // The prefix must match the picture name letter for letter, since the sprite is found by that
    // name.
    Sprite* item(int n) const { return findSprite(screen(), numbered("level_5_tiem_", n)); }
    Sprite* bubble() const { return findSprite(screen(), "think.png"); }
    // The asked-for item is the bubble's first child. The cast is unchecked, so that child must
    // exist and be a Sprite.
    std::string thought() const { return static_cast<Sprite*>(bubble()->getChildren().front())->getFileName(); }
    void downAt(fq::Vec2 p) { down(p.x, p.y); }
    /// Picks item n at home and brings it to the bag; the finger stays down.
    void bringToBag(int n) {
        downAt(kHomes[n - 1]);
        // A stop on the way, still clear of the bag: from x 762 the finger box ends at 782, well
        // short of the zone's left edge at 857.
        move(kAtTheBag.x - 100, kAtTheBag.y);
        move(kAtTheBag.x, kAtTheBag.y);
    }
    /// Packs item n and lets go, then waits out the gate.
    void pack(int n) {
        bringToBag(n);
        up(kAtTheBag.x, kAtTheBag.y);
        // A packed item moves the round on 1.0 s after it is dropped, so on return the next wanted
        // item can be packed.
        wait(1.0f);
    }
};

TEST_F(Level5, TheWantedOrderIsAPermutationFixedByTheSeed) {
    // Collects the orders of all twelve seeds, to show further down that they really differ.
    std::set<std::vector<int>> orders;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        build(seed);
        std::vector<int> wanted = order();
        orders.insert(wanted);
        // The first slot keeps the first draw.
        fq::Random::seed(seed);
        // Reseeding replays the generator from its start, so this next() repeats the first draw
        // made during the build. A draw of 13, for example, gives 13 % 9 + 1 = 5.
        EXPECT_EQ(wanted[0], static_cast<int>(fq::Random::next() % 9u) + 1) << seed;
        std::sort(wanted.begin(), wanted.end());
        // Sorted, a permutation of the nine items is exactly 1 to 9; a repeated or missing number
        // would show here.
        EXPECT_EQ(wanted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << seed;
    }
    // At least 11 of the 12 orders must be distinct, which leaves room for one chance repeat.
    EXPECT_GT(orders.size(), 10u);

    build(7);
    const std::vector<int> first = order();
    // The same seed must give the same order even though other builds and draws came before it.
    build(7);
    EXPECT_EQ(order(), first);
}

TEST_F(Level5, TheBoyAndTheBagWalkInAndTheBubbleAsksForTheFirstItem) {
    // The boy starts beyond the right edge of the 1024 wide screen.
    EXPECT_GT(findSprite(screen(), "dressup_boy.png")->getPositionX(), 1024);
    wait(1.6f);
    EXPECT_NEAR(findSprite(screen(), "dressup_boy.png")->getPositionX(), 786, 0.01);
    EXPECT_NEAR(findSprite(screen(), "level_5_bag_2.png")->getPositionX(), 865, 0.01);
    wait(0.6f);
    EXPECT_TRUE(findSprite(screen(), "level_5_bag_1.png"));
    EXPECT_FLOAT_EQ(bubble()->getScale(), 0.0f);
    EXPECT_EQ(played("Help him pack his school bag.mp3"), 1u);
    // 3.4 s after the build in all; only now is the bubble fully grown and its picture worth
    // comparing.
    wait(1.2f);
    EXPECT_FLOAT_EQ(bubble()->getScale(), 1.0f);
    EXPECT_EQ(thought(), numbered("think_item_", level()->wantedAt(1)));
}

TEST_F(Level5, AWrongItemSaysOhNoAtMostEveryTwoSecondsAndGoesHomeWhenLetGo) {
    // Picks an item that is surely not wanted: item 1, or item 2 when 1 is the one asked for.
    const int wrong = level()->wantedAt(1) == 1 ? 2 : 1;
    bringToBag(wrong);
    EXPECT_EQ(played("ohono.mp3"), 1u);
    for (int i = 0; i < 7; ++i) {  // held at the bag for 1.75 s
        wait(0.25f);
        // The finger has to keep moving, as the bag check is exercised by move events. 7 x 0.25 =
        // 1.75 s stays inside the two second pause between voices.
        move(kAtTheBag.x + 1, kAtTheBag.y);
    }
    EXPECT_EQ(played("ohono.mp3"), 1u);
    EXPECT_EQ(level()->selectedItem(), wrong);
    EXPECT_EQ(level()->currentPosition(), 1);
    // 1.75 + 0.3 = 2.05 s since the first voice, so the next move may play it again.
    wait(0.3f);
    move(kAtTheBag.x, kAtTheBag.y);
    EXPECT_EQ(played("ohono.mp3"), 2u);

    up(kAtTheBag.x, kAtTheBag.y);
    EXPECT_EQ(level()->selectedItem(), 0);
    wait(0.3f);
    EXPECT_NEAR(item(wrong)->getPositionX(), kHomes[wrong - 1].x, 0.01);
    EXPECT_NEAR(item(wrong)->getPositionY(), kHomes[wrong - 1].y, 0.01);
    downAt(kHomes[wrong - 1]);  // 0.3 s after letting go: the gate is still shut
    EXPECT_EQ(level()->selectedItem(), 0);
    up(kHomes[wrong - 1].x, kHomes[wrong - 1].y);
    // Brings the time since the finger left to 0.5 s, when the gate opens.
    wait(0.2f);
    downAt(kHomes[wrong - 1]);
    EXPECT_EQ(level()->selectedItem(), wrong);
}

TEST_F(Level5, TheLowestNumberWinsWhereItemsOverlap) {
    // Items 2 and 9 join item 7 at its home, so three items lie under the finger and the lowest
    // number has to win.
    item(2)->setPosition(kHomes[6].x, kHomes[6].y);
    item(9)->setPosition(kHomes[6].x, kHomes[6].y);
    downAt(kHomes[6]);
    EXPECT_EQ(level()->selectedItem(), 2);
}

TEST_F(Level5, ARightItemBeforeTheBubbleShowsIsPackedAndTheNextIsAskedForTwoSecondsLater) {
    const int first = level()->wantedAt(1);
    bringToBag(first);  // the boy and the bubble are not there yet
    // A right item is released from the finger as soon as it meets the bag, before the up, unlike
    // a wrong one, which stays selected.
    EXPECT_EQ(level()->selectedItem(), 0);
    EXPECT_EQ(played("ohono.mp3"), 0u);
    // The item has jumped to the bag's own point at x 850; the finger is at 862.
    EXPECT_NEAR(item(first)->getPositionX(), 850, 0.01);
    up(kAtTheBag.x, kAtTheBag.y);
    // The round advances 1.0 s after the drop, so it is checked at 0.9 s and again at 1.0 s.
    wait(0.9f);
    EXPECT_EQ(level()->currentPosition(), 1);
    wait(0.1f);
    EXPECT_FLOAT_EQ(item(first)->getScale(), 0.0f);
    EXPECT_EQ(level()->currentPosition(), 2);
    EXPECT_EQ(played("levelButtonClick.mp3"), 1u);
    // 1.9 s after the drop the bubble is still hidden; at 2.1 s it is growing with the new picture
    // in it.
    wait(0.9f);
    EXPECT_FLOAT_EQ(bubble()->getScale(), 0.0f);
    wait(0.2f);
    EXPECT_EQ(thought(), numbered("think_item_", level()->wantedAt(2)));
    EXPECT_GT(bubble()->getScale(), 0.0f);

    // The packed item cannot be dropped again, and the next one is taken at once.
    const int second = level()->wantedAt(2);
    pack(second);
    EXPECT_EQ(level()->currentPosition(), 3);
    EXPECT_FLOAT_EQ(item(second)->getScale(), 0.0f);
}

TEST_F(Level5, NineItemsCloseTheBagAndStoreSevenOneSecondAfterTheLast) {
    wait(2.5f);
    // pack() waits a second each time, so every round has moved on before wantedAt(i) is brought
    // to the bag.
    for (int i = 1; i <= 8; ++i) pack(level()->wantedAt(i));
    EXPECT_EQ(level()->currentPosition(), 9);
    EXPECT_EQ(store().getInt("Total_Level"), 1);
    // The last item is packed by hand instead of with pack(), to look at the progress just before
    // and just after the second is over.
    bringToBag(level()->wantedAt(9));
    up(kAtTheBag.x, kAtTheBag.y);
    wait(0.9f);
    EXPECT_EQ(store().getInt("Total_Level"), 1);
    EXPECT_FALSE(findSprite(screen(), "btn_next_new.png")->isVisible());
    wait(0.1f);
    EXPECT_EQ(store().getInt("Total_Level"), 7);
    EXPECT_TRUE(findSprite(screen(), "level_5_bag_2.png"));
    EXPECT_EQ(findSprite(screen(), "btn_next_new.png")->getOpacity(), 255);
    EXPECT_EQ(played("levelButtonClick.mp3"), 9u);

    tap(kNext.x, kNext.y);
    wait(0.4f);
    EXPECT_EQ(whichLevel, 7);
    EXPECT_TRUE(findClass(screen(), "LoadingScreen"));
    // Counted once the loading screen is up, so that only calls made from here on are compared:
    // exactly one more, and no interstitial shown.
    const std::size_t hostCalls = host().methods().size();
    wait(6.0f);
    // On to the bus wash's level select, with no interstitial.
    EXPECT_EQ(screenClass(), "WHL_level_Screen");
    EXPECT_EQ(host().methods().size(), hostCalls + 1);
    EXPECT_EQ(host().methods().back(), "cacheInterstitial");
}

class MapButtons : public GameTest {};

TEST_F(MapButtons, FiveStartsDressUpAndSixPackTheBagAfterAnInterstitial) {
    struct Case {
        fq::Vec2 button;
        int activity;
        const char* screen;
        bool interstitial;
    };
    for (const Case c : {Case{{224, 288}, 5, "MRN_level_4", false}, Case{{446, 286}, 6, "MRN_level_5", true}}) {
        SCOPED_TRACE(c.screen);
        // Progress is set high enough for both buttons before the map is built.
        store().setInt("Total_Level", 7);
        Director::getInstance()->replaceScene(MRN_level_Screen::createScene());
        frames(1);
        // Drops whatever the map itself asked of the host, so the count below belongs to the
        // button tap.
        host().clear();
        tap(c.button.x, c.button.y);
        wait(0.4f);
        EXPECT_EQ(screenClass(), c.screen);
        EXPECT_EQ(whichLevel, c.activity);
        const auto methods = host().methods();
        // Only the shown interstitials are counted; other host calls may occur without failing the
        // test.
        EXPECT_EQ(std::count(methods.begin(), methods.end(), "showInterstitial"), c.interstitial ? 1 : 0);
    }
}

// The boy's clothes: children of the boy in his own space, pictures by the choices.
struct Dressed {
    // The choice for category c is at index c - 1.
    int choice[4];
};

class DressedBoy : public GameTest, public ::testing::WithParamInterface<Dressed> {};

TEST_P(DressedBoy, LevelFiveAndTheClosingSceneShowTheChosenClothes) {
    const Dressed d = GetParam();
    // The choices are globals and must be set before either scene is created, since the pieces get
    // their pictures from them.
    drees_up_1 = d.choice[0];
    drees_up_2 = d.choice[1];
    drees_up_3 = d.choice[2];
    drees_up_4 = d.choice[3];
    struct Expect {
        const char* boy;
        const char* family;
        fq::Vec2 at[4];
    };
    const Expect screens[2] = {
        {"dressup_boy.png", "main_item_", {{118, 475}, {136, 119}, {139, 203}, {153, 34}}},
        {"level_boy.png", "level_item_", {{61, 217}, {62, 54}, {63, 94}, {70, 13}}},
    };
    // Must be true before the map is created, so that it comes up with the closing scene and the
    // boy in it.
    level_Complate = true;
    for (const Expect& e : screens) {
        Director::getInstance()->replaceScene(
            e.boy == std::string("dressup_boy.png") ? MRN_level_5::createScene() : MRN_level_Screen::createScene());
        frames(1);
        Sprite* boy = findSprite(screen(), e.boy);
        ASSERT_NE(boy, nullptr) << e.boy;
        for (int c = 1; c <= 4; ++c) {
            const std::string file = e.family + std::to_string(c) + "_" + std::to_string(d.choice[c - 1]) + ".png";
            // Searched under the boy and not the whole screen, so a piece placed elsewhere in the
            // scene is not accepted.
            Sprite* piece = findSprite(boy, file);
            ASSERT_NE(piece, nullptr) << file;
            EXPECT_EQ(piece->getParent(), boy);
            EXPECT_EQ(piece->getLocalZOrder(), 5);
            EXPECT_FLOAT_EQ(piece->getScale(), 1.0f);
            // These are positions in the boy's own space, so they hold wherever the boy stands or
            // walks.
            EXPECT_NEAR(piece->getPositionX(), e.at[c - 1].x, 0.01) << file;
            EXPECT_NEAR(piece->getPositionY(), e.at[c - 1].y, 0.01) << file;
        }
    }
}

// The second set uses four different numbers, so mixed-up categories would fail: category 2 with
// choice 7 must give main_item_2_7.png at (136, 119) and level_item_2_7.png at (62, 54).
INSTANTIATE_TEST_SUITE_P(Choices, DressedBoy,
                         ::testing::Values(Dressed{{1, 1, 1, 1}},  // dress up never played
                                           Dressed{{3, 7, 2, 5}}));

}  // namespace
}  // namespace felquist::test
