// Breakfast: the foods in any order, the crumbs, the drink unlocked by the third
// food and sent away by its own sip, the tissue wipe and the completion.
#include <gtest/gtest.h>

#include <algorithm>

#include "RoomLevelFixture.h"
#include "engine/director/Director.h"
#include "game/routine/MRN_level_3.h"
#include "game/shell/GameState.h"

namespace felquist::test {
namespace {

using fq::Director;
using fq::Sprite;

// A point inside each table item at its home (index 1 to 4; 4 is the drink).
constexpr fq::Vec2 kItemAt[5] = {{}, {608, 180}, {540, 240}, {444, 180}, {352, 300}};
constexpr fq::Vec2 kMouth{550, 340};      // the finger box meets the mouth zone
constexpr fq::Vec2 kNearMouth{530, 340};  // just left of it: no bite
constexpr fq::Vec2 kTissueBox{238, 246};
constexpr fq::Vec2 kCrumbs{556, 344};
constexpr fq::Vec2 kAwayFromCrumbs{300, 500};

class Level3 : public RoomLevelTest<MRN_level_3, 3> {
protected:
    Sprite* item(int i) const { return sprite("item_" + std::to_string(i) + ".png"); }
    Sprite* crumbs() const { return sprite("food partical.png"); }
    Sprite* tissueBox() const { return sprite("Tissu-Box.png"); }
    void down(fq::Vec2 p) { GameTest::down(p.x, p.y); }
    void up(fq::Vec2 p) { GameTest::up(p.x, p.y); }
    void move(fq::Vec2 p) { GameTest::move(p.x, p.y); }
    /// Brings item `i` to the mouth and waits for its `stop_effect`.
    void feed(int i) {
        // The down selects the item, the move to kMouth starts the bite and the up follows once
        // the bite is running. The item must be enabled and the gate open when this is called, or
        // the down selects nothing and the rest has no effect.
        down(kItemAt[i]);
        move(kMouth);
        up(kMouth);
        // The bite outlasts the finger: 1 s after the up the food still has some size and the gate
        // is shut, while at 2.05 s the scale is 0 and the crumbs are there. A shorter wait would
        // make the next feed() miss.
        wait(2.05f);
    }
    void feedAll() {
        // The foods come first because the drink stays disabled until three of them are eaten.
        for (int i = 1; i <= 3; ++i) feed(i);
        feed(4);
        // After the sip the drink still has to leave the table. The tissue box is enabled by the
        // end of this second, so a caller can pick it at once.
        wait(1.0f);
    }
};

TEST_F(Level3, AtBuildTheFoodsCanBeTakenAndTheDrinkAndTissueBoxCannot) {
    EXPECT_EQ(sprite("Indication_Hand.png")->getLocalZOrder(), 10);
    Sprite* next = sprite("btn_next_new.png");
    EXPECT_EQ(next->getLocalZOrder(), 1);
    EXPECT_FALSE(next->isVisible());
    EXPECT_EQ(item(1)->getAnchorPoint(), (fq::Vec2{0.5f, 1.0f}));
    wait(1.05f);
    EXPECT_EQ(played("lets Have some yummy breakfast.mp3"), 1u);
    wait(1.0f);
    EXPECT_EQ(sprite("Indication_Hand.png")->getOpacity(), 255);

    // Both pictures are already on the table but disabled, which shows as opacity 254 where an
    // enabled one has 255.
    for (fq::Vec2 disabled : {kItemAt[4], kTissueBox}) {
        down(disabled);
        EXPECT_EQ(level()->currentSelection(), 0);
        up(disabled);
    }
    // Items 1 and 2 overlap; the lower number wins.
    down({575, 200});
    EXPECT_EQ(level()->currentSelection(), 1);
    EXPECT_EQ(sprite("Indication_Hand.png")->getOpacity(), 0);
}

TEST_F(Level3, FoodLetGoAwayFromTheMouthGoesHome) {
    down(kItemAt[3]);
    move(kNearMouth);
    EXPECT_NEAR(item(3)->getPositionX(), kNearMouth.x, 0.01);
    up(kNearMouth);
    EXPECT_EQ(level()->currentSelection(), 0);
    EXPECT_EQ(level()->eatenCount(), 0);
    // Long enough for the way home but not for the gate. Home is the sprite's own position (444,
    // 214), not the touch point (444, 180) from kItemAt.
    wait(0.25f);
    EXPECT_NEAR(item(3)->getPositionX(), 444, 0.01);
    EXPECT_NEAR(item(3)->getPositionY(), 214, 0.01);
    down(kItemAt[2]);  // too quick: the gate opens 0.5 s after the finger left
    EXPECT_EQ(level()->currentSelection(), 0);
    up(kItemAt[2]);
    // 0.25 + 0.3 = 0.55 s since the finger left, just past the 0.5 s gate.
    wait(0.3f);
    down(kItemAt[2]);
    EXPECT_EQ(level()->currentSelection(), 2);
}

TEST_F(Level3, BitesChewAndEachAdds85CrumbsToWhatIsThere) {
    sound().clear();
    down(kItemAt[2]);
    move(kMouth);
    // The count rises inside the move, while the finger is still down; the crumbs appear only
    // later in the bite.
    EXPECT_EQ(level()->eatenCount(), 1);
    ASSERT_FALSE(sound().effects().empty());
    EXPECT_EQ(sound().effects().back().file, "eat.mp3");
    EXPECT_TRUE(sound().effects().back().loop);
    up(kMouth);
    wait(1.0f);
    EXPECT_NE(sprite("lip_2.png"), nullptr);
    EXPECT_GT(item(2)->getScale(), 0.0f);
    down(kItemAt[1]);  // the gate stays closed during the bite
    EXPECT_EQ(level()->currentSelection(), 0);
    up(kItemAt[1]);
    wait(1.05f);
    EXPECT_EQ(crumbs()->getOpacity(), 85);
    EXPECT_FLOAT_EQ(item(2)->getScale(), 0.0f);
    // stop_effect ends the loop, then praises.
    const auto& calls = sound().effects();
    // Guards the size() - 2 below: the size is unsigned and would wrap around with fewer than two
    // calls.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].op, "stopAll");
    EXPECT_EQ(calls.back().file, "levelButtonClick.mp3");

    crumbs()->setOpacity(40);  // the next bite counts from what is shown then
    feed(3);
    // 40 + 85 = 125. A level that set the crumbs from the number of foods eaten would show 170
    // here.
    EXPECT_EQ(crumbs()->getOpacity(), 125);
    EXPECT_EQ(item(4)->getOpacity(), 254) << "two foods do not unlock the drink";
}

TEST_F(Level3, AnEatenFoodIsNotTakenAgainAtThePointItShrankTo) {
    feed(1);
    ASSERT_FLOAT_EQ(item(1)->getScale(), 0.0f);
    // Read after the bite, because the item ends where it shrank and not at its home.
    const fq::Vec2 point = item(1)->getPosition();
    down(point);
    EXPECT_EQ(level()->currentSelection(), 0);
    // The gesture is played to its end, so a food wrongly taken by the down would reach the mouth
    // and raise the count to 2.
    move(kMouth);
    up(kMouth);
    wait(2.05f);
    EXPECT_EQ(level()->eatenCount(), 1);
}

TEST_F(Level3, TheThirdFoodUnlocksTheDrinkAndOnlyItsSipSendsItAway) {
    // Three bites of 85 add up to exactly 255, full opacity. The mixed order shows that the unlock
    // depends on how many foods were eaten, not on which came last.
    for (int i : {3, 1, 2}) feed(i);
    EXPECT_EQ(crumbs()->getOpacity(), 255);
    // One food gives 1 but the third gives 4, so this is not a plain count of foods once the drink
    // is unlocked.
    EXPECT_EQ(level()->eatenCount(), 4);
    EXPECT_EQ(played("wow, it was delicious !.mp3"), 1u);
    EXPECT_EQ(item(4)->getOpacity(), 255);
    wait(0.6f);
    EXPECT_NEAR(item(4)->getPositionX(), 352, 0.01) << "the drink stays until it is drunk";
    EXPECT_EQ(tissueBox()->getOpacity(), 254);
    wait(0.5f);
    EXPECT_EQ(sprite("Indication_Hand.png")->getOpacity(), 255);

    sound().clear();
    down(kItemAt[4]);
    move(kMouth);
    EXPECT_EQ(sound().effects().back().file, "drink.mp3");
    EXPECT_TRUE(sound().effects().back().loop);
    up(kMouth);
    // 1.9 s after the finger left the drink is still at the mouth; the further 0.7 s covers its
    // way off the left edge.
    wait(1.9f);
    EXPECT_NEAR(item(4)->getPositionX(), 489, 0.01);  // at the mouth for the sip
    wait(0.7f);
    EXPECT_NEAR(item(4)->getPositionX(), -300, 0.01);
    EXPECT_EQ(tissueBox()->getOpacity(), 255);
    EXPECT_GT(tissueBox()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(crumbs()->getOpacity(), 255) << "the drink leaves no crumbs";
}

TEST_F(Level3, TheWipeTakes51MovesOverTheCrumbsAndFinishesTheLevel) {
    feedAll();
    down(kTissueBox);
    EXPECT_EQ(level()->currentSelection(), MRN_level_3::Tissue);
    // Moves away from the crumbs must not count, or the opacity below would come out lower than 5.
    for (int i = 0; i < 10; ++i) move(kAwayFromCrumbs);
    EXPECT_EQ(crumbs()->getOpacity(), 255);
    // Each move over the crumbs takes 5: 50 moves take 250 of 255 and leave 5, so the level is not
    // finished yet.
    for (int i = 0; i < 50; ++i) move(kCrumbs);
    EXPECT_EQ(crumbs()->getOpacity(), 5);
    EXPECT_EQ(store().getInt("Total_Level"), 1);
    EXPECT_GT(tissueBox()->getNumberOfRunningActions(), 0u);
    // The 51st move takes the last 5. Everything checked next happens within this one move, with
    // no wait between.
    move(kCrumbs);
    EXPECT_EQ(store().getInt("Total_Level"), 4);
    EXPECT_EQ(crumbs()->getOpacity(), 0);
    EXPECT_EQ(crumbs()->getTag(), 10);
    EXPECT_EQ(played("Kids Cheering.mp3"), 1u);
    EXPECT_EQ(tissueBox()->getNumberOfRunningActions(), 0u);
    // Stopping the actions would not by itself undo a size they had changed, so the scale is
    // checked separately.
    EXPECT_FLOAT_EQ(tissueBox()->getScale(), 1.0f);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(item(i)->getOpacity(), 254);
    EXPECT_EQ(tissueBox()->getOpacity(), 254);
    Sprite* next = sprite("btn_next_new.png");
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->getOpacity(), 255);
    move(kCrumbs);  // wiped: further moves change nothing
    up(kCrumbs);

    // Waits out the 0.5 s gate, so that a selection of 0 below comes from the items being disabled
    // and not from a shut gate.
    wait(0.6f);
    for (fq::Vec2 p : {kTissueBox, kItemAt[1]}) {
        down(p);
        EXPECT_EQ(level()->currentSelection(), 0);
        up(p);
    }
    // Cleared before the tap, so the list compared at the end holds only the host calls made on
    // the way to the next activity.
    host().clear();
    tap(950, 60);
    wait(0.4f);
    EXPECT_EQ(whichLevel, 4);
    wait(6.0f);
    // The lunch box follows, after one interstitial.
    EXPECT_EQ(screenClass(), "PKD_PlayArea");
    EXPECT_EQ(host().methods(), (std::vector<std::string>{"cacheInterstitial", "showInterstitial"}));
}

}  // namespace
}  // namespace felquist::test
