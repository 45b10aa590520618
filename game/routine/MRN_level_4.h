// Dress up: the boy stands on the right, a panel on the left shows the clothes
// of one of four categories (six on the first page, a seventh on the other).
// Tapping an item puts it on the boy at once and writes the choice to the
// shared `drees_up_*` globals; once every category has a piece on, each choice
// finishes the level again.
#pragma once

#include <array>

#include "game/routine/RoutineLevel.h"
#include "game/shell/ScreenClass.h"

namespace felquist {

class MRN_level_4 : public ScreenClass<MRN_level_4, "MRN_level_4", RoutineLevel> {
public:
    static constexpr int kCategories = 4;
    static constexpr int kItems = 7;

    MRN_level_4();
    bool init() override;

    void touch_ture() { touchGate = false; }
    void penal_effect();
    void sub_penal_effect();

    int currentCategory() const { return category; }
    int currentPage() const { return page; }

protected:
    void touchRoom(fq::Vec2 point) override;

private:
    /// Turns the page by `step` (+1 next, -1 previous); `pressed` is the arrow tapped.
    void turnPage(int step, fq::Sprite* pressed, fq::Sprite* other);
    void selectCategory(int c);
    void chooseItem(int c, int j);
    void setArrows(fq::Sprite* enabled, fq::Sprite* disabled);
    fq::Sprite*& itemIcon(int c, int j) {
        return itemIcons[static_cast<std::size_t>(c - 1) * kItems + static_cast<std::size_t>(j - 1)];
    }

    static const LayoutRow<MRN_level_4> kLayout[];
    static const LayoutRow<MRN_level_4> kLayoutAfterCategories[];

    int category = 1;
    int page = 0;  // 0 shows items 1 to 6; any other value item 7 alone
    int chosenItem = 0;
    fq::Sprite* background = nullptr;
    fq::Sprite* panel = nullptr;
    std::array<fq::Sprite*, kCategories> categoryIcons{};
    std::array<fq::Sprite*, kCategories> wornPieces{};
    std::array<fq::Sprite*, static_cast<std::size_t>(kCategories) * kItems> itemIcons{};
    fq::Sprite* nextPageArrow = nullptr;
    fq::Sprite* prevPageArrow = nullptr;
    fq::Sprite* boy = nullptr;
};

}  // namespace felquist
