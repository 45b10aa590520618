// The lunch-box done screen: the box the child made, drawn again from the eight
// choice globals, under confetti that never stops. Next goes on to the following
// activity through the loading screen; the level button and the back key open the
// exit popup.
#pragma once

#include <span>

#include "engine/particle/ParticleSystem.h"
#include "game/shell/ScreenClass.h"

namespace felquist {

class PKD_DoneScreen : public ScreenClass<PKD_DoneScreen, "PKD_DoneScreen"> {
public:
    static fq::Scene* scene() { return createScene(); }
    /// What the screen reads as it starts besides the lunch box's own pictures.
    static std::span<const char* const> picturesAhead();
    static std::span<const char* const> particleFilesAhead();
    bool init() override;

    void setUpLunchBox();
    void goToPlayArea();

    void onBackKey() override;
    void onTouchesBegan(const fq::Touches& touches) override;

private:
    static const LayoutRow<PKD_DoneScreen> kBackground[];
    static const LayoutRow<PKD_DoneScreen> kHandkerchief[];
    static const LayoutRow<PKD_DoneScreen> kButtons[];

    fq::Vec2 touchAt;
    fq::Sprite* background = nullptr;
    fq::Sprite* handkerchief = nullptr;
    fq::Sprite* levelButton = nullptr;
    fq::Sprite* nextButton = nullptr;
    fq::ParticleSystem* confetti = nullptr;
};

}  // namespace felquist
