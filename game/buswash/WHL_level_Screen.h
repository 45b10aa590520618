// The bus-wash level select: four buses, one per page of a sideways strip, paged
// by two arrows; a tap on the bus in view starts its wash level, the home button
// and the back key return to the activity map.
#pragma once

#include <array>
#include <span>

#include "game/buswash/PagedStrip.h"
#include "game/shell/ScreenClass.h"

namespace felquist {

/// A bus's wash level: its scene, and the files it reads as it starts, read ahead while
/// the chosen bus's press plays.
struct BusLevel {
    fq::Scene* (*createScene)();
    std::span<const char* const> pictures;
    std::span<const char* const> particleFiles = {};
};
/// The four buses' levels, in the strip's order.
std::span<const BusLevel> busLevels();

class WHL_level_Screen : public ScreenClass<WHL_level_Screen, "WHL_level_Screen"> {
public:
    WHL_level_Screen() : ScreenClass("touch_True") {}
    bool init() override;

    void playaera();
    void Home_Back();
    void Level_effect();
    void touch_True() { touchGate = false; }
    void showAdMobIntertial() {}

    void onBackKey() override;
    void onTouchesBegan(const fq::Touches& touches) override;
    void onTouchesEnded(const fq::Touches& touches) override;

    int pageCounter() const { return strip.page(); }
    int selectedLevel() const { return selected; }

private:
    static const LayoutRow<WHL_level_Screen> kLayout[];
    static const LayoutRow<WHL_level_Screen> kArrows[];

    PagedStrip strip;
    std::array<fq::Sprite*, 4> buses{};
    fq::Sprite* homeButton = nullptr;
    fq::Sprite* nextArrow = nullptr;
    fq::Sprite* previousArrow = nullptr;
    int selected = 0;
};

}  // namespace felquist
