// The activity numbering shared by the activity map, `whichLevel` and the
// loading screen: which screen each number starts and whether the host is asked
// to show an interstitial first.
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

}  // namespace felquist
