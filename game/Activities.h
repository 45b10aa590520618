// The activities of the morning and the screens the shell starts: which screen
// each activity number opens and whether the host is asked for an interstitial
// first, the first scene and the activity map. The shell reaches the activity
// screens only through here, so it includes no subsystem header.
#pragma once

namespace fq {
class Scene;
}

namespace felquist {

struct Activity {
    int number;
    fq::Scene* (*createScene)();
    bool interstitialFirst;
};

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

}  // namespace felquist
