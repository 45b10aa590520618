// The passage between activities: six seconds of a spinning figure, three dots
// and a filling bar over the finished activity, then the routing to the activity
// that `whichLevel` names.
#pragma once

#include <array>
#include <span>

#include "engine/scene/Sprite.h"
#include "game/shell/ScreenClass.h"

namespace felquist {

class LoadingScreen : public ScreenClass<LoadingScreen, "LoadingScreen"> {
public:
    bool init() override;
    /// The pictures it shows, read ahead as a button that opens it is pressed.
    static std::span<const char* const> pictures();
    static void readAhead();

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
