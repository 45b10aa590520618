// The bus wash's corner button: a tap plays a short press animation and opens the
// exit popup over the screen, through which the child leaves for the activity map.
// Unlike the room levels' panel it has no sound and no gate, keeps the button's
// running actions (the dress-up's completion pulse), and the dress-up's open item
// panel (`layer_bool`) blocks it. It does not swallow touches.
#pragma once

#include "game/shell/ScreenClass.h"

namespace felquist {

class WHL_setting_penal : public ScreenClass<WHL_setting_penal, "WHL_setting_penal"> {
public:
    bool init() override;
    void onTouchesBegan(const fq::Touches& touches) override;

    /// The corner button, which the dress-up pulses when it is complete.
    fq::Sprite* settingButton = nullptr;

private:
    static const LayoutRow<WHL_setting_penal> kLayout[];
};

}  // namespace felquist
