#include "game/routine/MRN_level_5.h"

#include <algorithm>
#include <string>

#include "engine/action/Animation.h"
#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "engine/base/Random.h"
#include "game/shell/FileNames.h"
#include "game/shell/GameState.h"

namespace felquist {

using namespace fq;

namespace {

constexpr Vec2 kHomes[MRN_level_5::kItems] = {{297, 523}, {417, 527}, {445, 347}, {308, 357}, {551, 273},
                                              {522, 442}, {420, 135}, {258, 173}, {619, 174}};

// The worn pieces, children of the boy in his own space, over his eyes and lips.
struct WornPiece {
    const char* format;
    const int* variant;
    Vec2 at;
};
const WornPiece kWorn[4] = {{"main_item_1_%d.png", &drees_up_1, {118, 475}},
                            {"main_item_2_%d.png", &drees_up_2, {136, 119}},
                            {"main_item_3_%d.png", &drees_up_3, {139, 203}},
                            {"main_item_4_%d.png", &drees_up_4, {153, 34}}};

// Drops are judged by a small box at the finger against a fixed zone at the
// bag's mouth, not against the bag picture.
constexpr Rect kBagZone{857, 211, 30, 30};
constexpr Size kFingerBox{20, 20};

constexpr Vec2 kBoyArrives{786, 342};
constexpr Vec2 kBagArrives{865, 144};
constexpr Vec2 kHopStart{850, 235};
constexpr Vec2 kHopTop{880, 387};
constexpr Vec2 kInTheBag{845, 111};

}  // namespace

using L = MRN_level_5;
// The room up to the next button; the worn pieces, the bubble and the nine items
// follow in init (their pictures depend on the choices and on the item number).
constexpr LayoutRow<L> MRN_level_5::kLayout[] = {
    {.file = "level_5_bg.png", .slot = &L::background, .fit = Fit::Background},
    {.piece = ReloadButtonPiece},
    {.file = "dressup_boy.png", .at = {1786, 342}, .slot = &L::boy},
};

constexpr LayoutRow<L> MRN_level_5::kLayoutAfterBoy[] = {
    {.file = "level_5_bag_2.png", .at = {1865, 144}, .slot = &L::bag},
    {.piece = NextButtonPiece},
};

constexpr LayoutRow<L> MRN_level_5::kThoughtLayout[] = {
    {.file = "think.png", .at = {706, 454}, .k = 0, .slot = &L::bubble, .anchor = {0.8f, 0.0f}},
    {.file = "think_item_1.png", .at = {129, 114}, .slot = &L::thoughtItem, .fit = Fit::Raw, .parent = &L::bubble},
};

MRN_level_5::MRN_level_5() : ScreenClass(routineLook(5)) {}

bool MRN_level_5::init() {
    if (!buildFrame()) return false;

    position = 1;
    order.fill(0);
    filled.fill(false);
    Rendome_number(kItems, 1);

    addLayout<MRN_level_5>(this, kLayout);
    addBoyFace(boy, kDressedBoy);
    addLayout<MRN_level_5>(this, kLayoutAfterBoy);
    for (std::size_t i = 0; i < wornPieces.size(); ++i) {
        const WornPiece& worn = kWorn[i];
        const std::string file = numberedFile(worn.format, *worn.variant);
        wornPieces[i] = addRow({.file = file.c_str(), .at = worn.at, .z = 5, .fit = Fit::Raw}, boy);
    }
    addLayout<MRN_level_5>(this, kThoughtLayout);
    for (int n = 1; n <= kItems; ++n) {
        const std::string file = numberedFile("level_5_tiem_%d.png", n);
        items[static_cast<std::size_t>(n - 1)] =
            addRow({.file = file.c_str(), .at = kHomes[n - 1], .z = 5, .tag = n}, this);
    }
    drag.setLayoutScale(scalefactorx, scalefactory);

    boy->runAction(Sequence::create(DelayTime::create(1.0f), MoveTo::create(0.5f, toScreen(kBoyArrives))));
    bag->runAction(Sequence::create(DelayTime::create(1.0f), MoveTo::create(0.5f, toScreen(kBagArrives)),
                                    DelayTime::create(0.5f), Animate::create({"level_5_bag_1.png"}, 0.1f)));

    callAfter(2.5f, FQ_CALL(think_effect));
    finishBuild();
    return true;
}

void MRN_level_5::Rendome_number(int slots, int /*unused*/) {
    // Only nine different numbers exist, so more than nine slots could never settle.
    const int n = std::clamp(slots, 0, kItems);
    bool clashed = true;
    while (clashed) {
        for (int i = 1; i <= n; ++i) {
            const int r = static_cast<int>(Random::next() % 9u) + 1;
            if (!filled[static_cast<std::size_t>(i)]) {  // a draw for a filled slot is thrown away
                filled[static_cast<std::size_t>(i)] = true;
                order[static_cast<std::size_t>(i)] = r;
            }
        }
        clashed = false;
        for (int c = 1; c <= n; ++c) {
            for (int e = 1; e < c; ++e) {
                if (order[static_cast<std::size_t>(c)] == order[static_cast<std::size_t>(e)]) {
                    order[static_cast<std::size_t>(c)] = 0;
                    filled[static_cast<std::size_t>(c)] = false;
                    clashed = true;
                }
            }
        }
    }
}

void MRN_level_5::think_effect() {
    thoughtItem->setTexture(numberedFile("think_item_%d.png", wantedAt(position)));
    bubble->runAction(ScaleTo::create(0.8f, scalefactor));
}

void MRN_level_5::touchRoom(Vec2 p) {
    // Items are tested in number order, so the lowest one wins where they overlap.
    for (int n = 1; n <= kItems; ++n) {
        // A packed item has shrunk to a point in the bag; that point is not the item.
        if (hitsShown(item(n), p) && !touchGate) {
            touchGate = true;
            drag.pick({.id = n, .inHand = item(n), .home = kHomes[n - 1], .homeDuration = 0.3f});
        }
    }
}

void MRN_level_5::moveInRoom(Vec2 p) {
    if (!drag.follow(p)) return;
    if (!fingerBox(p, kFingerBox).intersectsRect(toScreen(kBagZone))) return;
    Sprite* held = drag.tool().inHand;
    if (held->getTag() == wantedAt(position)) {
        drag.finish();
        packIntoBag(held);
    } else if (!wrongGate) {
        wrongGate = true;
        playEffect("ohono.mp3");
        callAfter(2.0f, FQ_CALL(Wrong_stop));
    }
}

void MRN_level_5::packIntoBag(Sprite* held) {
    held->setPosition(toScreen(kHopStart));
    held->runAction(
        Sequence::create(Spawn::create(MoveTo::create(0.5f, toScreen(kHopTop)), RotateTo::create(0.5f, 720.0f)),
                         Spawn::create(MoveTo::create(0.5f, toScreen(kInTheBag)), RotateTo::create(0.5f, 720.0f),
                                       ScaleTo::create(0.3f, 0.0f))));
    boyLip->runAction(Animate::create({"dressup_lip_1.png", "dressup_lip_2.png", "dressup_lip_1.png"}, 0.3f));
    bubble->runAction(ScaleTo::create(0.8f, 0.0f));
    closeTouchGate(1.0f);
    callAfter(1.0f, FQ_CALL(complate_partical));
}

void MRN_level_5::releaseInRoom(Vec2) {
    if (drag.release()) closeTouchGate(0.5f);
}

void MRN_level_5::complate_partical() {
    RoutineLevel::complate_partical(bag->getPosition());
    if (position == kItems) {
        complete();
        bag->setTexture("level_5_bag_2.png");
        return;
    }
    ++position;
    callAfter(1.0f, FQ_CALL(think_effect));
}

}  // namespace felquist
