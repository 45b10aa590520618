#include "game/routine/MRN_level_3.h"

#include "engine/action/Animation.h"
#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/audio/SoundEngine.h"

namespace felquist {

using namespace fq;

namespace {

constexpr int kFoods = 3;
constexpr int kDrinkUnlocked = 4;  // the eaten count once the drink may be taken
constexpr int kWipedTag = 10;

// Homes of the table items 1 to 4 (index 0 unused); they hang from them by their top centre.
constexpr Vec2 kItemHomes[5] = {{}, {608, 220}, {540, 266}, {444, 214}, {352, 347}};

// A bite or a sip is taken where the finger box meets the mouth zone; both are
// rectangles from their lower left corner, the finger box's at the touch point.
constexpr Rect kMouthZone{547, 335, 20, 20};
constexpr Size kFingerBox{10, 10};
constexpr Vec2 kBiteAt{551, 353};
constexpr Vec2 kSipAt{489, 345};
constexpr Vec2 kDrinkGoneTo{-300, 345};  // off the left edge once sipped
constexpr int kCrumbsPerBite = 85;
// Where a tissue let go of is put, far outside the screen (not scaled).
constexpr Vec2 kTissueGone{12345678848.0f, 12345678848.0f};

constexpr Vec2 kHintTarget{579, 302};                                  // the mouth
constexpr Vec2 kHintStarts[3] = {{501, 143}, {372, 177}, {256, 230}};  // the foods, the drink, the tissue box

void stopAllEffects() {
    SoundEngine::shared().stopAllEffects();
}
// "eat.mp3" and "drink.mp3" loop until `stop_effect` stops every effect.
void playLooping(const char* file) {
    SoundEngine::shared().playEffect(file, true, 1.0f, 0.0f, 1.0f);
}

}  // namespace

using L = MRN_level_3;
constexpr LayoutRow<L> MRN_level_3::kLayout[] = {
    {.file = "level_3_bg.png", .fit = Fit::Background},
    {.file = "level_3_chair.png", .at = {540, 305}},
    {.file = "boy.png", .at = {540, 305}, .slot = &L::boy},
    {.file = "food partical.png", .at = {556, 344}, .slot = &L::crumbs, .opacity = 0},
    {.file = "level_3_table.png", .at = {502, 128}},
    {.file = "Tissu-Box.png", .at = {238, 246}, .slot = &L::tissueBox, .opacity = kDisabledOpacity},
    {.file = "Tissue1.png", .at = {21138, 11246}, .slot = &L::tissue},
    {.file = "item_1.png", .at = kItemHomes[1], .slot = {&L::items, 1}, .anchor = {0.5f, 1.0f}},
    {.file = "item_2.png", .at = kItemHomes[2], .slot = {&L::items, 2}, .anchor = {0.5f, 1.0f}},
    {.file = "item_3.png", .at = kItemHomes[3], .slot = {&L::items, 3}, .anchor = {0.5f, 1.0f}},
    {.file = "item_4.png",
     .at = kItemHomes[4],
     .slot = {&L::items, 4},
     .anchor = {0.5f, 1.0f},
     .opacity = kDisabledOpacity},
    {.piece = NextButtonPiece},
    {.piece = ReloadButtonPiece},
    {.piece = HintHandPiece},
};

MRN_level_3::MRN_level_3() : ScreenClass(routineLook(3)) {}

bool MRN_level_3::init() {
    if (!buildFrame()) return false;

    addLayout<MRN_level_3>(this, kLayout);
    addBoyFace(boy, kBoyOnBoyPng);
    drag.setLayoutScale(scalefactorx, scalefactory);

    finishBuild();
    return true;
}

void MRN_level_3::touchRoom(Vec2 p) {
    // The frame tests the reload and next buttons after the room; no item or the
    // tissue box ever lies over them, so the order of the tests changes nothing.
    // An eaten item shrinks to a point at the mouth; that point is not the item.
    auto takes = [&](Sprite* s) { return hitsShown(s, p) && !touchGate && isEnabled(s); };
    if (takes(tissueBox)) {
        hideHint();
        touchGate = true;
        drag.pick({Tissue, tissue, nullptr, {}, {}, {}});
    }
    // The first hit closes the gate, so where items overlap the lowest number wins.
    // The sipped drink stays enabled while it leaves, but a finger that catches it
    // on its way must not bring it back to the table.
    for (int i = 1; i <= Drink; ++i) {
        if (!takes(items[i]) || (i == Drink && drinkSipped)) continue;
        hideHint();
        touchGate = true;
        drag.pick({i, items[i], nullptr, {}, {}, kItemHomes[i], 0.2f});
    }
}

void MRN_level_3::moveInRoom(Vec2 point) {
    if (!drag.follow(point)) return;
    if (drag.holding(Tissue)) {
        dragTissue(point);
    } else {
        dragItem(point);
    }
}

void MRN_level_3::dragItem(Vec2 point) {
    if (!fingerBox(point, kFingerBox).intersectsRect(toScreen(kMouthZone))) return;

    Sprite* item = items[drag.held()];
    if (drag.holding(Drink)) {
        playLooping("drink.mp3");
        item->setPosition(toScreen(kSipAt));
        hintStep = 2;
        drinkSipped = true;
    } else {
        item->setPosition(toScreen(kBiteAt));
        item->runAction(ScaleTo::create(2.0f, 0.0f));
        boyLip->runAction(RepeatForever::create(Animate::create({"lip_1.png", "lip_2.png"}, 0.3f)));
        playLooping("eat.mp3");
        // Each bite adds to what the crumbs show at that moment.
        crumbs->runAction(FadeTo::create(2.0f, crumbs->getOpacity() + kCrumbsPerBite));
        ++eaten;
        hintStep = 1;
    }
    // The gate stays closed until `stop_effect`.
    callAfter(2.0f, FQ_CALL(stop_effect));
    drag.finish();
}

void MRN_level_3::dragTissue(Vec2 point) {
    if (!meets(crumbs, fingerBox(point, kFingerBox)) || crumbs->getTag() == kWipedTag) return;
    // 51 wipes from full crumbs: 50 that take 5 each and the one that completes.
    if (crumbs->getOpacity() < 6) {
        finish(point);
    } else {
        stepOpacity(crumbs, -5);
    }
}

void MRN_level_3::finish(Vec2 point) {
    tissueBox->stopAllActions();
    tissueBox->setScale(scalefactor);
    crumbs->setOpacity(0);
    crumbs->setTag(kWipedTag);
    drag.finish();
    complete();  // the completion burst, the progress, the next button
    playEffect("Kids Cheering.mp3");
    for (int i = 1; i <= Drink; ++i) setEnabled(items[i], false);
    setEnabled(tissueBox, false);
    complate_partical();
    tissue->runAction(MoveTo::create(0.3f, {1500 * scalefactorx, point.y}));
    reopenTouchGate(0.5f);
}

void MRN_level_3::releaseInRoom(Vec2) {
    // A bite, a sip or the end has let go of the item already.
    const bool tissueHeld = drag.holding(Tissue);
    if (!drag.release()) return;  // an item goes home in 0.2 s
    if (tissueHeld) tissue->setPosition(kTissueGone);
    reopenTouchGate(0.5f);
}

void MRN_level_3::stop_effect() {
    boyLip->stopAllActions();
    touch_ture();
    stopAllEffects();
    boyLip->runAction(Animate::create({"lip_1.png"}, 0.1f));  // the closed mouth again
    complate_partical();
    if (eaten == kFoods) {
        eaten = kDrinkUnlocked;
        playEffect("wow, it was delicious !.mp3");
        callAfter(1.0f, FQ_CALL(hand_indigation));
        setEnabled(items[Drink], true);
    } else if (eaten == kDrinkUnlocked) {
        // Only the sip gets here: the drink leaves and the tissue box starts pulsing.
        items[Drink]->runAction(MoveTo::create(0.5f, toScreen(kDrinkGoneTo)));
        setEnabled(tissueBox, true);
        callAfter(1.0f, FQ_CALL(hand_indigation));
        tissueBox->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.8f, scalefactor * 0.9f), ScaleTo::create(0.8f, scalefactor))));
    }
}

void MRN_level_3::complate_partical() {
    RoutineLevel::complate_partical(crumbs->getPosition());
}

void MRN_level_3::hand_indigation() {
    if (hintStep < 0 || hintStep > 2) return;
    showHint(kHintStarts[hintStep], kHintTarget);
}

}  // namespace felquist
