// The activity map: seven level buttons on a two-part map, open up to the stored
// progress, and a home button. After the whole morning it plays the closing
// scene instead: the boy boards the school bus, the map scrolls, he gets off.
#pragma once

#include <array>

#include "game/shell/Screen.h"

namespace felquist {

class MRN_level_Screen : public Screen {
public:
    static MRN_level_Screen* create() { return fq::createWithInit<MRN_level_Screen>(); }
    static fq::Scene* createScene() { return sceneWith(create()); }
    bool init() override;

    void play_area();
    void playaera();
    void tyer_effect();
    void bus_move();

    void onBackKey() override;
    void onTouchesBegan(const fq::Touches& touches) override;
    void onTouchesEnded(const fq::Touches& touches) override;
    const char* className() const override { return "MRN_level_Screen"; }

private:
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
