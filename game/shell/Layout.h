// Layout rows: a screen's sprites as a table, added in the table's order (sprites
// of equal z draw in the order they were added, so the order matters). Every
// screen lays itself out through `Screen::addLayout`.
//
// A row names where the screen keeps its sprite (`slot`: a sprite member, or an
// element of a sprite array) and, for a child, the slot of the earlier row it
// hangs from (`parent`). The tables are constexpr, and a table whose parent is
// not an earlier row's slot, or that fills one slot twice, does not compile.
//
//   constexpr LayoutRow<MyScreen> MyScreen::kLayout[] = {
//       {.file = "level_2_bg.png", .z = -1, .fit = Fit::Background},
//       {.file = "boy.png", .at = {540, 305}, .slot = &MyScreen::boy},
//       {.file = "face_1.png", .at = {117, 403}, .slot = &MyScreen::splash, .fit = Fit::Raw,
//        .parent = &MyScreen::boy},
//       {.file = "clean_tool_bubble_1.png", .at = {530, 341}, .slot = {&MyScreen::bubbles, 0}, .opacity = 0},
//   };
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/base/Types.h"

namespace fq {
class Sprite;
}

namespace felquist {

/// How a row's design position and scale become the sprite's.
enum class Fit : std::uint8_t {
    Mean,        // at (x·sx, y·sy), scale s·k
    Stretch,     // at (x·sx, y·sy), scale sx·k by sy·k
    Background,  // at the window's centre, scale sx by sy (position and k unused)
    Raw,         // at (x, y), scale k: fixed corner buttons and children in their parent's space
    Fixed,       // at (x·sx, y·sy), scale k by ky, not scaled with the window
};

/// Marks a row whose sprite the screen's frame builds itself (see `Screen::buildPiece`).
inline constexpr int kNoPiece = 0;

namespace layout_detail {

// The longest sprite array whose elements rows can fill.
inline constexpr std::size_t kLongestSpriteArray = 16;

// Any `std::array<fq::Sprite*, N> Owner::*` up to the longest, or none. Slots
// compare as data member pointers, which stays a constant expression in every
// build (addresses of functions and objects do not where null checks are kept).
template <class Owner, class Lengths>
struct SpriteArrayMemberOf;
template <class Owner, std::size_t... I>
struct SpriteArrayMemberOf<Owner, std::index_sequence<I...>> {
    using type = std::variant<std::monostate, std::array<fq::Sprite*, I + 1> Owner::*...>;
};
template <class Owner>
using SpriteArrayMember = typename SpriteArrayMemberOf<Owner, std::make_index_sequence<kLongestSpriteArray>>::type;

// Called only for a slot or a table that breaks a rule: the call is not a
// constant expression, so the build fails and names the rule.
inline void theArrayHasNoSuchElement() {}
inline void aRowsParentMustBeTheSlotOfAnEarlierRow() {}
inline void twoRowsFillOneSlot() {}

}  // namespace layout_detail

/// Where a screen keeps one sprite: a `fq::Sprite*` member (`&MyScreen::boy`), or
/// one element of a `std::array<fq::Sprite*, N>` member (`{&MyScreen::bubbles, 0}`).
/// Empty: not kept.
template <class Owner>
class SpriteSlot {
public:
    constexpr SpriteSlot() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a row names a member slot as `&MyScreen::boy`.
    constexpr SpriteSlot(fq::Sprite* Owner::*spriteMember) : member(spriteMember) {}
    template <std::size_t N>
    constexpr SpriteSlot(std::array<fq::Sprite*, N> Owner::*spriteArray, std::size_t element)
        : array(spriteArray), index(element) {
        static_assert(N <= layout_detail::kLongestSpriteArray, "a longer sprite array than a slot can name");
        if (element >= N) layout_detail::theArrayHasNoSuchElement();
    }

    constexpr explicit operator bool() const { return member != nullptr || array.index() != 0; }
    constexpr bool operator==(const SpriteSlot&) const = default;

    /// The pointer this slot names in `owner`.
    fq::Sprite*& in(Owner& owner) const {
        if (member) return owner.*member;
        return std::visit(
            [&](auto arrayMember) -> fq::Sprite*& {
                if constexpr (std::is_same_v<decltype(arrayMember), std::monostate>) {
                    static fq::Sprite* none = nullptr;  // an empty slot keeps nothing
                    return none;
                } else {
                    return (owner.*arrayMember)[index];
                }
            },
            array);
    }

private:
    fq::Sprite* Owner::*member = nullptr;
    layout_detail::SpriteArrayMember<Owner> array{};
    std::size_t index = 0;
};

template <class Owner>
struct LayoutRow {
    const char* file = nullptr;
    fq::Vec2 at{};
    float k = 1.0f;
    int z = 1;
    SpriteSlot<Owner> slot{};  // where the screen keeps the sprite, or empty
    Fit fit = Fit::Mean;
    SpriteSlot<Owner> parent{};  // the slot of an earlier row to add the sprite to, or empty for the root
    fq::Vec2 anchor{0.5f, 0.5f};
    int opacity = 255;
    bool visible = true;
    float rotation = 0.0f;
    int tag = -1;
    int piece = kNoPiece;  // nonzero: the frame builds this row (file, at, k, z unused)
    float ky = 0.0f;       // a vertical factor of its own; 0 = the same as k
    fq::Vec2 shift{};      // added to the position after scaling, in window units
};

/// What can be wrong with a layout table.
enum class LayoutFault : std::uint8_t {
    None,
    ParentNotAnEarlierRow,  // a parent that is not the slot of a row before it
    SlotFilledTwice,
};

/// The first fault of `rows`, in row order.
template <class Owner>
constexpr LayoutFault layoutFault(std::span<const LayoutRow<Owner>> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        bool parentFound = !rows[i].parent;
        for (std::size_t j = 0; j < i; ++j) {
            if (rows[i].slot && rows[j].slot == rows[i].slot) return LayoutFault::SlotFilledTwice;
            if (rows[i].parent && rows[j].slot == rows[i].parent) parentFound = true;
        }
        if (!parentFound) return LayoutFault::ParentNotAnEarlierRow;
    }
    return LayoutFault::None;
}

/// A layout table checked when the program is compiled: a table with a fault (see
/// layoutFault) does not build. Made from a constexpr table.
template <class Owner>
class LayoutTable {
public:
    template <std::size_t N>
    consteval LayoutTable(const LayoutRow<Owner> (&table)[N]) : rows(table) {  // NOLINT(google-explicit-constructor)
        switch (layoutFault(rows)) {
            case LayoutFault::None:
                break;
            case LayoutFault::ParentNotAnEarlierRow:
                layout_detail::aRowsParentMustBeTheSlotOfAnEarlierRow();
                break;
            case LayoutFault::SlotFilledTwice:
                layout_detail::twoRowsFillOneSlot();
                break;
        }
    }

    std::span<const LayoutRow<Owner>> rows;
};

}  // namespace felquist
