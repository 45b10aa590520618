// How the shell and the screens reach the other screens without knowing them: the
// activity numbers of the morning, the first scene and the activity map. The game's
// activity table (game/Activities.cpp) installs them once, before launch, so no
// subsystem links another and the shell links none of them.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace fq {
class Scene;
}

namespace felquist {

struct Activity {
    int number;
    fq::Scene* (*createScene)();
    bool interstitialFirst;
    /// The pictures and particle files its scene loads as it starts, which the loading
    /// screen reads ahead.
    std::span<const char* const> pictures = {};
    std::span<const char* const> particleFiles = {};
};

/// The screens the routes lead to.
struct Routes {
    std::span<const Activity> activities;
    fq::Scene* (*createTitleScene)();
    fq::Scene* (*createMapScene)();
    /// What the map loads as it starts, read ahead while the title shows (the title's way on).
    std::span<const char* const> mapPictures = {};
    std::span<const char* const> mapParticleFiles = {};
    /// What the map's closing scene adds to them, read ahead once the morning's last activity is done.
    std::vector<std::string> (*closingPictures)() = nullptr;
};

/// Puts the game's routes in place; the table must outlive every use.
void installRoutes(const Routes& routes);

/// The activity of `number`, or null for a number with no screen.
const Activity* findActivity(int number);

/// Replaces the running scene with activity `number`, after the host's
/// "showInterstitial" where the activity asks for one. A number with no screen
/// goes back to the activity map rather than leaving the child on a finished screen.
void startActivity(int number);

/// The scene the game starts with: the title screen.
fq::Scene* createTitleScene();
/// The activity map, where the exit popup and unknown activities lead.
fq::Scene* createMapScene();
/// Starts reading the map's files ahead, a few a frame.
void readMapAhead();
/// The same for the map closing the morning (the boy and his clothes on it).
void readClosingMapAhead();
/// Starts reading activity `number`'s files ahead, as a button that leads there is pressed;
/// nothing for a number with no screen.
void readActivityAhead(int number);

}  // namespace felquist
