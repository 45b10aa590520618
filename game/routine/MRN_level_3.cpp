#include "game/routine/MRN_level_3.h"

#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/action/Special.h"
#include "engine/audio/SoundEngine.h"
#include "game/shell/GameState.h"

namespace felquist {

using namespace fq;

namespace {

constexpr RoutineLevelLook kLook{
    .gateCallback = "touch_ture",
    .nextButtonImage = "btn_next_new.png",
    .nextButtonZ = 1,
    .reloadButtonZ = 1,
    .totalLevelAtEnd = 4,
    .praiseVoice = false,
    .praiseMovesLips = false,
    .hintZ = 10,
};

constexpr BoyFace kBoyFace{"eye_Close_3.png", {197, 487}, {"eye_Close_1.png", "eye_Close_2.png", "eye_Close_3.png"},
                           "lip_1.png",       {196, 397}, true};

constexpr int kDrink = 4;
constexpr int kTissue = 5;
constexpr int kFoods = 3;
constexpr int kDrinkUnlocked = 4;  // the eaten count once the drink may be taken
constexpr int kWipedTag = 10;

// The table items (index 1 to 4) and their homes; they hang from it by their top centre.
struct TableItem {
    const char* image;
    Vec2 home;
};
constexpr TableItem kItems[5] = {{nullptr, {0, 0}},
                                 {"item_1.png", {608, 220}},
                                 {"item_2.png", {540, 266}},
                                 {"item_3.png", {444, 214}},
                                 {"item_4.png", {352, 347}}};

// Where a bite and a sip are taken: the mouth zone and the finger box are
// rectangles from their lower left corner.
constexpr Rect kMouthZone{547, 335, 20, 20};
constexpr Size kFingerBox{10, 10};
constexpr Vec2 kBiteAt{551, 353};
constexpr Vec2 kSipAt{489, 345};
constexpr int kCrumbsPerBite = 85;

// "eat.mp3" and "drink.mp3" loop until `stop_effect` stops every effect.
void playEffectLooping(const char* file) { SoundEngine::shared().playEffect(file, true, 1.0f, 0.0f, 1.0f); }

constexpr Vec2 kHintTarget{579, 302};  // the mouth
constexpr Vec2 kHintStarts[3] = {{501, 143}, {372, 177}, {256, 230}};  // the foods, the drink, the tissue box

}  // namespace

const LayoutRow<MRN_level_3> MRN_level_3::kLayout[] = {
    {RowKind::Background, "level_3_bg.png", 0, 0, 1, 1, nullptr},
    {RowKind::Sprite, "level_3_chair.png", 540, 305, 1, 1, nullptr},
    {RowKind::Sprite, "boy.png", 540, 305, 1, 1, &MRN_level_3::boy},
    {RowKind::Sprite, "food partical.png", 556, 344, 1, 1, &MRN_level_3::crumbs},
    {RowKind::Sprite, "level_3_table.png", 502, 128, 1, 1, nullptr},
    {RowKind::Sprite, "Tissu-Box.png", 238, 246, 1, 1, &MRN_level_3::tissueBox},
    {RowKind::Sprite, "Tissue1.png", 21138, 11246, 1, 1, &MRN_level_3::tissue},
};
const LayoutRow<MRN_level_3> MRN_level_3::kLayoutAfterItems[] = {
    {RowKind::NextButton, nullptr, 0, 0, 0, 0, nullptr},
    {RowKind::ReloadButton, nullptr, 0, 0, 0, 0, nullptr},
    {RowKind::HintHand, nullptr, 0, 0, 0, 0, nullptr},
};

MRN_level_3::MRN_level_3() : RoutineLevel(kLook) {}

bool MRN_level_3::init() {
    if (!buildFrame()) return false;

    addLayout<MRN_level_3>(this, kLayout);
    for (int i = 1; i <= kDrink; ++i) {
        const TableItem& item = kItems[i];
        homes[i] = {item.home.x * scalefactorx, item.home.y * scalefactory};
        items[i] = addSprite(item.image, item.home.x, item.home.y);
        items[i]->setAnchorPoint({0.5f, 1.0f});
    }
    addLayout<MRN_level_3>(this, kLayoutAfterItems);

    addBoyFace(boy, kBoyFace);
    crumbs->setOpacity(0);
    tissueBox->setOpacity(254);
    items[kDrink]->setOpacity(254);

    addCompletionBurst();
    scheduleOnce([this](float) { hand_indigation(); }, 2.0f, "hand_indigation");
    scheduleOnce([this](float) { first_Sound(); }, 1.0f, "first_Sound");
    registerListeners();
    return true;
}

void MRN_level_3::first_Sound() { playEffect("lets Have some yummy breakfast.mp3"); }

void MRN_level_3::touchRoom(Vec2 p) {
    auto takes = [&](Sprite* s) {
        return s->getBoundingBox().containsPoint(p) && !touchGate && s->getOpacity() == 255;
    };
    if (takes(tissueBox)) {
        hideHint();
        touchGate = true;
        selection = kTissue;
    }
    // The first hit closes the gate, so where items overlap the lowest number wins.
    for (int i = 1; i <= kDrink; ++i) {
        if (!takes(items[i])) continue;
        hideHint();
        touchGate = true;
        selection = i;
    }
}

void MRN_level_3::onTouchesMoved(const Touches& touches) {
    const Vec2 point = touchPoint(touches);
    if (isExitShow || selection <= 0) return;
    if (selection == kTissue) {
        dragTissue(point);
    } else {
        dragItem(point);
    }
}

void MRN_level_3::dragItem(Vec2 point) {
    const float sx = scalefactorx, sy = scalefactory;
    Sprite* item = items[selection];
    item->setPosition(point);
    const Rect finger{point.x, point.y, kFingerBox.width * sx, kFingerBox.height * sy};
    const Rect mouth{kMouthZone.minX() * sx, kMouthZone.minY() * sy, kMouthZone.size.width * sx,
                     kMouthZone.size.height * sy};
    if (!finger.intersectsRect(mouth)) return;

    if (selection == kDrink) {
        playEffectLooping("drink.mp3");
        item->setPosition(kSipAt.x * sx, kSipAt.y * sy);
        hintStep = 2;
    } else {
        item->setPosition(kBiteAt.x * sx, kBiteAt.y * sy);
        item->runAction(ScaleTo::create(2.0f, 0.0f));
        boyLip->runAction(RepeatForever::create(Animate::create({"lip_1.png", "lip_2.png"}, 0.3f)));
        playEffectLooping("eat.mp3");
        // Each bite adds to what the crumbs show at that moment.
        crumbs->runAction(FadeTo::create(2.0f, crumbs->getOpacity() + kCrumbsPerBite));
        ++eaten;
        hintStep = 1;
    }
    // The gate stays closed until `stop_effect`.
    scheduleOnce([this](float) { stop_effect(); }, 2.0f, "stop_effect");
    selection = 0;
}

void MRN_level_3::dragTissue(Vec2 point) {
    tissue->setPosition(point);
    const Rect finger{point.x, point.y, kFingerBox.width * scalefactorx, kFingerBox.height * scalefactory};
    if (!finger.intersectsRect(crumbs->getBoundingBox()) || crumbs->getTag() == kWipedTag) return;
    if (crumbs->getOpacity() < 6) {
        finish(point);
    } else {
        crumbs->setOpacity(crumbs->getOpacity() - 5);
    }
}

void MRN_level_3::finish(Vec2 point) {
    tissueBox->stopAllActions();
    tissueBox->setScale(scalefactor);
    crumbs->setOpacity(0);
    crumbs->setTag(kWipedTag);
    selection = 0;
    complete();  // the completion burst, the progress, the next button
    playEffect("Kids Cheering.mp3");
    for (int i = 1; i <= kDrink; ++i) items[i]->setOpacity(254);
    tissueBox->setOpacity(254);
    complate_partical();
    tissue->runAction(MoveTo::create(0.3f, {1500 * scalefactorx, point.y}));
    scheduleOnce([this](float) { touch_ture(); }, 0.5f, "touch_ture");
}

void MRN_level_3::onTouchesEnded(const Touches& touches) {
    touchPoint(touches);
    if (isExitShow || selection <= 0) return;
    if (selection == kTissue) {
        tissue->setPosition(12345678848.0f, 12345678848.0f);  // far outside the screen
    } else {
        items[selection]->runAction(MoveTo::create(0.2f, homes[selection]));
    }
    selection = 0;
    scheduleOnce([this](float) { touch_ture(); }, 0.5f, "touch_ture");
}

void MRN_level_3::stop_effect() {
    boyLip->stopAllActions();
    touch_ture();
    SoundEngine::shared().stopAllEffects();
    boyLip->runAction(Animate::create({"lip_1.png"}, 0.1f));
    complate_partical();
    if (eaten == kFoods) {
        eaten = kDrinkUnlocked;
        playEffect("wow, it was delicious !.mp3");
        scheduleOnce([this](float) { hand_indigation(); }, 1.0f, "hand_indigation");
        items[kDrink]->setOpacity(255);
    } else if (eaten == kDrinkUnlocked) {
        // The sip is over: the drink leaves and the tissue box starts pulsing.
        const float s = scalefactor;
        items[kDrink]->runAction(MoveTo::create(0.5f, {-300 * scalefactorx, 345 * scalefactory}));
        tissueBox->setOpacity(255);
        scheduleOnce([this](float) { hand_indigation(); }, 1.0f, "hand_indigation");
        tissueBox->runAction(
            RepeatForever::create(Sequence::create(ScaleTo::create(0.8f, s * 0.9f), ScaleTo::create(0.8f, s))));
    }
}

void MRN_level_3::complate_partical() { RoutineLevel::complate_partical(crumbs->getPosition()); }

void MRN_level_3::hand_indigation() {
    if (hintStep < 0 || hintStep > 2) return;
    moveHint(kHintStarts[hintStep], kHintTarget);
}

}  // namespace felquist
