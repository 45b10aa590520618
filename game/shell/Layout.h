// Layout rows: a screen's sprites as a table, added in the table's order (sprites
// of equal z draw in the order they were added, so the order matters). Every
// screen lays itself out through `Screen::addLayout`.
//
//   const LayoutRow<MyScreen> MyScreen::kLayout[] = {
//       {"level_2_bg.png", {}, 1, -1, &MyScreen::background, Fit::Background},
//       {"boy.png", {540, 305}, 1, 1, &MyScreen::boy},
//       {"face_1.png", {117, 403}, 1, 1, &MyScreen::splash, Fit::Raw, /*parent*/ 1},
//       {.file = "towel_icon.png", .at = {244, 538}, .z = 11, .opacity = 254},
//   };
#pragma once

#include <cstdint>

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

template <class Owner>
struct LayoutRow {
    const char* file = nullptr;
    fq::Vec2 at{};
    float k = 1.0f;
    int z = 1;
    fq::Sprite* Owner::*slot = nullptr;  // where the screen keeps the sprite, or null
    Fit fit = Fit::Mean;
    int parent = -1;  // index of an earlier row to add the sprite to, or -1 for the screen
    fq::Vec2 anchor{0.5f, 0.5f};
    int opacity = 255;
    bool visible = true;
    float rotation = 0.0f;
    int tag = -1;
    int piece = kNoPiece;  // nonzero: the frame builds this row (file, at, k, z unused)
    float ky = 0.0f;       // a vertical factor of its own; 0 = the same as k
    fq::Vec2 shift{};      // added to the position after scaling, in window units
};

}  // namespace felquist
