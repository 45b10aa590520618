// The passage between activities: six seconds of a spinning figure, three dots
// and a filling bar over the finished activity, then the routing to the activity
// that `whichLevel` names.
#pragma once

#include <array>

#include "engine/scene/Sprite.h"
#include "game/shell/ScreenClass.h"

namespace felquist {

class LoadingScreen : public ScreenClass<LoadingScreen, "LoadingScreen"> {
public:
    bool init() override;

    void levelRedirect();
    void dotAction();

private:
    static const LayoutRow<LoadingScreen> kLayout[];

    fq::Sprite* background = nullptr;
    fq::Sprite* spinner = nullptr;
    fq::Sprite* caption = nullptr;
    std::array<fq::Sprite*, 3> dots{};
    fq::Sprite* progressBack = nullptr;
    fq::ProgressBar* progressBar = nullptr;
};

}  // namespace felquist
