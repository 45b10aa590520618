// The activity map: seven level buttons on a two-part map, open up to the stored
// progress, and a home button. After the whole morning it plays the closing
// scene instead: the boy boards the school bus, the map scrolls, he gets off.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/shell/ScreenClass.h"

namespace felquist {

class MRN_level_Screen : public ScreenClass<MRN_level_Screen, "MRN_level_Screen"> {
public:
    bool init() override;
    /// What the closing scene adds to the map's pictures, by the boy's clothes as chosen now.
    static std::vector<std::string> closingPictures();

    void play_area();
    void playaera();
    void tyer_effect();
    void bus_move();

    void onBackKey() override;
    void onTouchesBegan(const fq::Touches& touches) override;
    void onTouchesEnded(const fq::Touches& touches) override;

private:
    static const LayoutRow<MRN_level_Screen> kMapLayout[];
    static const LayoutRow<MRN_level_Screen> kScreenLayout[];

    void buildClosingScene();
    void spinTyre(fq::Sprite* tyre, float delay, unsigned turns);

    fq::Layer* mapLayer = nullptr;
    int progress = 0;
    int chosenActivity = 0;
    std::array<fq::Sprite*, 7> levelButtons{};
    fq::Sprite* boy = nullptr;
    std::array<fq::Sprite*, 4> clothes{};
    fq::Sprite* bag = nullptr;
    fq::Sprite* bus = nullptr;
    std::array<fq::Sprite*, 2> tyres{};
    fq::Sprite* homeButton = nullptr;
    bool boyBoarded = false;
    int debugCounter = 0;
};

}  // namespace felquist
