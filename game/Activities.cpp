// The activity table: which screen each activity number of the morning opens and
// whether the host is asked for an interstitial first. The one place that knows
// every screen; the shell reaches them through the routes installed from here.
#include "engine/base/Log.h"
#include "game/Main.h"
#include "game/buswash/WHL_bus_Dressup.h"
#include "game/buswash/WHL_level_Screen.h"
#include "game/lunchbox/PKD_PlayArea.h"
#include "game/routine/MRN_level_1.h"
#include "game/routine/MRN_level_2.h"
#include "game/routine/MRN_level_3.h"
#include "game/routine/MRN_level_4.h"
#include "game/routine/MRN_level_5.h"
#include "game/routine/MRN_level_Screen.h"
#include "game/routine/MRN_main_Screen.h"
#include "game/shell/FelquistApp.h"
#include "game/shell/Routes.h"

namespace felquist {
namespace {

constexpr Activity kActivities[] = {
    {1, &MRN_level_1::createScene, false},       // wake up
    {2, &MRN_level_2::createScene, true},        // freshen up
    {3, &MRN_level_3::createScene, false},       // breakfast
    {4, &PKD_PlayArea::createScene, true},       // lunch box
    {5, &MRN_level_4::createScene, false},       // dress up
    {6, &MRN_level_5::createScene, true},        // pack the bag
    {7, &WHL_level_Screen::createScene, false},  // bus wash
    {8, &WHL_bus_Dressup::createScene, true},    // bus dress-up
};

}  // namespace

fq::Application* nativeEntryPoint() {
    installRoutes({kActivities, &MRN_main_Screen::createScene, &MRN_level_Screen::createScene});
    fq::Log::write(fq::LogPriority::Debug, "main", "native library loaded");
    return new FelquistApp();  // lives for the process
}

}  // namespace felquist
