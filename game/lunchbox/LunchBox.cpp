/*
 * Ties each lunch-box part to its choice global and its look, and animates button presses.
 */
#include "game/lunchbox/LunchBox.h"

#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "game/shell/GameState.h"

namespace felquist {

// Rows must keep the order of the Part enum, because lunchBoxPart uses the enum value as the
// index.
const std::array<PartLook, kPartCount> kLunchBoxParts = {{
    {Part::Cover, &selectedCoverInt, "cover%d.png", {530, 630}, 1, 0.0f},
    {Part::Box, &selectedBoxInt, "box%d.png", {440, 430}, 2, 0.0f},
    {Part::SpoonFork, &selectedSpoonFork, "spoon-fork%d.png", {560, 320}, 3, 0.0f},
    {Part::Bottle, &selectedBottleInt, "bottle%d.png", {230, 550}, 1, 0.0f},
    {Part::Fruit, &selectedFruitInt, "fruit%d.png", {420, 520}, 3, 0.0f},
    {Part::Burger, &selectedBurgerInt, "burger%d.png", {515, 430}, 3, 0.0f},
    {Part::Cookie, &selectedCookieInt, "cookie%d.png", {337, 458}, 3, 0.0f},
    {Part::Sticker, &selectedStickerInt, "sticker%d.png", {520, 630}, 3, 17.0f},
}};

const PartLook& lunchBoxPart(Part part) {
    return kLunchBoxParts[static_cast<std::size_t>(part)];
}

// Both scales are absolute, so `s` must be the button's resting scale: 0.8 swells to 1.2 and
// settles at 0.8.
void pulseButton(fq::Node* button, float s) {
    button->runAction(fq::Sequence::create(fq::ScaleTo::create(0.3f, 1.5f * s), fq::ScaleTo::create(0.3f, s)));
}

}  // namespace felquist
