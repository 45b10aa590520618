// The lunch box both lunch-box screens draw: its eight parts, each kept in one of
// the eight choice globals, with the picture, place, draw order and turn of each.
// The play area builds the parts to change them; the done screen draws the same
// table 80 design units lower. Also the button pulse both screens use.
#pragma once

#include <array>
#include <string>

#include "engine/base/Types.h"
#include "game/shell/FileNames.h"

namespace fq {
class Node;
}

namespace felquist {

/// The parts in the order both screens add them.
enum class Part { Cover, Box, SpoonFork, Bottle, Fruit, Burger, Cookie, Sticker };
inline constexpr std::size_t kPartCount = 8;

struct PartLook {
    Part part;
    int* global;          // the chosen variant; 0 = none (never for box and cover)
    const char* picture;  // printf pattern of the variant's picture
    fq::Vec2 at;          // design point in the play area
    int z;
    float rotation;
};

extern const std::array<PartLook, kPartCount> kLunchBoxParts;

/// The look of `part`.
const PartLook& lunchBoxPart(Part part);

/// The picture of variant `value` of `look` ("box3.png").
inline std::string partPicture(const PartLook& look, int value) {
    return numberedFile(look.picture, value);
}

/// The lunch-box screens' button pulse: up to 1.5·s and back to s, 0.3 s each.
void pulseButton(fq::Node* button, float s);

}  // namespace felquist
