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
    int* variant;
    Vec2 at;
};
const ClothingSlot kClothing[4] = {{"level_item_1_%d.png", &drees_up_1, {61, 217}},
                                   {"level_item_2_%d.png", &drees_up_2, {62, 54}},
                                   {"level_item_3_%d.png", &drees_up_3, {63, 94}},
                                   {"level_item_4_%d.png", &drees_up_4, {70, 13}}};

constexpr Vec2 kTyrePositions[2] = {{126, 9}, {384, 9}};

}  // namespace

using T = MRN_level_Screen;

// The map's two halves and the level buttons (button k starts activity k), each
// with its number as a child; all on the map layer that the closing scene scrolls.
const LayoutRow<T> MRN_level_Screen::kMapLayout[] = {
    {"level_Screen_ipad_1.png", {}, 1, 1, nullptr, Fit::Background},
    {"level_Screen_ipad_2.png", {1700, 384}, 1, 1, nullptr, Fit::Stretch},
    {"Level_1.png", {215, 487}, 1, 1, nullptr},
    {"Level_text_1.png", {110, 155}, 1, 1, nullptr, Fit::Raw, 2},
    {"Level_2.png", {436, 485}, 1, 1, nullptr},
    {"Level_text_2.png", {110, 155}, 1, 1, nullptr, Fit::Raw, 4},
    {"Level_3.png", {653, 488}, 1, 1, nullptr},
    {"Level_text_3.png", {110, 155}, 1, 1, nullptr, Fit::Raw, 6},
    {"Level_4.png", {879, 490}, 1, 1, nullptr},
    {"Level_text_4.png", {110, 155}, 1, 1, nullptr, Fit::Raw, 8},
    {"Level_5.png", {224, 288}, 1, 1, nullptr},
    {"Level_text_5.png", {110, 155}, 1, 1, nullptr, Fit::Raw, 10},
    {"Level_6.png", {446, 286}, 1, 1, nullptr},
    {"Level_text_6.png", {110, 155}, 1, 1, nullptr, Fit::Raw, 12},
    {"Level_7.png", {666, 288}, 1, 1, nullptr},
    {"Level_text_7.png", {110, 155}, 1, 1, nullptr, Fit::Raw, 14},
};

const LayoutRow<T> MRN_level_Screen::kScreenLayout[] = {
    {"home.png", {60, 630}, 1, 1, &T::homeButton},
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

    // Rows 2, 4, ... 14 are the buttons, each followed by its number.
    const std::vector<Sprite*> mapRows = addLayout<MRN_level_Screen>(this, kMapLayout, mapLayer);
    for (std::size_t k = 0; k < levelButtons.size(); ++k) {
        levelButtons[k] = mapRows[2 + 2 * k];
        levelButtons[k]->setOpacity(progress <= static_cast<int>(k) ? 50 : 255);  // button k + 1
    }

    if (level_Complate) buildClosingScene();

    addLayout<MRN_level_Screen>(this, kScreenLayout);
    registerListeners();
    return true;
}

void MRN_level_Screen::buildClosingScene() {
    const float sx = scalefactorx, sy = scalefactory;
    boy = addSprite("level_boy.png", 683, 231);
    for (std::size_t i = 0; i < clothes.size(); ++i) {
        const ClothingSlot& slot = kClothing[i];
        clothes[i] = Sprite::create(numberedFile(slot.format, *slot.variant));
        clothes[i]->setPosition(slot.at);
        boy->addChild(clothes[i], 5);
    }
    bag = Sprite::create("level_5_bag_2.png");
    bag->setPosition(108, 22);
    bag->setScale(0.3f);
    boy->addChild(bag, 5);

    bus = addSprite("bus.png", -500, 210);
    bus->runAction(MoveTo::create(5.0f, {495 * sx, 210 * sy}));
    for (std::size_t i = 0; i < tyres.size(); ++i) {
        tyres[i] = Sprite::create("MRN_tyre.png");
        tyres[i]->setPosition(kTyrePositions[i]);
        bus->addChild(tyres[i], 1);
        tyres[i]->runAction(RepeatForever::create(RotateTo::create(1.0f, 720.0f)));
    }
    scheduleOnce([this](float) { tyer_effect(); }, 5.0f, "tyer_effect");
    scheduleOnce([this](float) { bus_move(); }, 7.0f, "bus_move");
}

void MRN_level_Screen::spinTyre(Sprite* tyre, float delay, unsigned turns) {
    tyre->runAction(
        Sequence::create(DelayTime::create(delay), Repeat::create(RotateTo::create(1.0f, 720.0f), turns)));
}

void MRN_level_Screen::tyer_effect() {
    const float sx = scalefactorx, sy = scalefactory;
    for (Sprite* tyre : tyres) {
        tyre->stopAllActions();
        spinTyre(tyre, 2.0f, 2000);
    }
    if (!boyBoarded) {
        boyBoarded = true;
        boy->runAction(Spawn::create(MoveTo::create(0.5f, {442 * sx, 216 * sy}), ScaleTo::create(0.5f, 0.0f)));
    } else {
        boy->runAction(
            Spawn::create(MoveTo::create(0.5f, {273 * sx, 271 * sy}), ScaleTo::create(0.5f, scalefactor)));
    }
}

void MRN_level_Screen::bus_move() {
    const float sx = scalefactorx, sy = scalefactory;
    mapLayer->runAction(Sequence::create(DelayTime::create(1.0f), MoveTo::create(10.0f, {-1400 * sx, 0})));
    scheduleOnce([this](float) { tyer_effect(); }, 11.0f, "tyer_effect");
    bus->runAction(Sequence::create(DelayTime::create(14.0f), MoveTo::create(5.0f, {1500 * sx, 210 * sy})));
}

void MRN_level_Screen::onTouchesBegan(const Touches& touches) {
    const Vec2 p = touchPoint(touches);
    if (homeButton->getBoundingBox().containsPoint(p) && !touchGate) {
        pressButton(homeButton, "button_more.mp3", [this] { playaera(); }, "playaera");
    }
    if (level_Complate) return;
    const Vec2 onMap = mapLayer->convertToNodeSpace(convertToWorldSpace(p));  // the buttons live on the map
    for (int k = 1; k <= 7; ++k) {
        Sprite* button = levelButtons[static_cast<std::size_t>(k - 1)];
        if (button->getBoundingBox().containsPoint(onMap) && !touchGate && button->getOpacity() == 255) {
            pressButton(button, "levelButtonClick.mp3", [this] { play_area(); }, "play_area");
            chosenActivity = k;
            whichLevel = k;
        }
    }
}

void MRN_level_Screen::play_area() { startActivity(chosenActivity); }

void MRN_level_Screen::playaera() { Director::getInstance()->replaceScene(createTitleScene()); }

void MRN_level_Screen::onTouchesEnded(const Touches& touches) {
    const Vec2 p = touchPoint(touches);
    Log::write(LogPriority::Debug, "MRN_level_Screen", "touch %d: %.0f %.0f", debugCounter, p.x, p.y);
    ++debugCounter;
}

void MRN_level_Screen::onBackKey() {
    SoundEngine::shared().stopAllEffects();
    unscheduleUpdate();
    unscheduleAllCallbacks();
    Director::getInstance()->replaceScene(createTitleScene());
}

}  // namespace felquist
