#include "game/lunchbox/PKD_PlayArea.h"

#include <string>
#include <utility>

#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Preload.h"
#include "engine/scene/Texture.h"
#include "game/lunchbox/PKD_DoneScreen.h"
#include "game/shell/Bursts.h"
#include "game/shell/ExitPopoupView.h"
#include "game/shell/GameState.h"

namespace felquist {

using namespace fq;

namespace {

constexpr const char* kLogTag = "PKD_PlayArea";
constexpr int kIconZ = 4;
constexpr int kPageButtonTag = 9000;
constexpr float kPanelClosedX = -125.0f;
constexpr Vec2 kPanelOpenAt{90, 485};
constexpr float kSlide = 0.5f;
constexpr int kFirstSlotY = 700;
constexpr Vec2 kFarAway{12345678848.0f, 12345678848.0f};  // where the fruit placeholder waits

// The five parts the category buttons turn: the last variant before the wrap to 1,
// whether a hidden part (0 = none) shows, whether the new picture is shown whole
// (the cover and box keep the rectangle they were built with) and the burst.
struct NextPictureRule {
    Part part;
    int last;
    bool showsHidden;
    bool wholePicture;
    bool stickerBurst;
};
constexpr NextPictureRule kNextPicture[] = {
    {Part::Box, 8, false, false, false},     {Part::Cover, 8, false, false, false},
    {Part::SpoonFork, 9, true, true, false}, {Part::Bottle, 10, true, true, false},
    {Part::Sticker, 10, true, true, true},
};

const NextPictureRule& nextPictureRule(Part part) {
    for (const NextPictureRule& rule : kNextPicture) {
        if (rule.part == part) return rule;
    }
    return kNextPicture[0];
}

/// Shows the whole of picture `file` on `sprite` when it loads; otherwise the sprite
/// stays as it was.
void showWholePicture(Sprite* sprite, const std::string& file) {
    TexturePtr picture = TextureCache::shared().addImage(file);
    if (!picture) return;
    sprite->setTexture(file);
    sprite->setTextureRect({0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())});
}

/// A short burst of `file` at `at`, added to the screen at z; it stops emitting
/// after 0.3 s and goes once its last particle has died (a finger rubbing over the
/// box starts one at every move).
void burst(Node* screen, const char* file, Vec2 at, float sx, float sy, int z) {
    ParticleSystem* particles = ParticleSystem::create(file);
    particles->setPosition(at);
    particles->setScale(sx, sy);
    particles->setDuration(0.3f);
    screen->addChild(particles, z);
    removeWhenSpent(particles);
}

// The panel fades its icons in and out, and the screen also sets them at once; a
// fade still running would undo that, so every change of an icon stops it first.
void setIconOpacity(Sprite* icon, int opacity) {
    icon->stopAllActions();
    icon->setOpacity(opacity);
}
void fadeIcon(Sprite* icon, ActionPtr fade) {
    icon->stopAllActions();
    icon->runAction(std::move(fade));
}

ActionPtr fadeInSoon(float duration) {
    return Sequence::create(DelayTime::create(0.1f), FadeIn::create(duration));
}
ActionPtr fadeOutSoon(float duration) {
    return Sequence::create(DelayTime::create(0.1f), FadeOut::create(duration));
}

}  // namespace

struct PKD_PlayArea::FoodLook {
    int category;
    const char* iconPicture;
    int tagBase;       // icon n has tag tagBase + n
    bool placeholder;  // the drag item before the first pick
    int opaqueToTake;  // page-1 icons 1..this must be fully opaque to be taken
    Size dropSize;     // screen units, from the food's centre
    Part part;
    const char* particleFile;
    bool logs;        // writes the debug lines of picking and dropping
    bool pageButton;  // creates the panel's page button
};

namespace {

// In the order the build sets the foods up.
// clang-format off
constexpr PKD_PlayArea::FoodLook kFoods[] = {
    {PKD_PlayArea::kFruit, "icon_fruit%d.png", 1000, true, 3, {220, 100}, Part::Fruit, "fruit.plist", true, true},
    {PKD_PlayArea::kBurger, "icon_burger%d.png", 3000, false, 3, {160, 240}, Part::Burger, "burger.plist", false, false},
    {PKD_PlayArea::kCookie, "icon_cookie%d.png", 2000, false, 5, {180, 120}, Part::Cookie, "cookie.plist", false, false},
};
// clang-format on

const PKD_PlayArea::FoodLook* foodLook(int category) {
    for (const auto& look : kFoods) {
        if (look.category == category) return &look;
    }
    return nullptr;
}

bool isFood(int category) {
    return foodLook(category) != nullptr;
}

}  // namespace

