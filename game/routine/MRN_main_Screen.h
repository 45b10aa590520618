// The title screen: the boy with his school bag under a swinging title and a
// paper plane; the play button slides in and leads to the activity map. The back
// key ends the application.
#pragma once

#include "game/shell/Screen.h"

namespace felquist {

class MRN_main_Screen : public Screen {
public:
    static MRN_main_Screen* create() { return fq::createWithInit<MRN_main_Screen>(); }
    static fq::Scene* createScene() { return sceneWith(create()); }
    bool init() override;

    void first_effect();
    void playaera();

    void onBackKey() override;
    void onTouchesBegan(const fq::Touches& touches) override;
    const char* className() const override { return "MRN_main_Screen"; }

private:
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
