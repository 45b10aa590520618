// Dress up: categories and their tags, the two page arrows and the pages -1 to 1,
// the gate after each kind of tap, choices written at once and put on the boy,
// the praise gate, and the completion from the fourth category on.
#include <gtest/gtest.h>

#include <algorithm>

#include "RoomLevelFixture.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "game/routine/MRN_level_4.h"
#include "game/shell/GameState.h"

namespace felquist::test {
namespace {

using fq::Director;
using fq::Sprite;

constexpr fq::Vec2 kCategoryTap[4] = {{125, 100}, {270, 100}, {415, 100}, {560, 100}};
constexpr fq::Vec2 kSlots[6] = {{190, 380}, {345, 380}, {500, 380}, {190, 245}, {345, 245}, {500, 245}};
constexpr fq::Vec2 kNextPage{610, 300};
constexpr fq::Vec2 kPrevPage{75, 300};
constexpr fq::Vec2 kNext{950, 60};
constexpr fq::Vec2 kReload{950, 635};
constexpr const char* kPraiseVoices[4] = {"awesome.mp3", "fantastic.mp3", "great!.mp3", "Perfect!.mp3"};

class Level4 : public RoomLevelTest<MRN_level_4, 5> {
protected:
    void tapAt(fq::Vec2 p) { tap(p.x, p.y); }
    Sprite* item(int c, int j) const { return sprite("icon_" + std::to_string(c) + "_" + std::to_string(j) + ".png"); }
    Sprite* categoryIcon(int c) const { return sprite("icon_" + std::to_string(c) + ".png"); }
    /// The worn piece of category c, whatever it shows now (the pieces are the only z-5 sprites
    /// named main_item_c_*).
    Sprite* wornPiece(int c) const {
        for (int j = 1; j <= 7; ++j) {
            if (Sprite* s = sprite("main_item_" + std::to_string(c) + "_" + std::to_string(j) + ".png")) return s;
        }
        return nullptr;
    }
    fq::ParticleSystem* completionBurst() const { return particles("complate_partical.plist").front(); }
    std::size_t praiseVoices() const {
        std::size_t n = 0;
        for (const char* voice : kPraiseVoices) n += played(voice);
        return n;
    }
    /// Selects category c and waits until its items have grown in and the gate is open.
    void showCategory(int c) {
        tapAt(kCategoryTap[c - 1]);
        wait(0.9f);
    }
    /// Taps the icon in slot j off its centre: the shrunken icons of the other
    /// categories and page are single points at the slots' centres and would take the tap.
    void tapSlot(int j) { tap(kSlots[j - 1].x + 15, kSlots[j - 1].y + 10); }
    /// Chooses the item in slot j of the page on show and waits out the item gate.
    void choose(int j) {
        tapSlot(j);
        wait(0.6f);
    }
};

TEST_F(Level4, BuildsWithCategoryOneShownAndBothArrowsEnabled) {
    EXPECT_FALSE(store().getBool("rectads"));
    EXPECT_EQ(sprite("arrow-next.png")->getOpacity(), 255);
    EXPECT_EQ(sprite("arrow-prev.png")->getOpacity(), 255);
    for (int c = 1; c <= 4; ++c) {
        EXPECT_NE(categoryIcon(c)->getTag(), 10) << c;
        EXPECT_FALSE(wornPiece(c)->isVisible()) << c;
    }
    EXPECT_GT(categoryIcon(1)->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(sprite("btn_next_new.png")->isVisible());
    EXPECT_FALSE(sprite("Indication_Hand.png"));

    // The first page pops in 0.5 s after the build, growing for 0.2 s; item 7 and the
    // other categories stay at scale 0.
    EXPECT_FLOAT_EQ(item(1, 1)->getScale(), 0.0f);
    wait(0.6f);
    EXPECT_GT(item(1, 1)->getScale(), 0.0f);
    EXPECT_LT(item(1, 1)->getScale(), 1.0f);
    wait(0.2f);
    for (int j = 1; j <= 6; ++j) EXPECT_FLOAT_EQ(item(1, j)->getScale(), 1.0f) << j;
    EXPECT_FLOAT_EQ(item(1, 7)->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(item(2, 1)->getScale(), 0.0f);
    wait(0.3f);
    EXPECT_EQ(played("Help him get ready for the school.mp3"), 1u);
}

TEST_F(Level4, ATapOnASlotCentreChoosesOnlyTheItemOnShow) {
    // Every hidden icon (other categories, the other page) is a point at its slot's
    // centre; none of them may take this tap.
    wait(0.9f);
    tapAt(kPrevPage);  // page -1: item 7 alone, in slot 1
    wait(0.9f);
    tapAt(kSlots[0]);
    EXPECT_EQ(drees_up_1, 7);
    for (int* other : {&drees_up_2, &drees_up_3, &drees_up_4}) EXPECT_EQ(*other, 1);
    EXPECT_FALSE(wornPiece(2)->isVisible());
}

TEST_F(Level4, PagesRunFromMinusOneToOneAndTheArrowsDisableAt150) {
    struct Step {
        fq::Vec2 tap;
        int page;
        int nextOpacity, prevOpacity;
        bool itemSevenShown;
    };
    // Previous first: page -1 shows item 7 like page 1; next brings page 0 back and is
    // then itself disabled, so the only way on is back to -1.
    const Step steps[] = {
        {kPrevPage, -1, 255, 150, true}, {kPrevPage, -1, 255, 150, true},  // disabled: nothing changes
        {kNextPage, 0, 150, 255, false}, {kNextPage, 0, 150, 255, false},  // disabled
        {kPrevPage, -1, 255, 150, true},
    };
    for (const Step& step : steps) {
        tapAt(step.tap);
        wait(0.9f);
        EXPECT_EQ(level()->currentPage(), step.page);
        EXPECT_EQ(sprite("arrow-next.png")->getOpacity(), step.nextOpacity);
        EXPECT_EQ(sprite("arrow-prev.png")->getOpacity(), step.prevOpacity);
        EXPECT_EQ(item(1, 7)->getScale() > 0.0f, step.itemSevenShown);
        EXPECT_EQ(item(1, 1)->getScale() > 0.0f, !step.itemSevenShown);
    }
    EXPECT_EQ(played("button-17.mp3"), 3u);

    // From page 0 (fresh category) next goes to page 1.
    showCategory(2);
    tapAt(kNextPage);
    wait(0.9f);
    EXPECT_EQ(level()->currentPage(), 1);
    EXPECT_GT(item(2, 7)->getScale(), 0.0f);
}

TEST_F(Level4, TheGateHoldsForPointEightAfterPagingAndPointFiveAfterAnItem) {
    wait(0.8f);
    tapAt(kPrevPage);
    wait(0.7f);
    tapAt(kNextPage);  // still shut
    EXPECT_EQ(level()->currentPage(), -1);
    wait(0.15f);
    tapAt(kNextPage);
    EXPECT_EQ(level()->currentPage(), 0);
    wait(0.9f);

    choose(1);  // waits 0.6 s: the gate is open again
    tapSlot(2);
    wait(0.4f);
    tapSlot(3);  // 0.4 s after the last choice: shut
    EXPECT_EQ(drees_up_1, 2);
    wait(0.15f);
    tapSlot(3);
    EXPECT_EQ(drees_up_1, 3);
}

TEST_F(Level4, ACategoryIsTaggedOnlyOnceChosenAndThenIgnoresTaps) {
    wait(1.0f);
    // Category 1 is not tagged at build: tapping it selects it again.
    tapAt(kPrevPage);
    wait(0.9f);
    tapAt(kCategoryTap[0]);
    EXPECT_EQ(played("Button_Click.mp3"), 1u);
    EXPECT_EQ(level()->currentPage(), 0);
    EXPECT_EQ(sprite("arrow-prev.png")->getOpacity(), 150);
    EXPECT_EQ(sprite("arrow-next.png")->getOpacity(), 255);
    EXPECT_EQ(categoryIcon(1)->getTag(), 10);
    for (int c = 2; c <= 4; ++c) EXPECT_EQ(categoryIcon(c)->getTag(), 100);
    wait(0.9f);

    tapAt(kCategoryTap[0]);
    EXPECT_EQ(played("Button_Click.mp3"), 1u);

    showCategory(3);
    EXPECT_EQ(level()->currentCategory(), 3);
    EXPECT_EQ(categoryIcon(1)->getTag(), 100);
    EXPECT_EQ(categoryIcon(1)->getNumberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(categoryIcon(1)->getScale(), 1.0f);
    EXPECT_EQ(categoryIcon(3)->getTag(), 10);
    for (int j = 1; j <= 7; ++j) EXPECT_FLOAT_EQ(item(1, j)->getScale(), 0.0f) << j;
    EXPECT_FLOAT_EQ(item(3, 1)->getScale(), 1.0f);
}

TEST_F(Level4, ASwitchBeforeThePagePopsInShowsOnlyTheNewCategory) {
    tapAt(kCategoryTap[1]);  // 1 frame in: category 1's items are still waiting to grow
    wait(1.0f);
    for (int j = 1; j <= 7; ++j) EXPECT_FLOAT_EQ(item(1, j)->getScale(), 0.0f) << j;
    EXPECT_FLOAT_EQ(item(2, 1)->getScale(), 1.0f);
}

TEST_F(Level4, ChoicesAreWornAtOnceAndTheFourthCategoryFinishes) {
    wait(1.0f);
    choose(2);
    EXPECT_EQ(drees_up_1, 2);
    EXPECT_TRUE(wornPiece(1)->isVisible());
    EXPECT_EQ(wornPiece(1)->getFileName(), "main_item_1_2.png");
    EXPECT_NEAR(wornPiece(1)->getPositionX(), 768, 0.01);
    EXPECT_NEAR(wornPiece(1)->getPositionY(), 542, 0.01);
    EXPECT_EQ(played("arrow.mp3"), 1u);

    showCategory(2);
    tapAt(kNextPage);
    wait(0.9f);
    choose(1);  // item 7, alone on page 1
    EXPECT_EQ(drees_up_2, 7);
    EXPECT_EQ(wornPiece(2)->getFileName(), "main_item_2_7.png");

    showCategory(3);
    choose(5);
    EXPECT_EQ(store().getInt("Total_Level"), 1);
    EXPECT_FALSE(sprite("btn_next_new.png")->isVisible());

    showCategory(4);
    choose(6);
    EXPECT_EQ(drees_up_3, 5);
    EXPECT_EQ(drees_up_4, 6);
    EXPECT_EQ(store().getInt("Total_Level"), 6);
    EXPECT_TRUE(sprite("btn_next_new.png")->isVisible());
    EXPECT_EQ(sprite("btn_next_new.png")->getOpacity(), 255);
    EXPECT_TRUE(completionBurst()->isActive());
    wait(2.1f);
    EXPECT_FALSE(completionBurst()->isActive());

    // Every later choice finishes again: the progress is written once more.
    store().setInt("Total_Level", 3);
    choose(1);
    EXPECT_EQ(drees_up_4, 1);
    EXPECT_EQ(store().getInt("Total_Level"), 6);

    // The choices outlive a reload; the pieces start hidden again.
    tapAt(kReload);
    wait(0.4f);
    EXPECT_EQ(drees_up_1, 2);
    EXPECT_EQ(drees_up_2, 7);
    for (int c = 1; c <= 4; ++c) EXPECT_FALSE(wornPiece(c)->isVisible()) << c;
}

TEST_F(Level4, OnlyOnePraiseVoiceInFiveSecondsButABurstAndClickEveryChoice) {
    wait(1.0f);
    choose(1);
    choose(2);
    choose(3);
    EXPECT_EQ(played("levelButtonClick.mp3"), 3u);
    EXPECT_EQ(praiseVoices(), 1u);
    EXPECT_EQ(particles("fruit.plist").size(), 3u);
    wait(5.0f);
    choose(4);
    EXPECT_EQ(praiseVoices(), 2u);
}

}  // namespace
}  // namespace felquist::test