using P = PKD_PlayArea;

// Category buttons stand 125 apart from x 80: cover, box, spoon, burger, cookie,
// fruit, bottle, sticker.
constexpr LayoutRow<P> P::kLayout[] = {
    {.file = "bg_playarea.png", .z = 0, .slot = &P::background, .fit = Fit::Background},
    {.file = "btnCover.png", .at = {80, 145}, .k = 0.95f, .slot = &P::coverButton, .fit = Fit::Stretch},
    {.file = "btnBox.png", .at = {205, 145}, .k = 0.95f, .slot = &P::boxButton, .fit = Fit::Stretch},
    {.file = "btnSpoon.png", .at = {330, 145}, .k = 0.95f, .slot = &P::spoonButton, .fit = Fit::Stretch},
    {.file = "btnBurger.png", .at = {455, 145}, .k = 0.95f, .slot = &P::burgerButton, .fit = Fit::Stretch},
    {.file = "btnCookie.png", .at = {580, 145}, .k = 0.95f, .slot = &P::cookieButton, .fit = Fit::Stretch},
    {.file = "btnFruit.png", .at = {705, 145}, .k = 0.95f, .slot = &P::fruitButton, .fit = Fit::Stretch},
    {.file = "btnBottle.png", .at = {830, 145}, .k = 0.95f, .slot = &P::bottleButton, .fit = Fit::Stretch},
    {.file = "btnSticker.png", .at = {955, 145}, .k = 0.95f, .slot = &P::stickerButton, .fit = Fit::Stretch},
    {.file = "panel.png", .at = {kPanelClosedX, 485}, .slot = &P::foodPanel, .fit = Fit::Stretch},
    {.file = "handkerchief1.png",
     .at = {230, 320},
     .z = 1,
     .slot = &P::handkerchief,
     .fit = Fit::Stretch,
     .rotation = 70.0f},
    {.file = "hand.png", .at = {230, 320}, .z = 4, .slot = &P::pointingHand, .fit = Fit::Stretch, .opacity = 0},
};

constexpr LayoutRow<P> P::kButtons[] = {
    {.file = "btn_level_new.png", .at = {890, 700}, .z = 0, .slot = &P::levelButton},
    {.file = "btn_new_done.png", .at = {990, 700}, .z = 0, .slot = &P::doneButton},
};

bool PKD_PlayArea::init() {
    if (!Layer::init()) return false;
    effectsSwitch = 0;
    computeLayoutScale();
    addScreenOverlay();
    storeBool(kKeyRectAds, false);
    iconColumnX = 95;
    iconRowStep = 95;
    panelOpenAt = toScreen(kPanelOpenAt);

    addLayout<P>(this, kLayout);
    setUpLunchBox();
    setUpFruits();
    setUpBurger();
    setUpCookie();
    addLayout<P>(this, kButtons);
    registerListeners();
    return true;
}

// ------------------------------------------------------------------ the lunch box

void PKD_PlayArea::setUpLunchBox() {
    for (const PartLook& look : kLunchBoxParts) {
        const int value = *look.global;
        // A part not chosen yet is an empty, transparent sprite that the first tap fills.
        const std::string picture = value == 0 ? std::string() : partPicture(look, value);
        Sprite* sprite = addRow({.file = picture.c_str(),
                                 .at = look.at,
                                 .z = look.z,
                                 .fit = Fit::Stretch,
                                 .opacity = value == 0 ? 0 : 255,
                                 .rotation = look.rotation},
                                this);
        parts[static_cast<std::size_t>(look.part)] = sprite;
        for (const FoodLook& food : kFoods) {
            if (food.part != look.part) continue;
            const Vec2 at = sprite->getPosition();
            foodOf(food.category).dropRect = Rect(at.x, at.y, food.dropSize.width, food.dropSize.height);
        }
    }
}

void PKD_PlayArea::nextPicture(Part part) {
    const NextPictureRule& rule = nextPictureRule(part);
    const PartLook& look = lunchBoxPart(part);
    Sprite* sprite = partSprite(part);
    int& value = *look.global;
    if (rule.showsHidden && sprite->getOpacity() == 0) sprite->setOpacity(255);
    if (value == rule.last) value = 0;
    ++value;
    if (rule.wholePicture) {
        showWholePicture(sprite, partPicture(look, value));
    } else {
        sprite->setTexture(partPicture(look, value));
    }
    if (rule.stickerBurst) showStickerParticles();
}

