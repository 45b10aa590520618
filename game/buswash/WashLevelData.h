// What tells the four wash levels apart: pictures, points, foam, brush lanes,
// stars, the pump's path and the screen that follows. One row per level; the
// rules that play a level are the same for all four (WashLevel).
#pragma once

#include <span>

#include "engine/base/Types.h"

namespace felquist {

/// A range of foam bubble numbers, first to last inclusive.
struct BubbleRange {
    int first;
    int last;
};

/// Stars 1 to 4 stand at the same points on every bus.
inline constexpr fq::Vec2 kCommonStarsAt[4] = {{833, 225}, {619, 171}, {597, 334}, {328, 335}};

struct WashLevelData {
    int number;  // 1 to 4
    const char* background;
    const char* bus;
    const char* dust;
    const char* wetBusFirst;               // the wet bus's picture at build
    const char* wetBusFrames[4];           // shown during the shower, 5 s each
    fq::Vec2 busAt;                        // bus, dust and wet bus
    fq::Vec2 tyreAt[2];                    // flat tyre k and tyre dust k
    fq::Vec2 hintAt[2];                    // hint arrow k
    std::span<const fq::Vec2> foamPoints;  // one per bubble: 28 or 32
    float brushLaneY;                      // the big brush's home height
    fq::Vec2 lastStarAt;                   // star 5; stars 1 to 4 stand at kCommonStarsAt
    float pumpY;                           // the pump's height at start, off the right edge
    bool pumpMirrored;                     // drawn mirrored from the start (until tyre 1 on level 4)
    bool pumpUnmirrorsAtTyre2;             // the pump faces right again for the second tyre
    fq::Vec2 pumpAtTyre[2];
    fq::Vec2 pumpLeavesTo;
    int foamToFinish;                             // the sponge step ends when more bubbles than this are full
    std::span<const BubbleRange, 7> brushGroups;  // foam the big brush clears, one group per 0.3 s
    bool clearsFromMainScreen;                    // the build clears `isFromMainScreen`
    bool nextViaLoadingScreen;                    // level 1 hands over through the loading screen
};

/// The row of wash level `number` (1 to 4).
const WashLevelData& washLevelData(int number);

}  // namespace felquist
