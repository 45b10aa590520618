/*
 * Holds the constant tables of the bus wash and one lookup into them. Each level row points at a
 * foam table and a table of bubble ranges without copying either, so both must live as long as the
 * rows. The ranges count bubbles from 1 by their place in the foam table, so moving, adding or
 * removing a point means checking the ranges too. Callers get a constant row; progress, such as
 * the count of full bubbles, is kept in the level.
 */
#include "game/buswash/WashLevelData.h"

namespace felquist {

using fq::Vec2;

namespace {

// The foam points run in columns from right to left, the order the big brush clears them.
constexpr Vec2 kFoam1[] = {
    {805, 165}, {806, 241}, {782, 319}, {759, 390}, {707, 157}, {706, 233}, {693, 303},
    {672, 385}, {614, 153}, {624, 218}, {610, 310}, {589, 396}, {527, 148}, {531, 231},
    {522, 319}, {506, 394}, {435, 142}, {438, 212}, {439, 297}, {432, 384}, {349, 143},
    {356, 215}, {353, 299}, {354, 382}, {256, 161}, {265, 237}, {265, 316}, {256, 389},
};
// 32 points in uneven columns: bubbles 1 to 5 form the rightmost, 26 to 29 the sixth, and 30 to
// 32, from {272, 240} on, the leftmost.
constexpr Vec2 kFoam2[] = {
    {775, 225}, {766, 302}, {766, 381}, {753, 465}, {835, 263}, {680, 183}, {677, 259}, {672, 336},
    {668, 409}, {666, 492}, {601, 170}, {596, 240}, {591, 314}, {584, 394}, {578, 478}, {520, 173},
    {505, 257}, {503, 341}, {495, 427}, {497, 497}, {420, 169}, {418, 251}, {418, 325}, {389, 410},
    {408, 478}, {322, 174}, {324, 262}, {325, 342}, {324, 439}, {272, 240}, {254, 324}, {261, 406},
};
// 28 points in columns of 5, 4, 4, 4, 4, 3 and 4, so the even fours of kGroups1 would not fit
// although the count is the same.
constexpr Vec2 kFoam3[] = {
    {775, 225}, {766, 302}, {766, 381}, {763, 156}, {835, 263}, {680, 183}, {677, 259},
    {672, 336}, {668, 409}, {601, 170}, {596, 240}, {591, 314}, {584, 394}, {520, 173},
    {505, 257}, {503, 341}, {495, 427}, {420, 169}, {418, 251}, {418, 325}, {389, 410},
    {322, 174}, {324, 262}, {325, 342}, {244, 171}, {272, 240}, {254, 324}, {261, 406},
};
// Shares kGroups24 with kFoam2, so both need 32 points with columns breaking at the same numbers.
constexpr Vec2 kFoam4[] = {
    {775, 225}, {766, 302}, {766, 381}, {754, 152}, {835, 263}, {680, 183}, {677, 259}, {672, 336},
    {668, 409}, {673, 140}, {596, 147}, {596, 240}, {591, 314}, {584, 394}, {595, 450}, {514, 202},
    {504, 277}, {496, 369}, {502, 456}, {515, 146}, {420, 169}, {418, 251}, {418, 325}, {389, 410},
    {434, 434}, {322, 174}, {324, 262}, {325, 342}, {327, 417}, {248, 181}, {258, 286}, {268, 398},
};

// Bubble 30 of levels 2 and 4 is in groups 6 and 7 both: it fades with group 6.
constexpr BubbleRange kGroups1[7] = {{1, 4}, {5, 8}, {9, 12}, {13, 16}, {17, 20}, {21, 24}, {25, 28}};
constexpr BubbleRange kGroups24[7] = {{1, 5}, {6, 10}, {11, 15}, {16, 20}, {21, 25}, {26, 30}, {30, 32}};
constexpr BubbleRange kGroups3[7] = {{1, 5}, {6, 9}, {10, 13}, {14, 17}, {18, 21}, {22, 24}, {25, 28}};

// Rows must stay in level order, as the lookup goes by position and not by `number`. foamToFinish
// must be passed, not just reached: 23 ends the sponge step at the 24th full bubble of 28, and 28
// at the 29th of 32. An unmirrored pump stands right of its tyre, a mirrored one left: x 923
// against 720 on level 1, 632 against 850 on level 3. Level 4 changes sides, 651 against 868 and
// then 538 against 337, so it alone unmirrors at tyre 2.
const WashLevelData kLevels[4] = {
    {.number = 1,
     .background = "WHL_level_1_bg.png",
     .bus = "WHL_level_1.png",
     .dust = "bus_1_dust.png",
     .wetBusFirst = "woter_bus_1_4.png",
     .wetBusFrames = {"woter_bus_1_1.png", "woter_bus_1_2.png", "woter_bus_1_3.png", "woter_bus_1_4.png"},
     .busAt = {535, 275},
     .tyreAt = {{720, 110}, {375, 110}},
     .hintAt = {{655, 48}, {315, 48}},
     .foamPoints = kFoam1,
     .brushLaneY = 275,
     .lastStarAt = {300, 219},
     .pumpY = 116,
     .pumpMirrored = false,
     .pumpUnmirrorsAtTyre2 = false,
     .pumpAtTyre = {{923, 116}, {581, 116}},
     .pumpLeavesTo = {-500, 116},
     .foamToFinish = 23,
     .brushGroups = kGroups1,
     .clearsFromMainScreen = false,
     .nextViaLoadingScreen = true},
    {.number = 2,
     .background = "WHL_level_2_bg.png",
     .bus = "WHL_level_2.png",
     .dust = "bus_2_dust.png",
     .wetBusFirst = "woter_bus_2_4.png",
     .wetBusFrames = {"woter_bus_2_1.png", "woter_bus_2_2.png", "woter_bus_2_3.png", "woter_bus_2_4.png"},
     .busAt = {565, 335},
     .tyreAt = {{758, 150}, {403, 150}},
     .hintAt = {{700, 85}, {345, 85}},
     .foamPoints = kFoam2,
     .brushLaneY = 330,
     .lastStarAt = {313, 223},
     .pumpY = 98,
     .pumpMirrored = false,
     .pumpUnmirrorsAtTyre2 = false,
     .pumpAtTyre = {{931, 98}, {575, 98}},
     .pumpLeavesTo = {-500, 98},
     .foamToFinish = 28,
     .brushGroups = kGroups24,
     .clearsFromMainScreen = true,
     .nextViaLoadingScreen = false},
    {.number = 3,
     .background = "WHL_level_3_bg.png",
     .bus = "WHL_level_3.png",
     .dust = "bus_3_dust.png",
     .wetBusFirst = "woter_bus_3_4.png",
     .wetBusFrames = {"woter_bus_3_1.png", "woter_bus_3_2.png", "woter_bus_3_3.png", "woter_bus_3_4.png"},
     .busAt = {572, 278},
     .tyreAt = {{850, 125}, {405, 125}},
     .hintAt = {{780, 65}, {335, 65}},
     .foamPoints = kFoam3,
     .brushLaneY = 300,
     .lastStarAt = {284, 199},
     .pumpY = 115,
     .pumpMirrored = true,
     .pumpUnmirrorsAtTyre2 = false,
     .pumpAtTyre = {{632, 115}, {187, 115}},
     .pumpLeavesTo = {-500, 115},
     .foamToFinish = 23,
     .brushGroups = kGroups3,
     .clearsFromMainScreen = true,
     .nextViaLoadingScreen = false},
    {.number = 4,
     .background = "WHL_level_1_bg.png",
     .bus = "WHL_level_4.png",
     .dust = "bus_3_dust.png",
     .wetBusFirst = "woter_bus_4_1.png",
     .wetBusFrames = {"woter_bus_4_1.png", "woter_bus_4_2.png", "woter_bus_4_3.png", "woter_bus_4_4.png"},
     .busAt = {590, 287},
     .tyreAt = {{868, 115}, {337, 121}},
     .hintAt = {{815, 54}, {277, 65}},
     .foamPoints = kFoam4,
     .brushLaneY = 340,
     .lastStarAt = {408, 161},
     .pumpY = 106,
     .pumpMirrored = true,
     .pumpUnmirrorsAtTyre2 = true,
     .pumpAtTyre = {{651, 106}, {538, 126}},
     .pumpLeavesTo = {-500, 126},
     .foamToFinish = 28,
     .brushGroups = kGroups24,
     .clearsFromMainScreen = true,
     .nextViaLoadingScreen = false},
};

}  // namespace

const WashLevelData& washLevelData(int number) {
    // A number outside 1 to 4, such as 0 or 5, gets level 1's row, which keeps the index below
    // within the table; the caller sees no error.
    if (number < 1 || number > 4) number = 1;
    return kLevels[number - 1];
}

}  // namespace felquist
