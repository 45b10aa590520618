/*
 * Builds the activity map and, when level_Complate is set, plays the closing scene on the same
 * screen. init lays out the map, then turns the stored progress into button opacity, which is also
 * the lock that onTouchesBegan reads. A press on an open button records its number, and play_area
 * starts that activity once the press is over. The closing scene runs on timers alone:
 * buildClosingScene sets them for tyer_effect and bus_move, and bus_move sets one more for
 * tyer_effect, so the delays in these three methods have to be changed together.
 */
#include "game/routine/MRN_level_Screen.h"

#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/store/SettingsStore.h"
#include "game/shell/FileNames.h"
#include "game/shell/GameState.h"
#include "game/shell/HostCalls.h"
#include "game/shell/Routes.h"

namespace felquist {

using namespace fq;

namespace {

// The closing scene's clothing items, children of the boy: picture family and place.
struct ClothingSlot {
    const char* format;
    // A pointer, so the choice is read when the pictures are needed, not when this table is
    // initialised.
    int* variant;
    // In the boy's own coordinates, without toScreen: the clothes are his children and follow his
    // moves and his scale.
    Vec2 at;
};
const ClothingSlot kClothing[4] = {{"level_item_1_%d.png", &drees_up_1, {61, 217}},
                                   {"level_item_2_%d.png", &drees_up_2, {62, 54}},
                                   {"level_item_3_%d.png", &drees_up_3, {63, 94}},
                                   {"level_item_4_%d.png", &drees_up_4, {70, 13}}};

// Offsets inside the bus picture, since the tyres are its children.
constexpr Vec2 kTyrePositions[2] = {{126, 9}, {384, 9}};
constexpr const char* kBoyPicture = "level_boy.png";
constexpr const char* kBagPicture = "level_5_bag_2.png";
constexpr const char* kBusPicture = "bus.png";
constexpr const char* kTyrePicture = "MRN_tyre.png";

// The closing scene's moves: the bus drives in to its stop, the boy boards at its door,
// the map scrolls on to its second half, the boy gets off there and the bus drives away.
constexpr Vec2 kBusStop{495, 210};
constexpr Vec2 kBusDoor{442, 216};
// A place for the layer, not for a picture: the second half, laid at x 1700, then stands at 1700 -
// 1400 = 300 in design units.
constexpr Vec2 kMapScrolledTo{-1400, 0};
constexpr Vec2 kBoyGetsOffAt{273, 271};
constexpr Vec2 kBusGoneTo{1500, 210};

}  // namespace

using T = MRN_level_Screen;

// The map's two halves and the level buttons (button k starts activity k), each
// with its number as a child; all on the map layer that the closing scene scrolls.
constexpr LayoutRow<T> MRN_level_Screen::kMapLayout[] = {
    {.file = "level_Screen_ipad_1.png", .fit = Fit::Background},
    {.file = "level_Screen_ipad_2.png", .at = {1700, 384}, .fit = Fit::Stretch},
    {.file = "Level_1.png", .at = {215, 487}, .slot = {&T::levelButtons, 0}},
    {.file = "Level_text_1.png", .at = {110, 155}, .fit = Fit::Raw, .parent = {&T::levelButtons, 0}},
    {.file = "Level_2.png", .at = {436, 485}, .slot = {&T::levelButtons, 1}},
    {.file = "Level_text_2.png", .at = {110, 155}, .fit = Fit::Raw, .parent = {&T::levelButtons, 1}},
    {.file = "Level_3.png", .at = {653, 488}, .slot = {&T::levelButtons, 2}},
    {.file = "Level_text_3.png", .at = {110, 155}, .fit = Fit::Raw, .parent = {&T::levelButtons, 2}},
    {.file = "Level_4.png", .at = {879, 490}, .slot = {&T::levelButtons, 3}},
    {.file = "Level_text_4.png", .at = {110, 155}, .fit = Fit::Raw, .parent = {&T::levelButtons, 3}},
    {.file = "Level_5.png", .at = {224, 288}, .slot = {&T::levelButtons, 4}},
    {.file = "Level_text_5.png", .at = {110, 155}, .fit = Fit::Raw, .parent = {&T::levelButtons, 4}},
    {.file = "Level_6.png", .at = {446, 286}, .slot = {&T::levelButtons, 5}},
    {.file = "Level_text_6.png", .at = {110, 155}, .fit = Fit::Raw, .parent = {&T::levelButtons, 5}},
    {.file = "Level_7.png", .at = {666, 288}, .slot = {&T::levelButtons, 6}},
    {.file = "Level_text_7.png", .at = {110, 155}, .fit = Fit::Raw, .parent = {&T::levelButtons, 6}},
};

constexpr LayoutRow<T> MRN_level_Screen::kScreenLayout[] = {
    {.file = "home.png", .at = {60, 630}, .slot = &T::homeButton},
};

bool MRN_level_Screen::init() {
    if (!Layer::init()) return false;
    storeBool(kKeyRectAds, false);
    computeLayoutScale();
    addScreenOverlay();
    debugCounter = 1;

    mapLayer = Layer::create();
    addChild(mapLayer, 1);

    progress = SettingsStore::shared().getInt(kKeyTotalLevel);
    Log::write(LogPriority::Debug, "MRN_level_Screen", "Star_Count-Start:%d", progress);
    host::cacheInterstitial();

    addLayout<MRN_level_Screen>(this, kMapLayout, mapLayer);
    // Runs after addLayout, which fills levelButtons. Progress is the number of open buttons: with
    // 4 stored, k = 0 to 3 get 255 and buttons 5 to 7 get 50. The value 255 is what onTouchesBegan
    // takes as open, so a new look for locked buttons must keep that difference.
    for (std::size_t k = 0; k < levelButtons.size(); ++k) {
        levelButtons[k]->setOpacity(progress <= static_cast<int>(k) ? 50 : 255);  // button k + 1
    }

    if (level_Complate) buildClosingScene();

    addLayout<MRN_level_Screen>(this, kScreenLayout);
    registerListeners();
    return true;
}

// Has to name the same pictures that buildClosingScene creates, so a picture added there belongs
// here too. The clothes' names depend on the current choice: with drees_up_1 at 3, the first is
// "level_item_1_3.png".
std::vector<std::string> MRN_level_Screen::closingPictures() {
    std::vector<std::string> pictures = {kBoyPicture, kBagPicture, kBusPicture, kTyrePicture};
    for (const ClothingSlot& slot : kClothing) pictures.push_back(numberedFile(slot.format, *slot.variant));
    return pictures;
}

// Counted from the build: the bus arrives at 5 s and the boy boards; bus_move runs at 7 s; the map
// scrolls from 8 to 18 s; the boy gets off at 18 s; the bus drives away from 21 to 26 s.
void MRN_level_Screen::buildClosingScene() {
    boy = addSprite(kBoyPicture, 683, 231);
    for (std::size_t i = 0; i < clothes.size(); ++i) {
        const ClothingSlot& slot = kClothing[i];
        clothes[i] = Sprite::create(numberedFile(slot.format, *slot.variant));
        clothes[i]->setPosition(slot.at);
        boy->addChild(clothes[i], 5);
    }
    bag = Sprite::create(kBagPicture);
    bag->setPosition(108, 22);
    bag->setScale(0.3f);
    boy->addChild(bag, 5);

    bus = addSprite(kBusPicture, -500, 210);
    bus->runAction(MoveTo::create(5.0f, toScreen(kBusStop)));
    for (std::size_t i = 0; i < tyres.size(); ++i) {
        tyres[i] = Sprite::create(kTyrePicture);
        tyres[i]->setPosition(kTyrePositions[i]);
        bus->addChild(tyres[i], 1);
        tyres[i]->runAction(RepeatForever::create(RotateTo::create(1.0f, 720.0f)));
    }
    // 5 s is the length of the bus's drive in. The 2 s before bus_move leave room for the boy's
    // 0.5 s boarding.
    callAfter(5.0f, FQ_CALL(tyer_effect));
    callAfter(7.0f, FQ_CALL(bus_move));
}

// Rests the tyre for `delay` seconds, then repeats the one-second rotation `turns` times. Does not
// stop earlier actions; the caller does that first.
void MRN_level_Screen::spinTyre(Sprite* tyre, float delay, unsigned turns) {
    tyre->runAction(Sequence::create(DelayTime::create(delay), Repeat::create(RotateTo::create(1.0f, 720.0f), turns)));
}

// Called twice, at the boarding and at the getting off; boyBoarded tells the two calls apart. The
// tyres' running action is stopped first, or it would go on through the 2 s rest. The 2000 repeats
// of 1 s far outlast the scene.
void MRN_level_Screen::tyer_effect() {
    for (Sprite* tyre : tyres) {
        tyre->stopAllActions();
        spinTyre(tyre, 2.0f, 2000);
    }
    // Scaling to 0 makes the boy vanish at the bus door together with his clothes and bag, which
    // are his children. The second call brings him back to scalefactor at the place where he gets
    // off.
    if (!boyBoarded) {
        boyBoarded = true;
        boy->runAction(Spawn::create(MoveTo::create(0.5f, toScreen(kBusDoor)), ScaleTo::create(0.5f, 0.0f)));
    } else {
        boy->runAction(
            Spawn::create(MoveTo::create(0.5f, toScreen(kBoyGetsOffAt)), ScaleTo::create(0.5f, scalefactor)));
    }
}

// The scroll ends at 1 + 10 = 11 s, just when tyer_effect lets the boy off. Its tyre rest lasts
// until 13 s, so the tyres are turning again before the bus leaves at 14 s. A longer scroll needs
// both later delays raised by the same amount.
void MRN_level_Screen::bus_move() {
    mapLayer->runAction(Sequence::create(DelayTime::create(1.0f), MoveTo::create(10.0f, toScreen(kMapScrolledTo))));
    callAfter(11.0f, FQ_CALL(tyer_effect));
    bus->runAction(Sequence::create(DelayTime::create(14.0f), MoveTo::create(5.0f, toScreen(kBusGoneTo))));
}

void MRN_level_Screen::onTouchesBegan(const Touches& touches) {
    const Vec2 p = touchPoint(touches);
    if (homeButton->getBoundingBox().containsPoint(p) && !touchGate) {
        pressButton(homeButton, "button_more.mp3", FQ_CALL(playaera));
    }
    // During the closing scene the level buttons are dead, while the home button, tested above,
    // still works.
    if (level_Complate) return;
    const Vec2 onMap = mapLayer->convertToNodeSpace(convertToWorldSpace(p));  // the buttons live on the map
    // Buttons count from 1 and the array from 0. chosenActivity may be set after pressButton
    // because play_area runs only when the press is over. whichLevel is shared game state, which a
    // level raises by one when it goes on to the next activity.
    for (int k = 1; k <= 7; ++k) {
        Sprite* button = levelButtons[static_cast<std::size_t>(k - 1)];
        if (button->getBoundingBox().containsPoint(onMap) && !touchGate && button->getOpacity() == 255) {
            pressButton(button, "levelButtonClick.mp3", FQ_CALL(play_area));
            chosenActivity = k;
            whichLevel = k;
            readActivityAhead(k);  // in the press's 0.3 s, before the activity starts
        }
    }
}

void MRN_level_Screen::play_area() {
    startActivity(chosenActivity);
}

void MRN_level_Screen::playaera() {
    Director::getInstance()->replaceScene(createTitleScene());
}

// Changes nothing on the screen. debugCounter starts at 1 in init, so the logged number counts the
// releases since the map was built.
void MRN_level_Screen::onTouchesEnded(const Touches& touches) {
    const Vec2 p = touchPoint(touches);
    Log::write(LogPriority::Debug, "MRN_level_Screen", "touch %d: %.0f %.0f", debugCounter, p.x, p.y);
    ++debugCounter;
}

// Goes to the title screen like the home button, but at once and without the press. Sounds and
// scheduled work are cleared before the scene is replaced.
void MRN_level_Screen::onBackKey() {
    SoundEngine::shared().stopAllEffects();
    unscheduleUpdate();
    unscheduleAllCallbacks();
    Director::getInstance()->replaceScene(createTitleScene());
}

}  // namespace felquist
