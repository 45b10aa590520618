// Layout tables: a row hangs from the sprite kept in the slot its parent names (a
// member or an array element), whatever its place in the table, and a table whose
// parent is no earlier row's slot, or that fills one slot twice, does not build.
#include <gtest/gtest.h>

#include <array>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "game/shell/ScreenClass.h"

namespace felquist::test {
namespace {

class LayoutRoom : public ScreenClass<LayoutRoom, "LayoutRoom"> {
public:
    bool init() override;

    static const LayoutRow<LayoutRoom> kRows[];
    fq::Layer* holder = nullptr;
    fq::Sprite* boy = nullptr;
    fq::Sprite* face = nullptr;
    std::array<fq::Sprite*, 2> bubbles{};
    fq::Sprite* paste = nullptr;
};

using R = LayoutRoom;

// The children come after rows that are not their parents, so a parent found by
// place in the table would be the wrong one.
constexpr LayoutRow<R> LayoutRoom::kRows[] = {
    {.file = "boy.png", .at = {540, 305}, .slot = &R::boy},
    {.file = "clean_tool_bubble_1.png", .at = {530, 341}, .slot = {&R::bubbles, 0}},
    {.file = "clean_tool_bubble_1.png", .at = {543, 340}, .slot = {&R::bubbles, 1}},
    {.file = "face_1.png", .at = {117, 403}, .slot = &R::face, .fit = Fit::Raw, .parent = &R::boy},
    {.file = "crem.png", .at = {3, 29}, .slot = &R::paste, .fit = Fit::Raw, .parent = {&R::bubbles, 1}},
};

bool LayoutRoom::init() {
    if (!Layer::init()) return false;
    computeLayoutScale();
    holder = fq::Layer::create();
    addChild(holder, 1);
    addLayout<LayoutRoom>(this, kRows, holder);
    return true;
}

constexpr LayoutRow<R> kChildBeforeParent[] = {
    {.file = "face_1.png", .slot = &R::face, .parent = &R::boy},
    {.file = "boy.png", .slot = &R::boy},
};
constexpr LayoutRow<R> kParentOfNoRow[] = {
    {.file = "boy.png", .slot = &R::boy},
    {.file = "crem.png", .parent = &R::face},
};
constexpr LayoutRow<R> kParentIsAnotherElement[] = {
    {.file = "clean_tool_bubble_1.png", .slot = {&R::bubbles, 0}},
    {.file = "crem.png", .parent = {&R::bubbles, 1}},
};
constexpr LayoutRow<R> kMemberTwice[] = {
    {.file = "boy.png", .slot = &R::boy},
    {.file = "face_1.png", .slot = &R::boy},
};
constexpr LayoutRow<R> kElementTwice[] = {
    {.file = "clean_tool_bubble_1.png", .slot = {&R::bubbles, 1}},
    {.file = "clean_tool_bubble_1.png", .slot = {&R::bubbles, 1}},
};

TEST(LayoutTable, FindsTheFaultsThatStopATableFromBuilding) {
    static_assert(layoutFault<R>(LayoutRoom::kRows) == LayoutFault::None);
    static_assert(layoutFault<R>(kChildBeforeParent) == LayoutFault::ParentNotAnEarlierRow);
    static_assert(layoutFault<R>(kParentOfNoRow) == LayoutFault::ParentNotAnEarlierRow);
    static_assert(layoutFault<R>(kParentIsAnotherElement) == LayoutFault::ParentNotAnEarlierRow);
    static_assert(layoutFault<R>(kMemberTwice) == LayoutFault::SlotFilledTwice);
    static_assert(layoutFault<R>(kElementTwice) == LayoutFault::SlotFilledTwice);
}

class Layout : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        fq::Director::getInstance()->replaceScene(LayoutRoom::createScene());
        frames(1);
        ASSERT_NE(room(), nullptr);
    }
    LayoutRoom* room() const { return screenAs<LayoutRoom>(); }
};

TEST_F(Layout, RowsFillTheirSlotsAndHangFromTheSlotTheirParentNames) {
    LayoutRoom* r = room();
    EXPECT_EQ(r->boy, findSprite(screen(), "boy.png"));
    EXPECT_EQ(r->bubbles[0], findSprite(screen(), "clean_tool_bubble_1.png", 0));
    EXPECT_EQ(r->bubbles[1], findSprite(screen(), "clean_tool_bubble_1.png", 1));
    EXPECT_EQ(r->face, findSprite(screen(), "face_1.png"));
    EXPECT_EQ(r->paste, findSprite(screen(), "crem.png"));

    EXPECT_EQ(r->boy->getParent(), r->holder);
    EXPECT_EQ(r->bubbles[1]->getParent(), r->holder);
    EXPECT_EQ(r->face->getParent(), r->boy);
    EXPECT_EQ(r->paste->getParent(), r->bubbles[1]);
    EXPECT_EQ(r->face->getPosition(), fq::Vec2(117, 403));
}

}  // namespace
}  // namespace felquist::test
