/*
 * Runs the screen where a washed bus, chosen by dressup_int, gets new backgrounds, colours and
 * tyres and is decorated with items from a pop-up panel. A touch goes to the panel while
 * layer_bool is set, and otherwise to the dress buttons and the items already placed, which
 * itemDrags then move. Every accepted press closes the shared touchGate for half a second, so one
 * touch triggers one control. Changing the colour and the tyres, opening the first item set and
 * using the second each set a flag, and chk_level_complete starts the settings button's pulse once
 * all four are set.
 */
#include "game/buswash/WHL_bus_Dressup.h"

#include <string>

#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "game/buswash/WHL_setting_penal.h"
#include "game/shell/Bursts.h"
#include "game/shell/ExitPopoupView.h"
#include "game/shell/FileNames.h"
#include "game/shell/GameState.h"
#include "game/shell/Routes.h"

namespace felquist {

using namespace fq;

namespace {

// Design-space slots of the ten panel icons.
constexpr Vec2 kPanelSlots[WHL_bus_Dressup::kPanelIcons] = {{380, 555}, {560, 555}, {740, 555}, {380, 400}, {560, 400},
                                                            {740, 400}, {380, 245}, {560, 245}, {740, 245}, {560, 90}};
// Each new item appears at this one point, which is also bus 1's place, and is dragged on from
// there.
constexpr Vec2 kItemDropAt{550, 415};

// Where each washed bus stands, with its two tyres under the wheel arches.
struct BusPlacement {
    Vec2 bus, tyre1, tyre2;
};
constexpr BusPlacement kBusPlacements[4] = {
    {{550, 415}, {735, 250}, {390, 250}},
    {{565, 435}, {758, 250}, {403, 250}},
    {{572, 420}, {850, 265}, {405, 265}},
    {{590, 435}, {868, 265}, {337, 271}},
};

// The dress buttons.
enum DressButton { kBackgroundButton = 1, kColourButton, kTyreButton, kPanel4Button, kPanel5Button };

// A cycle of pictures: 1 to `last`, then on from 2 (the counter falls back to 1
// when it reaches the last, so the next press shows 2).
constexpr int kLastBackground = 10;
constexpr int kLastColour = 4;
constexpr int kLastTyres = 6;

// From a counter of 1 with `last` 4, the presses return 2, 3, 4, 2. The value is saved before the
// counter falls back, otherwise the last picture would never be returned.
int advanceCycle(int& counter, int last) {
    const int shown = ++counter;
    if (counter == last) counter = 1;
    return shown;
}

constexpr float kGateDelay = 0.5f;
constexpr float kVoiceGap = 5.0f;
constexpr float kPanelOpenTime = 0.5f;
constexpr float kIconShowTime = 0.5f;
constexpr float kIconHideTime = 0.2f;

}  // namespace

// The street, the dress buttons (top to bottom) and the bus with its tyres; the
// bus takes its picture and the bus and tyres their places from `dressup_int`.
using B = WHL_bus_Dressup;
// Each row's sprite is stored in the member its slot names, so code using those members has to run
// after addLayout.
constexpr LayoutRow<B> WHL_bus_Dressup::kLayout[] = {
    {.file = "bg_main_1.png", .slot = &B::background, .fit = Fit::Background},
    {.file = "dress_icon_1.png", .at = {100, 585}, .z = 15, .slot = &B::backgroundButton},
    {.file = "dress_icon_2.png", .at = {100, 455}, .z = 15, .slot = &B::colourButton},
    {.file = "dress_icon_3.png", .at = {100, 325}, .z = 15, .slot = &B::tyreButton},
    {.file = "dress_icon_4.png", .at = {100, 195}, .z = 15, .slot = &B::panel4Button},
    {.file = "dress_icon_5.png", .at = {100, 65}, .z = 15, .slot = &B::panel5Button},
    {.file = "tyre.png", .slot = &B::tyre1},
    {.file = "tyre.png", .slot = &B::tyre2},
    {.file = "", .z = 2, .slot = &B::bus},
};

// The item panel's backdrop and close button; the icons come from the slots.
constexpr LayoutRow<B> WHL_bus_Dressup::kPanelLayout[] = {
    {.file = "Coin_Bg_ipad.png", .slot = &B::panelBackdrop, .fit = Fit::Background},
    {.file = "close_decoration.png", .at = {935, 647}, .z = 2, .slot = &B::closeButton},
};

// The order matters: computeLayoutScale comes before anything that uses the scale factors, and the
// layout before the button array, the bus picture and placeBus, which use the sprites it creates.
bool WHL_bus_Dressup::init() {
    if (!Layer::init()) return false;
    computeLayoutScale();

    settingsPanel = WHL_setting_penal::create();
    addChild(settingsPanel, 90);
    addScreenOverlay();
    storeBool(kKeyRectAds, false);

    buildItemPanel();

    addLayout<WHL_bus_Dressup>(this, kLayout);
    // Must stay in the order of DressButton, since a hit on entry i - 1 is passed on as button
    // number i.
    dressButtons = {backgroundButton, colourButton, tyreButton, panel4Button, panel5Button};
    bus->setTexture(numberedFile("WHL_level_%d.png", dressup_int));
    placeBus();
    for (DragDrop& drag : itemDrags) drag.setLayoutScale(scalefactorx, scalefactory);

    registerListeners();
    return true;
}

// Creates both item sets up front. The panel is hidden by a scale of zero, and within it only set
// 1 has its full size; penal_open later grows the wanted set and shrinks the other.
void WHL_bus_Dressup::buildItemPanel() {
    panelLayer = Layer::create();
    addChild(panelLayer, 100);  // after the overlay, so it draws above it
    addLayout<WHL_bus_Dressup>(this, kPanelLayout, panelLayer);
    panelLayer->setScale(0.0f);

    for (int r = 1; r <= kItemSets; ++r) {
        for (int c = 1; c <= kPanelIcons; ++c) {
            Sprite* icon = Sprite::create(numberedFile("penal_icon_%d_%d.png", r, c));
            icon->setPosition(toScreen(kPanelSlots[c - 1]));
            icon->setScale(r == 1 ? scalefactor : 0.0f);
            panelLayer->addChild(icon, 10);
            panelIcons[r - 1][c - 1] = icon;
        }
    }
}

void WHL_bus_Dressup::placeBus() {
    // Any other bus number leaves the bus and its tyres at the origin.
    if (dressup_int < 1 || dressup_int > 4) return;
    // Bus numbers start at 1 and rows at 0: dressup_int 3 reads row 2 and puts the bus at {572,
    // 420} in design space.
    const BusPlacement& at = kBusPlacements[dressup_int - 1];
    bus->setPosition(toScreen(at.bus));
    tyre1->setPosition(toScreen(at.tyre1));
    tyre2->setPosition(toScreen(at.tyre2));
}

// The exit popup blocks everything, and an open panel takes the touch away from the screen beneath
// it.
void WHL_bus_Dressup::onTouchesBegan(const Touches& touches) {
    if (isExitShow) return;
    if (layer_bool) {
        // With no touch to read, a point far outside the screen is used so that nothing is hit. A
        // real touch is converted to the panel's own space, where its icons and close button have
        // their positions.
        touchPanel(touches.empty() ? Vec2{-1.0e6f, -1.0e6f}
                                   : panelLayer->convertToNodeSpace(touches.front().getLocation()));
        return;
    }
    const Vec2 p = touchPoint(touches);
    // touchDressButton closes the gate, so the remaining buttons, and the items tested below,
    // ignore the same touch.
    for (int i = 1; i <= kDressButtons; ++i) {
        if (dressButtons[i - 1]->getBoundingBox().containsPoint(p) && !touchGate) touchDressButton(i);
    }
    // Set 2 before set 1, as the items are tested; touching the screen once anything
    // is placed counts as having used the second panel.
    pickItem(2, p);
    pickItem(1, p);
}

void WHL_bus_Dressup::touchDressButton(int button) {
    touchGate = true;
    reopenTouchGate(kGateDelay);
    playEffect("Button_Click.mp3");
    switch (button) {
        case kBackgroundButton:
            Sound_Rendom();
            complate_partical();
            background->setTexture(numberedFile("bg_main_%d.png", advanceCycle(backgroundNumber, kLastBackground)));
            break;
        case kColourButton:
            colourChanged = 1;
            Sound_Rendom();
            complate_partical();
            bus->setTexture(numberedFile("color_bus_%d_%d.png", dressup_int, advanceCycle(colourNumber, kLastColour)));
            break;
        case kTyreButton: {
            tyresChanged = 1;
            Sound_Rendom();
            complate_partical();
            const std::string picture = numberedFile("tyrr_main_%d.png", advanceCycle(tyreNumber, kLastTyres));
            tyre1->setTexture(picture);
            tyre2->setTexture(picture);
            break;
        }
        // Buttons 4 and 5 both open the panel; openPanel tells penal_open which item set to show.
        default:
            openPanel = button;
            penal_open();
            break;
    }
    // Comes after the switch so that the flag set by this very press is counted, including those
    // penal_open sets.
    chk_level_complete();
}

// The loop does not stop at the first hit: where items overlap, pick is called for each one under
// the finger, in the order they were placed. Ids start at 1, one above the index.
void WHL_bus_Dressup::pickItem(int set, Vec2 p) {
    const std::vector<Sprite*>& items = placedItems[set - 1];
    if (items.empty()) return;
    panel5Used = 1;
    for (std::size_t n = 0; n < items.size(); ++n) {
        if (items[n]->getBoundingBox().containsPoint(p) && !touchGate) {
            itemDrags[set - 1].pick({.id = static_cast<int>(n) + 1, .inHand = items[n]});
            chk_level_complete();
        }
    }
}

// A press on the close button shuts the gate, so the icon loop below accepts nothing from that
// touch. An accepted icon shuts it in the same way for the icons after it.
void WHL_bus_Dressup::touchPanel(Vec2 p) {
    if (closeButton->getBoundingBox().containsPoint(p) && !touchGate) {
        touchGate = true;
        playEffect("button_more.mp3");
        // Both come due in the same frame, the gate first.
        reopenTouchGate(kGateDelay);
        callAfter(kGateDelay, FQ_CALL(penal_close));
        pressPanelControl(closeButton, 0.9f);
    }
    for (int r = 1; r <= kItemSets; ++r) {
        for (int c = 1; c <= kPanelIcons; ++c) {
            Sprite* icon = panelIcons[r - 1][c - 1];
            if (!hitsShown(icon, p) || touchGate) continue;
            touchGate = true;
            complate_partical();
            playEffect("select.mp3");
            reopenTouchGate(kGateDelay);
            pressPanelControl(icon, 0.95f);
            Sound_Rendom();
            // The result is not used: when the set is full, the sound and the burst still play but
            // no item is added.
            placeItem(r, c);
        }
    }
}

// The limit counts for each set separately. Returns false, and adds nothing, once the set holds
// kMaxPlacedItems.
bool WHL_bus_Dressup::placeItem(int set, int number) {
    std::vector<Sprite*>& items = placedItems[set - 1];
    if (static_cast<int>(items.size()) >= kMaxPlacedItems) return false;
    items.push_back(
        addSprite(numberedFile("WHL_main_item_%d_%d.png", set, number), kItemDropAt.x, kItemDropAt.y, 1.0f, 9));
    return true;
}

// Both scales are absolute, so the control ends at scalefactor however often it is pressed.
void WHL_bus_Dressup::pressPanelControl(Sprite* control, float k) {
    control->runAction(Sequence::create(ScaleTo::create(0.2f, k * scalefactor), ScaleTo::create(0.2f, scalefactor)));
}

void WHL_bus_Dressup::onTouchesMoved(const Touches& touches) {
    const Vec2 p = touchPoint(touches);
    for (DragDrop& drag : itemDrags) drag.follow(p);
}

void WHL_bus_Dressup::onTouchesEnded(const Touches&) {
    // Items have no home: a released item stays where the finger left it.
    for (DragDrop& drag : itemDrags) drag.release();
}

void WHL_bus_Dressup::scaleIcons(int set, float scale, float duration) {
    for (Sprite* icon : panelIcons[set - 1]) icon->runAction(ScaleTo::create(duration, scale));
}

// layer_bool is set at once, so touches go to the panel while it is still growing.
void WHL_bus_Dressup::penal_open() {
    layer_bool = true;
    panelLayer->runAction(ScaleTo::create(kPanelOpenTime, scalefactorx, scalefactory));
    const int shown = openPanel == kPanel4Button ? 1 : 2;
    if (shown == 1) {
        panel4Opened = 1;
    } else {
        panel5Used = 1;
    }
    scaleIcons(shown, scalefactor, kIconShowTime);
    // 3 - shown names the other set: 2 when set 1 is shown, 1 when set 2 is.
    scaleIcons(3 - shown, 0.0f, kIconHideTime);
}

// The screen takes touches again as soon as the panel starts to shrink. Both icon sets go to zero,
// so the next penal_open can grow either one from nothing.
void WHL_bus_Dressup::penal_close() {
    layer_bool = false;
    panelLayer->runAction(ScaleTo::create(kPanelOpenTime, 0.0f));
    for (int set = 1; set <= kItemSets; ++set) scaleIcons(set, 0.0f, kIconHideTime);
}

// Safe to call repeatedly: the flags are only read here, and the pulse and the closing map's
// read-ahead happen once.
void WHL_bus_Dressup::chk_level_complete() {
    if (!(colourChanged && tyresChanged && panel4Opened && panel5Used)) return;
    level_Complate = true;
    // One pulse for good: starting another on every later check would pile up
    // actions fighting over the button's scale.
    if (completionPulse) return;
    completionPulse = true;
    readClosingMapAhead();  // where the settings button's popup leads now
    settingsPanel->settingButton->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, 1.1f * scalefactor), ScaleTo::create(0.5f, scalefactor))));
}

void WHL_bus_Dressup::complate_partical() {
    playEffect("rightShape.mp3");
    ParticleSystem* burst = ParticleSystem::create("fruit.plist");
    burst->setPosition(bus->getPosition());
    addChild(burst, 90);
    celebration = burst;
    // Bursts can overlap. If A is still running when B starts, `celebration` points to B, and the
    // end of A must leave that pointer alone.
    removeWhenSpent(burst, [this, burst] {
        if (celebration == burst) celebration = nullptr;
    });
}

// The flag goes up before the voice starts and sound_True is booked for 5 seconds later, so
// presses at 0 and 3 seconds give one voice. The gap is a fixed time, not the length of the clip.
void WHL_bus_Dressup::Sound_Rendom() {
    if (voicePlaying) return;
    voicePlaying = true;
    callAfter(kVoiceGap, FQ_CALL(sound_True));
    playPraiseVoice();
}

// The back key does nothing while the panel is open, and a second exit popup cannot be stacked on
// the first.
void WHL_bus_Dressup::onBackKey() {
    if (layer_bool || isExitShow) return;
    ExitPopoupView::showOver(this, 2000);
}

}  // namespace felquist
