/*
 * Defines the globals the screens share and one function that restores them. Each start value is
 * written twice, at the definition and in resetGameState, so a change must be made in both.
 */
#include "game/shell/GameState.h"

int whichLevel = 0;
bool isExitShow = false;
bool level_Complate = false;
int drees_up_1 = 1;
int drees_up_2 = 1;
int drees_up_3 = 1;
int drees_up_4 = 1;
int dressup_int = 1;
bool layer_bool = false;
bool isFromMainScreen = false;
int selectedBoxInt = 0;
int selectedCoverInt = 0;
int selectedSpoonFork = 0;
int selectedBottleInt = 0;
int selectedFruitInt = 0;
int selectedBurgerInt = 0;
int selectedCookieInt = 0;
int selectedStickerInt = 0;

namespace felquist {

void resetGameState() {
    whichLevel = 0;
    isExitShow = false;
    level_Complate = false;
    drees_up_1 = drees_up_2 = drees_up_3 = drees_up_4 = 1;
    dressup_int = 1;
    layer_bool = false;
    isFromMainScreen = false;
    // Box and cover return to 0 here; FelquistApp::launchFinished then makes them 1.
    selectedBoxInt = selectedCoverInt = 0;
    selectedSpoonFork = selectedBottleInt = selectedFruitInt = 0;
    selectedBurgerInt = selectedCookieInt = selectedStickerInt = 0;
}

}  // namespace felquist
