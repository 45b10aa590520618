#include "game/routine/MRN_level_Screen.h"

#include <cstdio>

#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/store/SettingsStore.h"
#include "game/routine/MRN_main_Screen.h"
#include "game/shell/GameState.h"
#include "game/shell/HostCalls.h"
#include "game/Activities.h"

namespace felquist {

using namespace fq;

namespace {

struct Point {
    float x, y;
};

// Level button k+1 in the activity numbering.
constexpr Point kButtonPositions[7] = {{215, 487}, {436, 485}, {653, 488}, {879, 490},
                                       {224, 288}, {446, 286}, {666, 288}};

// The closing scene's clothing items, children of the boy: picture family and place.
struct ClothingSlot {
    const char* format;
    int* variant;
    Point at;
};
const ClothingSlot kClothing[4] = {{"level_item_1_%d.png", &drees_up_1, {61, 217}},
                                   {"level_item_2_%d.png", &drees_up_2, {62, 54}},
                                   {"level_item_3_%d.png", &drees_up_3, {63, 94}},
                                   {"level_item_4_%d.png", &drees_up_4, {70, 13}}};

constexpr Point kTyrePositions[2] = {{126, 9}, {384, 9}};

std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace

bool MRN_level_Screen::init() {
    if (!Layer::init()) return false;
    storeBool(kKeyRectAds, false);
    computeLayoutScale();
    addScreenOverlay();
    debugCounter = 1;

    const float sx = scalefactorx, sy = scalefactory, s = scalefactor;
    mapLayer = Layer::create();
    addChild(mapLayer, 1);

    progress = SettingsStore::shared().getInt(kKeyTotalLevel);
    Log::write(LogPriority::Debug, "MRN_level_Screen", "Star_Count-Start:%d", progress);
    host::cacheInterstitial();

    Sprite* mapLeft = Sprite::create("level_Screen_ipad_1.png");
    mapLeft->setPosition(winSize.width / 2, winSize.height / 2);
    mapLeft->setScale(sx, sy);
    mapLayer->addChild(mapLeft, 1);
    Sprite* mapRight = Sprite::create("level_Screen_ipad_2.png");
    mapRight->setPosition(1700 * sx, winSize.height / 2);
    mapRight->setScale(sx, sy);
    mapLayer->addChild(mapRight, 1);

    for (int k = 1; k <= 7; ++k) {
        Sprite* button = Sprite::create(numbered("Level_%d.png", k));
        button->setScale(s);
        button->setOpacity(progress < k ? 50 : 255);
        mapLayer->addChild(button, 1);
        Sprite* label = Sprite::create(numbered("Level_text_%d.png", k));
        label->setPosition(110, 155);
        button->addChild(label, 1);
        const Point& at = kButtonPositions[k - 1];
        button->setPosition(at.x * sx, at.y * sy);
        levelButtons[static_cast<std::size_t>(k - 1)] = button;
    }

    if (level_Complate) buildClosingScene();

    homeButton = addSprite("home.png", 60, 630);
    registerListeners();
    return true;
}

void MRN_level_Screen::buildClosingScene() {
    const float sx = scalefactorx, sy = scalefactory;
    boy = addSprite("level_boy.png", 683, 231);
    for (std::size_t i = 0; i < clothes.size(); ++i) {
        const ClothingSlot& slot = kClothing[i];
        clothes[i] = Sprite::create(numbered(slot.format, *slot.variant));
        clothes[i]->setPosition(slot.at.x, slot.at.y);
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
        tyres[i]->setPosition(kTyrePositions[i].x, kTyrePositions[i].y);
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

void MRN_level_Screen::playaera() { Director::getInstance()->replaceScene(MRN_main_Screen::createScene()); }

void MRN_level_Screen::onTouchesEnded(const Touches& touches) {
    const Vec2 p = touchPoint(touches);
    Log::write(LogPriority::Debug, "MRN_level_Screen", "touch %d: %.0f %.0f", debugCounter, p.x, p.y);
    ++debugCounter;
}

void MRN_level_Screen::onBackKey() {
    SoundEngine::shared().stopAllEffects();
    unscheduleUpdate();
    unscheduleAllCallbacks();
    Director::getInstance()->replaceScene(MRN_main_Screen::createScene());
}

}  // namespace felquist
