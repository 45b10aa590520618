#include "game/routine/MRN_level_4.h"

#include <algorithm>
#include <string>

#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "game/shell/DragDrop.h"
#include "game/shell/FileNames.h"
#include "game/shell/GameState.h"

namespace felquist {

using namespace fq;

namespace {

constexpr Vec2 kCategoryAt[MRN_level_4::kCategories] = {{125, 150}, {270, 150}, {415, 150}, {560, 150}};
// Item j sits in slot j; item 7, alone on its page, in slot 1.
constexpr Vec2 kItemSlots[MRN_level_4::kItems] = {{190, 380}, {345, 380}, {500, 380}, {190, 245},
                                                  {345, 245}, {500, 245}, {190, 380}};
// Where each category's piece sits over the boy, in the level's space.
constexpr Vec2 kWornAt[MRN_level_4::kCategories] = {{768, 542}, {782, 191}, {784, 272}, {799, 98}};

// A category icon is tagged when another category is chosen: 10 marks the
// current one (it no longer reacts), 100 the others.
constexpr int kTagCurrent = 10;
constexpr int kTagOther = 100;
constexpr int kArrowEnabled = 255;
constexpr int kArrowDisabled = 150;

constexpr float kPagingGate = 0.8f;  // after an arrow or a category
constexpr float kItemGate = 0.5f;
constexpr float kPopInDelay = 0.5f;
constexpr float kPopInTime = 0.2f;

std::size_t index(int oneBased) {
    return static_cast<std::size_t>(oneBased - 1);
}

}  // namespace

using L = MRN_level_4;
// The rows before and after the four categories' icons and pieces (see init).
constexpr LayoutRow<L> MRN_level_4::kLayout[] = {
    {.file = "level_1_bg_ipad.png", .slot = &L::background, .fit = Fit::Background},
    {.file = "level_4_penal.png", .at = {344, 316}, .slot = &L::panel},
};

constexpr LayoutRow<L> MRN_level_4::kLayoutAfterCategories[] = {
    {.file = "arrow-next.png", .at = {610, 300}, .slot = &L::nextPageArrow},
    {.file = "arrow-prev.png", .at = {75, 300}, .slot = &L::prevPageArrow},
    {.piece = NextButtonPiece},
    {.piece = ReloadButtonPiece},
    {.file = "dressup_boy.png", .at = {786, 342}, .slot = &L::boy},
};

MRN_level_4::MRN_level_4() : ScreenClass(routineLook(4)) {}

bool MRN_level_4::init() {
    if (!buildFrame()) return false;

    addLayout<MRN_level_4>(this, kLayout);
    // For each category in turn: its icon (hung by its top centre), its worn piece
    // (hidden) and its seven item icons (scale 0 until shown).
    for (int c = 1; c <= kCategories; ++c) {
        const std::string icon = numberedFile("icon_%d.png", c);
        categoryIcons[index(c)] =
            addRow({.file = icon.c_str(), .at = kCategoryAt[index(c)], .anchor = {0.5f, 1.0f}}, this);
        const std::string piece = numberedFile("main_item_%d_%d.png", c, 1);
        wornPieces[index(c)] = addRow({.file = piece.c_str(), .at = kWornAt[index(c)], .z = 5, .visible = false}, this);
        for (int j = 1; j <= kItems; ++j) {
            const std::string item = numberedFile("icon_%d_%d.png", c, j);
            itemIcon(c, j) = addRow({.file = item.c_str(), .at = kItemSlots[index(j)], .k = 0.0f, .z = 5}, this);
        }
    }
    addLayout<MRN_level_4>(this, kLayoutAfterCategories);  // both arrows start enabled (255)
    addBoyFace(boy, kDressedBoy);

    category = 1;
    categoryIcons[0]->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.3f, scalefactor * 0.9f), ScaleTo::create(0.3f, scalefactor))));
    penal_effect();
    finishBuild();
    return true;
}

