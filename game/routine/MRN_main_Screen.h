// The title screen: the boy with his school bag under a swinging title and a
// paper plane; the play button slides in and leads to the activity map. The back
// key ends the application.
#pragma once

#include "game/shell/ScreenClass.h"

namespace felquist {

class MRN_main_Screen : public ScreenClass<MRN_main_Screen, "MRN_main_Screen"> {
public:
    bool init() override;

    void first_effect();
    void playaera();

    void onBackKey() override;
    void onTouchesBegan(const fq::Touches& touches) override;

private:
    static const LayoutRow<MRN_main_Screen> kLayout[];

    fq::Sprite* background = nullptr;
    fq::Sprite* title = nullptr;
    fq::Sprite* plane = nullptr;
    fq::Sprite* boy = nullptr;
    fq::Sprite* eyes = nullptr;
    fq::Sprite* lips = nullptr;
    fq::Sprite* bag = nullptr;
    fq::Sprite* playButton = nullptr;
};

}  // namespace felquist