void PKD_PlayArea::showStickerParticles() {
    burst(this, "sticker.plist", partSprite(Part::Sticker)->getPosition(), scalefactorx, scalefactory, 4);
}

// ------------------------------------------------------------------ the food panel

void PKD_PlayArea::enableTouch() {
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
}

void PKD_PlayArea::disableTouch() {
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
}

void PKD_PlayArea::enableTouchAfterSlide() {
    runAction(Sequence::create(DelayTime::create(kSlide), CallFunc::create([] { enableTouch(); })));
}

void PKD_PlayArea::showPanel() {
    if (!panelOpen) {
        if (effectsSwitch == 1) playEffect("show_panel.mp3");
        disableTouch();
        foodPanel->runAction(MoveTo::create(kSlide, panelOpenAt));
        enableTouchAfterSlide();
    }
    panelOpen = true;
    if (pageButton->getOpacity() == 0) pageButton->runAction(fadeInSoon(0.2f));
    page = 1;
    for (const FoodLook& food : kFoods) {
        for (int n = 1; n <= 10; ++n) setIconOpacity(childWithTag(food.tagBase + n), 0);
    }
    const FoodLook* look = foodLook(category);
    if (!look) return;
    animatePointingHand(partSprite(look->part));
    for (int n = 1; n <= 10; ++n) {
        Sprite* icon = childWithTag(look->tagBase + n);
        if (n <= 5) {
            fadeIcon(icon, fadeInSoon(0.2f));
        } else {
            setIconOpacity(icon, 0);
        }
    }
}

void PKD_PlayArea::hidePanel() {
    if (!panelOpen) return;
    panelOpen = false;
    disableTouch();
    foodPanel->runAction(MoveTo::create(kSlide, {kPanelClosedX * scalefactorx, panelOpenAt.y}));
    enableTouchAfterSlide();
    pageButton->runAction(fadeOutSoon(0.3f));
    // Every icon that shows goes, also one still fading in or out after a quick
    // page turn or food button; one at 0 stays hidden.
    for (const FoodLook& food : kFoods) {
        for (int n = 1; n <= 10; ++n) {
            Sprite* icon = childWithTag(food.tagBase + n);
            if (icon->getOpacity() > 0) {
                fadeIcon(icon, fadeOutSoon(0.3f));
            } else {
                setIconOpacity(icon, 0);
            }
        }
    }
}

void PKD_PlayArea::scrollPanel() {
    if (!panelOpen || !isFood(category)) return;
    page = page == 1 ? 2 : 1;
    fadePage(page);
}

void PKD_PlayArea::fadePage(int shownPage) {
    const FoodLook* look = foodLook(category);
    for (int n = 1; n <= 10; ++n) {
        const bool shown = (n <= 5) == (shownPage == 1);
        fadeIcon(childWithTag(look->tagBase + n), shown ? fadeInSoon(0.2f) : fadeOutSoon(0.2f));
    }
}

void PKD_PlayArea::animatePointingHand(Sprite* sprite) {
    pointingHand->stopAllActions();
    pointingHand->setPosition(sprite->getPositionX(), sprite->getPositionY() + 100);
    pointingHand->setOpacity(255);
    auto bob = [] {
        return Sequence::create(MoveBy::create(0.5f, {0, 50}), DelayTime::create(0.2f), MoveBy::create(0.5f, {0, -50}),
                                DelayTime::create(0.2f));
    };
    pointingHand->runAction(Sequence::create(bob(), bob(), FadeOut::create(0.1f)));
}

// ------------------------------------------------------------------ buttons and input

void PKD_PlayArea::goToShareScreen() {
    Director::getInstance()->replaceScene(PKD_DoneScreen::scene());
}

