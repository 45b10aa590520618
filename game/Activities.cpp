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

// What each activity's scene reads as it starts (the test ActivityFiles checks the
// lists against the scenes), which the loading screen reads ahead.
// The room levels' completion burst.
constexpr const char* kRoomLevelParticleFiles[] = {"complate_partical.plist"};
// Kept in byte order: capitals come before small letters, and '-' before '.' before '_', so
// "blanket-fold.png" precedes "blanket_1.png". The boy, his three closed-eye frames, the hand and
// the buttons recur in the next two lists, because each table row refers to one picture list and
// that list has to be complete by itself.
constexpr const char* kWakeUpPictures[] = {
    "Indication_Hand.png", "Light-Rays.png",   "Setting_3.png",     "arrow.png",
    "black_2.png",         "blanket-fold.png", "blanket_1.png",     "blanket_2.png",
    "boy-sleeping.png",    "boy.png",          "cartten_1.png",     "eye_3.png",
    "eye_Close_1.png",     "eye_Close_2.png",  "eye_Close_3.png",   "lamp.png",
    "level_1_bg_ipad.png", "lip_1.png",        "particle_star.png", "reload.png"};
// The names are file names, character for character: the space in "wash basin.png" and the hyphens
// in "past-1.png" and "water-throw.png" belong to them. Besides its own "level_2_bg.png" this list
// also holds "main_screen_ipad.png".
constexpr const char* kFreshenUpPictures[] = {"Indication_Hand.png",
                                              "Setting_3.png",
                                              "arrow.png",
                                              "boy.png",
                                              "brush.png",
                                              "brush_1.png",
                                              "clean_tool_bubble_1.png",
                                              "crem.png",
                                              "eye_Close_1.png",
                                              "eye_Close_2.png",
                                              "eye_Close_3.png",
                                              "face_1.png",
                                              "face_2.png",
                                              "glassDrinking_1.png",
                                              "level_2_bg.png",
                                              "level_2_penal.png",
                                              "lip_1.png",
                                              "main_screen_ipad.png",
                                              "particle_star.png",
                                              "past-1.png",
                                              "past-2.png",
                                              "reload.png",
                                              "towel_icon.png",
                                              "towel_use.png",
                                              "wash basin.png",
                                              "water-throw.png"};
// Spellings such as "Tissu-Box.png" and "food partical.png" are the names as the list gives them;
// correcting one here without renaming the picture would make the two disagree.
constexpr const char* kBreakfastPictures[] = {
    "Indication_Hand.png", "Setting_3.png",     "Tissu-Box.png",   "Tissue1.png",       "boy.png",
    "btn_next_new.png",    "eye_Close_1.png",   "eye_Close_2.png", "eye_Close_3.png",   "food partical.png",
    "item_1.png",          "item_2.png",        "item_3.png",      "item_4.png",        "level_3_bg.png",
    "level_3_chair.png",   "level_3_table.png", "lip_1.png",       "particle_star.png", "reload.png"};
// Burgers, cookies and fruits come in ten pictures each. Byte order puts number 10 straight after
// number 1, so a gap in the run is easy to miss when a picture is added or removed.
constexpr const char* kLunchBoxPictures[] = {
    "bg_playarea.png",   "box1.png",          "btnBottle.png",     "btnBox.png",       "btnBurger.png",
    "btnCookie.png",     "btnCover.png",      "btnFruit.png",      "btnNext.png",      "btnSpoon.png",
    "btnSticker.png",    "btn_level_new.png", "btn_new_done.png",  "cover1.png",       "hand.png",
    "handkerchief1.png", "icon_burger1.png",  "icon_burger10.png", "icon_burger2.png", "icon_burger3.png",
    "icon_burger4.png",  "icon_burger5.png",  "icon_burger6.png",  "icon_burger7.png", "icon_burger8.png",
    "icon_burger9.png",  "icon_cookie1.png",  "icon_cookie10.png", "icon_cookie2.png", "icon_cookie3.png",
    "icon_cookie4.png",  "icon_cookie5.png",  "icon_cookie6.png",  "icon_cookie7.png", "icon_cookie8.png",
    "icon_cookie9.png",  "icon_fruit1.png",   "icon_fruit10.png",  "icon_fruit2.png",  "icon_fruit3.png",
    "icon_fruit4.png",   "icon_fruit5.png",   "icon_fruit6.png",   "icon_fruit7.png",  "icon_fruit8.png",
    "icon_fruit9.png",   "panel.png"};