void MRN_level_4::touchRoom(Vec2 p) {
    auto enabledAt = [&](Sprite* arrow) {
        return arrow->getBoundingBox().containsPoint(p) && !touchGate && arrow->getOpacity() == kArrowEnabled;
    };
    if (enabledAt(nextPageArrow)) {
        turnPage(+1, nextPageArrow, prevPageArrow);
    } else if (enabledAt(prevPageArrow)) {
        turnPage(-1, prevPageArrow, nextPageArrow);
    }

    for (int c = 1; c <= kCategories; ++c) {
        Sprite* icon = categoryIcons[index(c)];
        if (icon->getBoundingBox().containsPoint(p) && !touchGate && icon->getTag() != kTagCurrent) {
            selectCategory(c);
        }
        // Icons of other categories and pages hide at scale 0, as points at their
        // slots' centres: only the icons on show take a tap.
        for (int j = 1; j <= kItems; ++j) {
            if (hitsShown(itemIcon(c, j), p) && !touchGate) chooseItem(c, j);
        }
    }
}

void MRN_level_4::setArrows(Sprite* enabled, Sprite* disabled) {
    enabled->setOpacity(kArrowEnabled);
    disabled->setOpacity(kArrowDisabled);
}

void MRN_level_4::turnPage(int step, Sprite* pressed, Sprite* other) {
    closeTouchGate(kPagingGate);
    playEffect("button-17.mp3");
    page += step;
    setArrows(other, pressed);
    pressed->runAction(Sequence::create(ScaleTo::create(0.2f, scalefactor * 0.9f), ScaleTo::create(0.2f, scalefactor)));
    penal_effect();
}

void MRN_level_4::selectCategory(int c) {
    closeTouchGate(kPagingGate);
    playEffect("Button_Click.mp3");
    category = c;
    setArrows(nextPageArrow, prevPageArrow);
    page = 0;
    for (int k = 1; k <= kCategories; ++k) {
        Sprite* icon = categoryIcons[index(k)];
        if (k == category) {
            icon->setTag(kTagCurrent);
            icon->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.3f, scalefactor * 0.9f), ScaleTo::create(0.3f, scalefactor))));
        } else {
            icon->stopAllActions();
            icon->setScale(scalefactor);
            icon->setTag(kTagOther);
        }
    }
    penal_effect();
}

void MRN_level_4::chooseItem(int c, int j) {
    playEffect("arrow.mp3");
    closeTouchGate(kItemGate);
    chosenItem = j;
    // The choice goes to the category on show, whichever icon's box took the tap.
    int* const chosen[kCategories] = {&drees_up_1, &drees_up_2, &drees_up_3, &drees_up_4};
    *chosen[index(category)] = j;
    sub_penal_effect();
    itemIcon(c, j)->runAction(
        Sequence::create(ScaleTo::create(0.2f, scalefactor * 0.9f), ScaleTo::create(0.2f, scalefactor)));
}

void MRN_level_4::penal_effect() {
    // A pop-in still waiting from a page shown moments ago is dropped, so only
    // the page on show now grows in.
    for (Sprite* item : itemIcons) {
        item->stopAllActions();
        item->setScale(0.0f);
    }
    const int first = page == 0 ? 1 : kItems;
    const int last = page == 0 ? kItems - 1 : kItems;
    for (int j = first; j <= last; ++j) {
        itemIcon(category, j)
            ->runAction(Sequence::create(DelayTime::create(kPopInDelay), ScaleTo::create(kPopInTime, scalefactor)));
    }
}

void MRN_level_4::sub_penal_effect() {
    Sprite* piece = wornPieces[index(category)];
    complate_partical(piece->getPosition());
    piece->setVisible(true);
    piece->setTexture(numberedFile("main_item_%d_%d.png", category, chosenItem));
    // A category's piece shows from its first choice on.
    if (std::all_of(wornPieces.begin(), wornPieces.end(), [](const Sprite* p) { return p->isVisible(); })) complete();
}

}  // namespace felquist
