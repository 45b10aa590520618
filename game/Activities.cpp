#include "game/Activities.h"

#include "engine/scene/Director.h"
#include "game/buswash/WHL_level_Screen.h"
#include "game/buswash/WHL_bus_Dressup.h"
#include "game/lunchbox/PKD_PlayArea.h"
#include "game/routine/MRN_level_1.h"
#include "game/routine/MRN_level_2.h"
#include "game/routine/MRN_level_3.h"
#include "game/routine/MRN_level_4.h"
#include "game/routine/MRN_level_5.h"
#include "game/routine/MRN_level_Screen.h"
#include "game/routine/MRN_main_Screen.h"
#include "game/shell/HostCalls.h"

namespace felquist {
namespace {

// Activities not built yet have no scene and route like an unknown number.
constexpr Activity kActivities[] = {
    {1, &MRN_level_1::createScene, false},  // wake up
    {2, &MRN_level_2::createScene, true},   // freshen up
    {3, &MRN_level_3::createScene, false},  // breakfast
    {4, &PKD_PlayArea::createScene, true},  // lunch box
    {5, &MRN_level_4::createScene, false},  // dress up
    {6, &MRN_level_5::createScene, true},   // pack the bag
    {7, &WHL_level_Screen::createScene, false},  // bus wash
    {8, &WHL_bus_Dressup::createScene, true},    // bus dress-up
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