// Four groups, each with its own icon (icon_1 to icon_4) and seven choices under it, so icon_3_5
// is the fifth choice of group 3. Of the main_item pictures only choice 1 of each group is listed.
constexpr const char* kDressUpPictures[] = {
    "Setting_3.png",     "arrow-next.png",      "arrow-prev.png",    "btn_next_new.png",  "dressup_boy.png",
    "dressup_eye_1.png", "dressup_eye_2.png",   "dressup_eye_3.png", "dressup_lip_1.png", "icon_1.png",
    "icon_1_1.png",      "icon_1_2.png",        "icon_1_3.png",      "icon_1_4.png",      "icon_1_5.png",
    "icon_1_6.png",      "icon_1_7.png",        "icon_2.png",        "icon_2_1.png",      "icon_2_2.png",
    "icon_2_3.png",      "icon_2_4.png",        "icon_2_5.png",      "icon_2_6.png",      "icon_2_7.png",
    "icon_3.png",        "icon_3_1.png",        "icon_3_2.png",      "icon_3_3.png",      "icon_3_4.png",
    "icon_3_5.png",      "icon_3_6.png",        "icon_3_7.png",      "icon_4.png",        "icon_4_1.png",
    "icon_4_2.png",      "icon_4_3.png",        "icon_4_4.png",      "icon_4_5.png",      "icon_4_6.png",
    "icon_4_7.png",      "level_1_bg_ipad.png", "level_4_penal.png", "main_item_1_1.png", "main_item_2_1.png",
    "main_item_3_1.png", "main_item_4_1.png",   "particle_star.png", "reload.png"};
// Repeats the dressed boy from kDressUpPictures, with his eyes, his lip and the four main_item
// pictures, and adds the bag and nine numbered things. The spelling "tiem" is part of those file
// names.
constexpr const char* kPackTheBagPictures[] = {
    "Setting_3.png",      "btn_next_new.png",   "dressup_boy.png",    "dressup_eye_1.png",  "dressup_eye_2.png",
    "dressup_eye_3.png",  "dressup_lip_1.png",  "level_5_bag_1.png",  "level_5_bag_2.png",  "level_5_bg.png",
    "level_5_tiem_1.png", "level_5_tiem_2.png", "level_5_tiem_3.png", "level_5_tiem_4.png", "level_5_tiem_5.png",
    "level_5_tiem_6.png", "level_5_tiem_7.png", "level_5_tiem_8.png", "level_5_tiem_9.png", "main_item_1_1.png",
    "main_item_2_1.png",  "main_item_3_1.png",  "main_item_4_1.png",  "particle_star.png",  "reload.png",
    "think.png",          "think_item_1.png"};
// Holds all four numbered bus pictures, WHL_level_1 to WHL_level_4, along with the level select's
// background and arrows.
constexpr const char* kBusWashPictures[] = {
    "WHL_level_1.png",   "WHL_level_2.png", "WHL_level_3.png", "WHL_level_4.png", "WHL_level_screen_bg.png",
    "btn_level_new.png", "next.png",        "prews.png",       "tyre.png"};
// Covers what the bus dress-up's init builds: the first background, five dress buttons, the tyre,
// the panel's backdrop and close button, and two sets of ten panel icons, which are created at
// once although the panel is still closed. Later backgrounds, bus colours and tyres are set on a
// tap and so are not listed. The bus picture named is the one for dressup_int 1; those for 2 to 4
// are in kBusWashPictures.
constexpr const char* kBusDressUpPictures[] = {"Coin_Bg_ipad.png",
                                               "WHL_level_1.png",
                                               "bg_main_1.png",
                                               "btn_level_new.png",
                                               "close_decoration.png",
                                               "dress_icon_1.png",
                                               "dress_icon_2.png",
                                               "dress_icon_3.png",
                                               "dress_icon_4.png",
                                               "dress_icon_5.png",
                                               "penal_icon_1_1.png",
                                               "penal_icon_1_10.png",
                                               "penal_icon_1_2.png",
                                               "penal_icon_1_3.png",
                                               "penal_icon_1_4.png",
                                               "penal_icon_1_5.png",
                                               "penal_icon_1_6.png",
                                               "penal_icon_1_7.png",
                                               "penal_icon_1_8.png",
                                               "penal_icon_1_9.png",
                                               "penal_icon_2_1.png",
                                               "penal_icon_2_10.png",
                                               "penal_icon_2_2.png",
                                               "penal_icon_2_3.png",
                                               "penal_icon_2_4.png",
                                               "penal_icon_2_5.png",
                                               "penal_icon_2_6.png",
                                               "penal_icon_2_7.png",
                                               "penal_icon_2_8.png",
                                               "penal_icon_2_9.png",
                                               "tyre.png"};