void PKD_PlayArea::onTouchesBegan(const Touches& touches) {
    touchAt = touchPoint(touches);
    if (isExitShow) return;
    // The done button leads there at any time, with no loading screen between; read from the
    // child's first touch, when the loading screen's files have been taken.
    if (!std::exchange(doneScreenAhead, true)) {
        Preload::shared().start(PKD_DoneScreen::picturesAhead(), PKD_DoneScreen::particleFilesAhead());
    }
    auto hit = [this](const Sprite* sprite) { return sprite->getBoundingBox().containsPoint(touchAt); };
    // The part buttons close the panel after turning their part.
    struct PartButton {
        Sprite* P::*button;
        Part part;
    };
    static constexpr PartButton kPartButtons[] = {{&P::boxButton, Part::Box},
                                                  {&P::coverButton, Part::Cover},
                                                  {&P::spoonButton, Part::SpoonFork},
                                                  {&P::bottleButton, Part::Bottle},
                                                  {&P::stickerButton, Part::Sticker}};
    struct FoodButton {
        Sprite* P::*button;
        int category;
    };
    static constexpr FoodButton kFoodButtons[] = {
        {&P::fruitButton, kFruit}, {&P::cookieButton, kCookie}, {&P::burgerButton, kBurger}};

    if (hit(levelButton) && !panelOpen) {
        if (effectsSwitch == 1) playEffect("click.mp3");
        pulseButton(levelButton, scalefactor);
        ExitPopoupView::showOver(this, 199);
        return;
    }
    if (hit(doneButton) && doneButton->getOpacity() == 255) {
        if (effectsSwitch == 1) playEffect("next_page.mp3");
        goToShareScreen();
        return;
    }
    for (const PartButton& b : kPartButtons) {
        if (hit(this->*b.button)) {
            nextPicture(b.part);
            hidePanel();
            return;
        }
    }
    for (const FoodButton& b : kFoodButtons) {
        if (hit(this->*b.button)) {
            category = b.category;
            showPanel();
            return;
        }
    }
    if (hit(partSprite(Part::SpoonFork))) {
        spoonForkDrag = 1;
        return;
    }
    if (hit(pageButton) && panelOpen) {
        scrollPanel();
        return;
    }
    if (panelOpen && isFood(category)) {
        spoonForkDrag = 0;
        handleTouchesBeganForFood(category);
    }
}

void PKD_PlayArea::onTouchesMoved(const Touches& touches) {
    touchAt = touchPoint(touches);
    pointingHand->stopAllActions();
    pointingHand->setOpacity(0);
    Sprite* spoonFork = partSprite(Part::SpoonFork);
    if (spoonFork->getBoundingBox().containsPoint(touchAt) && spoonFork->getOpacity() == 255 && spoonForkDrag) {
        spoonFork->setPosition(touchAt);
    } else if (panelOpen && isFood(category)) {
        handleTouchesMovedForFood(category);
    }
}

void PKD_PlayArea::onTouchesEnded(const Touches& touches) {
    touchAt = touchPoint(touches);
    Log::write(LogPriority::Debug, kLogTag, "%2.0f %2.0f", touchAt.x, touchAt.y);
    if (panelOpen && isFood(category)) returnOnRelease(category);
}

void PKD_PlayArea::onBackKey() {
    ExitPopoupView::showOver(this, 2000);
}

// ------------------------------------------------------------------ food placement

void PKD_PlayArea::setUpFruits() {
    setUpFood(kFruit);
}
void PKD_PlayArea::setUpBurger() {
    setUpFood(kBurger);
}
void PKD_PlayArea::setUpCookie() {
    setUpFood(kCookie);
}

// Callers pass a food category (1 to 3), never kNoFood.
PKD_PlayArea::Food& PKD_PlayArea::foodOf(int foodCategory) {
    return foods.at(static_cast<std::size_t>(foodCategory - 1));
}

const PKD_PlayArea::Food& PKD_PlayArea::foodOf(int foodCategory) const {
    return foods.at(static_cast<std::size_t>(foodCategory - 1));
}

Sprite* PKD_PlayArea::childWithTag(int tag) const {
    return static_cast<Sprite*>(getChildByTag(tag));
}

void PKD_PlayArea::setUpFood(int foodCategory) {
    const FoodLook& look = *foodLook(foodCategory);
    Food& food = foodOf(foodCategory);
    food.look = &look;
    // The five slots, each worked out from the one above: the first step is the row
    // step, the others 10 less.
    float slotY[5];
    slotY[0] = kFirstSlotY;
    for (int k = 1; k < 5; ++k) slotY[k] = slotY[k - 1] - static_cast<float>(k == 1 ? iconRowStep : iconRowStep - 10);
    const float column = static_cast<float>(iconColumnX);

    auto addIcon = [&](int n, Vec2 at) {
        Sprite* icon = Sprite::create(numberedFile(look.iconPicture, n));
        icon->setPosition(at);
        icon->setTag(look.tagBase + n);
        addChild(icon, kIconZ);
        return icon;
    };
    for (int n = 1; n <= 5; ++n) addIcon(n, toScreen({column, slotY[n - 1]}));
    // The placeholder shares icon 1's tag but comes after it, so look-ups by tag
    // still find the icon.
    Sprite* placeholder = look.placeholder ? addIcon(1, kFarAway) : nullptr;
    for (int n = 6; n <= 10; ++n) addIcon(n, toScreen({column, slotY[n - 6]}));
    if (look.pageButton) {
        pageButton = Sprite::create("btnNext.png");
        pageButton->setPosition(toScreen({column, slotY[4] - static_cast<float>(iconRowStep - 10)}));
        pageButton->setTag(kPageButtonTag);
        addChild(pageButton, kIconZ);
        pageButton->setScale(0.65f * scalefactor);
        pageButton->setOpacity(0);
    }
    for (int n = 1; n <= 10; ++n) {
        Sprite* icon = childWithTag(look.tagBase + n);
        icon->setOpacity(0);
        icon->setScale(scalefactorx, scalefactory);
    }
    food.dragItem = placeholder;
    food.dragNumber = 0;
}

