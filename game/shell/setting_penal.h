// The settings panel of the room levels: one corner button that, with a short
// press animation and a sound, opens the exit popup over the level.
#pragma once

#include "game/shell/Screen.h"

namespace felquist {

class setting_penal : public Screen {
public:
    static setting_penal* create() { return fq::createWithInit<setting_penal>(); }
    bool init() override;

    void Touch_true() { touchGate = false; }

    void onTouchesBegan(const fq::Touches& touches) override;
    const char* className() const override { return "setting_penal"; }

private:
    float buttonScale = 0.0f;
    fq::Sprite* settingsButton = nullptr;
};

}  // namespace felquist