// What the title reads as the launch builds it (ActivityFiles checks it).
constexpr const char* kTitlePictures[] = {"main_bg_ipad.png", "main_title.png", "plen.png",     "boy.png",
                                          "eye_Close_1.png",  "lip_1.png",      "main_bag.png", "play_btn.png",
                                          "eye_Close_2.png",  "eye_Close_3.png"};

// What the map reads as it starts (ActivityFiles checks it too), read while the title shows.
constexpr const char* kMapPictures[] = {"Level_1.png",
                                        "Level_2.png",
                                        "Level_3.png",
                                        "Level_4.png",
                                        "Level_5.png",
                                        "Level_6.png",
                                        "Level_7.png",
                                        "Level_text_1.png",
                                        "Level_text_2.png",
                                        "Level_text_3.png",
                                        "Level_text_4.png",
                                        "Level_text_5.png",
                                        "Level_text_6.png",
                                        "Level_text_7.png",
                                        "home.png",
                                        "level_Screen_ipad_1.png",
                                        "level_Screen_ipad_2.png"};

// Fields go by position: activity number, scene factory, whether an interstitial comes first,
// pictures to read ahead, particle files to read ahead. Rows 4, 7 and 8 leave the last one out, so
// it takes its default. The activity number is not the number in the class name: the lunch box is
// activity 4, which makes MRN_level_4 activity 5 and MRN_level_5 activity 6. Interstitials fall on
// the even numbers. The lists have static storage, so a row that refers to them stays valid as
// long as the program runs.
constexpr Activity kActivities[] = {
    {1, &MRN_level_1::createScene, false, kWakeUpPictures, kRoomLevelParticleFiles},
    {2, &MRN_level_2::createScene, true, kFreshenUpPictures, kRoomLevelParticleFiles},
    {3, &MRN_level_3::createScene, false, kBreakfastPictures, kRoomLevelParticleFiles},
    {4, &PKD_PlayArea::createScene, true, kLunchBoxPictures},
    {5, &MRN_level_4::createScene, false, kDressUpPictures, kRoomLevelParticleFiles},
    {6, &MRN_level_5::createScene, true, kPackTheBagPictures, kRoomLevelParticleFiles},
    {7, &WHL_level_Screen::createScene, false, kBusWashPictures},  // the bus wash's level select
    {8, &WHL_bus_Dressup::createScene, true, kBusDressUpPictures},
};

}  // namespace

// Returns a view of a constant array, so the caller owns nothing and may keep it for the life of
// the process. The data needs no set-up, so this can be called before nativeEntryPoint. The length
// comes from the array, so adding a picture needs no change here.
std::span<const char* const> titlePictures() {
    return kTitlePictures;
}

// Installs the routes before the application object exists, so no code of the application can look
// for a screen before the table is there. Each call allocates another application, which is why a
// host calls it once.
fq::Application* nativeEntryPoint() {
    // Also filled by position: the activity table, the title's factory, the map's factory and the
    // map's pictures. The empty braces hold the fifth place, and taking them out would move
    // closingPictures into the wrong field. That last entry is passed as a function, not as a
    // list, so its pictures can be worked out when they are asked for.
    installRoutes({kActivities,
                   &MRN_main_Screen::createScene,
                   &MRN_level_Screen::createScene,
                   kMapPictures,
                   {},
                   &MRN_level_Screen::closingPictures});
    // Written after the routes are installed, so this line in the log also tells that the table
    // was in place.
    fq::Log::write(fq::LogPriority::Debug, "main", "native library loaded");
    return new FelquistApp();  // lives for the process
}

}  // namespace felquist
