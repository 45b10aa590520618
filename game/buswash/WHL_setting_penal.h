// Stand-in for the bus-wash corner button until the shared one lands: a button
// at (860, 700) that opens the exit popup, blocked while the dress-up's item
// panel is open.
#pragma once

#include "game/shell/Screen.h"

namespace felquist {

class WHL_setting_penal : public Screen {
public:
    static WHL_setting_penal* create() { return fq::createWithInit<WHL_setting_penal>(); }
    bool init() override;

    fq::Sprite* cornerButton() const { return button; }

    void onTouchesBegan(const fq::Touches& touches) override;
    const char* className() const override { return "WHL_setting_penal"; }

private:
    fq::Sprite* button = nullptr;
};

}  // namespace felquist
