// The game's process-wide variables, with their exact names and external
// linkage, and the names of the stored keys. The variables are never saved: every
// launch starts from the values in GameState.cpp (and the start-up resets the
// lunch-box choices).
#pragma once

// Activity to start next (1 to 8), set by the map and advanced by each finished activity.
extern int whichLevel;
// An overlay (exit popup or loading screen) is up: screens ignore taps and the back key.
extern bool isExitShow;
// The whole morning has been played: the map shows its closing scene.
extern bool level_Complate;
// The boy's chosen clothes, variant 1 to 7 per category.
extern int drees_up_1;
extern int drees_up_2;
extern int drees_up_3;
extern int drees_up_4;
// The wash level just finished (1 to 4), telling the bus dress-up which bus to show.
extern int dressup_int;
// The bus dress-up's item panel is open.
extern bool layer_bool;
// The bus-wash level select was entered from the activity map.
extern bool isFromMainScreen;
// Lunch-box choices; 0 means none.
extern int selectedBoxInt;
extern int selectedCoverInt;
extern int selectedSpoonFork;
extern int selectedBottleInt;
extern int selectedFruitInt;
extern int selectedBurgerInt;
extern int selectedCookieInt;
extern int selectedStickerInt;

namespace felquist {

// Stored keys shared with the host.
inline constexpr const char* kKeyFirstLaunchDone = "BOOL_coins";
inline constexpr const char* kKeyTotalLevel = "Total_Level";
inline constexpr const char* kKeyRectAds = "rectads";
inline constexpr const char* kKeyMoreShow = "isMoreShow";
inline constexpr const char* kKeyViewScale = "viewScale";
inline constexpr const char* kKeyBannerTop = "banner_pos_top";
inline constexpr const char* kKeyScaleRate = "scaleRate";

/// Puts every variable back to its value at process start (tests run many launches
/// in one process).
void resetGameState();

}  // namespace felquist