void PKD_PlayArea::handleTouchesBeganForFood(int foodCategory) {
    Food& food = foodOf(foodCategory);
    const FoodLook& look = *food.look;
    auto hit = [this](const Sprite* icon) { return icon->getBoundingBox().containsPoint(touchAt); };
    int taken = 0;
    if (page == 1) {
        if (look.logs) {
            Log::write(LogPriority::Debug, kLogTag, "value of fruit 1 is-->%d",
                       childWithTag(look.tagBase + 1)->getOpacity());
        }
        for (int n = 1; n <= 5 && !taken; ++n) {
            const Sprite* icon = childWithTag(look.tagBase + n);
            if (hit(icon) && (n > look.opaqueToTake || icon->getOpacity() == 255)) taken = n;
        }
    } else {
        for (int n = 6; n <= 10 && !taken; ++n) {
            if (hit(childWithTag(look.tagBase + n))) taken = n;
        }
    }
    // Taking an icon only chooses what the drag would put in the box; the choice
    // itself changes when the food lands there.
    if (taken) {
        food.dragItem = childWithTag(look.tagBase + taken);
        food.dragNumber = taken;
    }
    if (food.dragItem && food.dragItem->getPositionX() == static_cast<float>(iconColumnX) * scalefactorx) {
        food.home = food.dragItem->getPosition();
    }
}

void PKD_PlayArea::handleTouchesMovedForFood(int foodCategory) {
    Food& food = foodOf(foodCategory);
    if (!food.dragItem) return;
    food.dragItem->setPosition(touchAt);
    if (!meets(food.dragItem, food.dropRect)) return;
    if (food.look->logs) Log::write(LogPriority::Debug, kLogTag, "Fruit Rect Done");
    if (setFood(foodCategory)) showLunchParticles();
}

void PKD_PlayArea::returnOnRelease(int foodCategory) {
    Food& food = foodOf(foodCategory);
    if (!food.dragItem) return;
    // A drag that put nothing in the box leaves nothing lying on it either.
    if (meets(food.dragItem, food.dropRect) && foodToPlace(food) != 0) return;
    food.dragItem->setPosition(food.home);
}

int PKD_PlayArea::foodToPlace(const Food& food) const {
    // The placeholder brings back the food already chosen; before any choice there
    // is nothing to put in the box.
    const int number = food.dragNumber != 0 ? food.dragNumber : *lunchBoxPart(food.look->part).global;
    return number >= 1 && number <= 10 ? number : 0;
}

bool PKD_PlayArea::setFood(int foodCategory) {
    Food& food = foodOf(foodCategory);
    const FoodLook& look = *food.look;
    const int number = foodToPlace(food);
    if (number == 0) return false;
    *lunchBoxPart(look.part).global = number;
    for (int n = 1; n <= 10; ++n) setIconOpacity(childWithTag(look.tagBase + n), (n <= 5) == (page == 1) ? 255 : 0);
    Sprite* placed = childWithTag(look.tagBase + number);
    placed->setOpacity(0);
    placed->setPosition(food.home);
    Sprite* inBox = partSprite(look.part);
    if (inBox->getOpacity() == 0) inBox->setOpacity(255);
    showWholePicture(inBox, partPicture(lunchBoxPart(look.part), number));
    return true;
}

void PKD_PlayArea::showLunchParticles() {
    const FoodLook* look = foodLook(category);
    if (!look) return;
    burst(this, look->particleFile, partSprite(look->part)->getPosition(), scalefactorx, scalefactory, 2);
}

}  // namespace felquist
