// The passage between activities: six seconds of a spinning figure, three dots
// and a filling bar over the finished activity, then the routing to the activity
// that `whichLevel` names.
#pragma once

#include <array>

#include "engine/scene/Sprite.h"
#include "game/shell/Screen.h"

namespace felquist {

class LoadingScreen : public Screen {
public:
    static LoadingScreen* create() { return fq::createWithInit<LoadingScreen>(); }
    bool init() override;

    void levelRedirect();
    void dotAction();
    const char* className() const override { return "LoadingScreen"; }

private:
    fq::Sprite* background = nullptr;
    fq::Sprite* spinner = nullptr;
    fq::Sprite* caption = nullptr;
    std::array<fq::Sprite*, 3> dots{};
    std::array<fq::Vec2, 3> dotPositions{};
    fq::Sprite* progressBack = nullptr;
    fq::ProgressBar* progressBar = nullptr;
};

}  // namespace felquist
