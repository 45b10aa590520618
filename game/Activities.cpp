#include "game/Activities.h"

#include "engine/scene/Director.h"
#include "game/routine/MRN_level_1.h"
#include "game/routine/MRN_level_Screen.h"
#include "game/routine/MRN_main_Screen.h"
#include "game/shell/HostCalls.h"

namespace felquist {
namespace {

// Activities not built yet have no scene and route like an unknown number.
constexpr Activity kActivities[] = {
    {1, &MRN_level_1::createScene, false},  // wake up
    {2, nullptr, true},                     // freshen up
    {3, nullptr, false},                    // breakfast
    {4, nullptr, true},                     // lunch box
    {5, nullptr, false},                    // dress up
    {6, nullptr, true},                     // pack the bag
    {7, nullptr, false},                    // bus wash
    {8, nullptr, true},                     // bus dress-up
};

}  // namespace

const Activity* findActivity(int number) {
    for (const Activity& a : kActivities) {
        if (a.number == number) return a.createScene ? &a : nullptr;
    }
    return nullptr;
}

void startActivity(int number) {
    fq::Director* director = fq::Director::getInstance();
    const Activity* activity = findActivity(number);
    if (!activity) {
        director->replaceScene(createMapScene());
        return;
    }
    if (activity->interstitialFirst) host::showInterstitial();
    director->replaceScene(activity->createScene());
}

fq::Scene* createTitleScene() { return MRN_main_Screen::createScene(); }

fq::Scene* createMapScene() { return MRN_level_Screen::createScene(); }

}  // namespace felquist
