// Pack the bag: the boy, in the clothes chosen in dress up, walks in with his
// bag. A thought bubble asks for one of nine things at a time, in an order drawn
// at build; the child drags the wanted thing into the bag. A wrong thing gets an
// "oh no" and stays in the finger; the ninth closes the bag and ends the level.
#pragma once

#include <array>

#include "game/routine/RoutineLevel.h"
#include "game/shell/DragDrop.h"
#include "game/shell/ScreenClass.h"

namespace felquist {

class MRN_level_5 : public ScreenClass<MRN_level_5, "MRN_level_5", RoutineLevel> {
public:
    static constexpr int kItems = 9;

    MRN_level_5();
    bool init() override;

    void touch_ture() { touchGate = false; }
    /// Draws the wanted order into the first `slots` entries; the second argument has no effect.
    void Rendome_number(int slots, int unused);
    void think_effect();
    /// The praise at the bag, then the next round or the end.
    void complate_partical();
    using RoutineLevel::complate_partical;
    void Wrong_stop() { wrongGate = false; }

    /// The wanted item at place 1 to 9 of the order.
    int wantedAt(int at) const { return order[static_cast<std::size_t>(at)]; }
    int currentPosition() const { return position; }
    int selectedItem() const { return drag.held(); }

protected:
    void touchRoom(fq::Vec2 point) override;
    void moveInRoom(fq::Vec2 point) override;
    void releaseInRoom(fq::Vec2 point) override;

private:
    void packIntoBag(fq::Sprite* item);
    fq::Sprite* item(int n) const { return items[static_cast<std::size_t>(n - 1)]; }

    static const LayoutRow<MRN_level_5> kLayout[];
    static const LayoutRow<MRN_level_5> kLayoutAfterBoy[];
    static const LayoutRow<MRN_level_5> kThoughtLayout[];

    // Indexed 1 to 9, as the order is numbered; entry 0 is unused.
    std::array<int, kItems + 1> order{};
    std::array<bool, kItems + 1> filled{};
    int position = 1;
    DragDrop drag;  // the item in the hand: its id is the item's number, 0 = none
    bool wrongGate = false;
    fq::Sprite* background = nullptr;
    fq::Sprite* boy = nullptr;
    fq::Sprite* bag = nullptr;
    fq::Sprite* bubble = nullptr;
    fq::Sprite* thoughtItem = nullptr;
    std::array<fq::Sprite*, 4> wornPieces{};
    std::array<fq::Sprite*, kItems> items{};
};

}  // namespace felquist
