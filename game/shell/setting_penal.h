// The settings panel of the room levels: one corner button that, with a short
// press animation and a sound, opens the exit popup over the level.
#pragma once

#include "game/shell/ScreenClass.h"

namespace felquist {

class setting_penal : public ScreenClass<setting_penal, "setting_penal"> {
public:
    setting_penal() : ScreenClass("Touch_true") {}
    bool init() override;

    void Touch_true() { touchGate = false; }

    void onTouchesBegan(const fq::Touches& touches) override;

private:
    static const LayoutRow<setting_penal> kLayout[];

    float buttonScale = 0.0f;
    fq::Sprite* settingsButton = nullptr;
};

}  // namespace felquist
