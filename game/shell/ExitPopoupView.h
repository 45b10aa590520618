// The exit confirmation over any activity: yes goes to the activity map, no
// closes it, more (shown only when the host sets "isMoreShow") just animates.
// `showOver` adds it and sets `isExitShow`; the popup clears it when it closes.
#pragma once

#include <functional>

#include "game/shell/ScreenClass.h"

namespace felquist {

class ExitPopoupView : public ScreenClass<ExitPopoupView, "ExitPopoupView"> {
public:
    bool init() override;

    /// Puts a new popup over `screen` at z and sets `isExitShow`, unless one is
    /// already up.
    static void showOver(fq::Node* screen, int z);

    static void TouchOn();
    void more_app() {}

    /// A popup that leaves with its screen (the scene replaced under it) takes the
    /// `isExitShow` it stood for along, so the next screen does not start frozen.
    void onExit() override;
    void onBackKey() override;
    void onTouchesEnded(const fq::Touches& touches) override;

private:
    static const LayoutRow<ExitPopoupView> kLayout[];

    void pressAnimation(fq::Sprite* button, std::function<void()> then = nullptr);

    fq::Layer* container = nullptr;
    fq::Sprite* backdrop = nullptr;
    fq::Sprite* title = nullptr;
    fq::Sprite* noButton = nullptr;
    fq::Sprite* moreButton = nullptr;
    fq::Sprite* yesButton = nullptr;
};

}  // namespace felquist
