// The lunch-box play area: eight category buttons along the bottom. Five of them
// (box, cover, spoon-fork, bottle, sticker) turn their part of the box to its next
// picture; fruit, cookie and burger slide in the food panel, whose icons the child
// drags into the box. The choices live in the eight lunch-box globals, so the done
// screen (and a later visit) draws the same box.
//
// The three foods are one piece configured by a table (`FoodLook`): icons, picking,
// dragging, putting the food in the box, the burst and the return on release.
#pragma once

#include <array>

#include "game/lunchbox/LunchBox.h"
#include "game/shell/DragDrop.h"
#include "game/shell/ScreenClass.h"

namespace felquist {

class PKD_PlayArea : public ScreenClass<PKD_PlayArea, "PKD_PlayArea"> {
public:
    bool init() override;

    /// Food categories as the panel knows them.
    enum FoodCategory { kNoFood = 0, kFruit = 1, kCookie = 2, kBurger = 3 };
    /// One table row per food: what differs between fruit, burger and cookie.
    struct FoodLook;

    void setUpLunchBox();
    void setLunchBox() { nextPicture(Part::Box); }
    void setLunchBoxCover() { nextPicture(Part::Cover); }
    void setSpoonFork() { nextPicture(Part::SpoonFork); }
    void setBottle() { nextPicture(Part::Bottle); }
    void setSticker() { nextPicture(Part::Sticker); }
    void showStickerParticles();

    void showPanel();
    void hidePanel();
    void scrollPanel();
    static void enableTouch();
    static void disableTouch();
    void animatePointingHand(fq::Sprite* sprite);
    void goToShareScreen();

    void setUpFruits();
    void setUpBurger();
    void setUpCookie();
    void handleTouchesBeganForFruit() { handleTouchesBeganForFood(kFruit); }
    void handleTouchesBeganForBurger() { handleTouchesBeganForFood(kBurger); }
    void handleTouchesBeganForCookie() { handleTouchesBeganForFood(kCookie); }
    void handleTouchesMovedForFruit() { handleTouchesMovedForFood(kFruit); }
    void handleTouchesMovedForBurger() { handleTouchesMovedForFood(kBurger); }
    void handleTouchesMovedForCookie() { handleTouchesMovedForFood(kCookie); }
    void setFruit() { setFood(kFruit); }
    void setBurger() { setFood(kBurger); }
    void setCookie() { setFood(kCookie); }
    void showLunchParticles();

    void onBackKey() override;
    void onTouchesBegan(const fq::Touches& touches) override;
    void onTouchesMoved(const fq::Touches& touches) override;
    void onTouchesEnded(const fq::Touches& touches) override;

    // Read by tests.
    bool isPanelOpen() const { return panelOpen; }
    int panelPage() const { return page; }
    int foodCategory() const { return category; }
    fq::Sprite* partSprite(Part part) const { return parts[static_cast<std::size_t>(part)]; }
    fq::Sprite* dragItemOf(int foodCategory) const { return foodOf(foodCategory).dragItem; }
    fq::Rect dropRectOf(int foodCategory) const { return foodOf(foodCategory).dropRect; }

private:
    /// What the screen keeps of one food. Its icons are children found by tag.
    struct Food {
        const FoodLook* look = nullptr;
        fq::Sprite* dragItem = nullptr;  // the sprite the finger moves; kept after release
        int dragNumber = 0;              // the food it puts in the box; 0: the one the global holds
        fq::Rect dropRect;
        fq::Vec2 home;  // the slot the drag item returns to
    };

    void nextPicture(Part part);
    /// Runs `enableTouch` on this screen after the 0.5 s slide.
    void enableTouchAfterSlide();
    /// Fades the icons of page 1 and 2 of the current food in or out.
    void fadePage(int shownPage);

    void setUpFood(int foodCategory);
    void handleTouchesBeganForFood(int foodCategory);
    void handleTouchesMovedForFood(int foodCategory);
    void returnOnRelease(int foodCategory);
    /// The food (1 to 10) that the drag item puts in the box, 0 when none.
    int foodToPlace(const Food& food) const;
    /// Puts the drag item's food in the box; false when there is none to put.
    bool setFood(int foodCategory);
    Food& foodOf(int foodCategory);
    const Food& foodOf(int foodCategory) const;
    /// The first child with `tag`, as the screen looks icons up.
    fq::Sprite* childWithTag(int tag) const;

    static const LayoutRow<PKD_PlayArea> kLayout[];
    static const LayoutRow<PKD_PlayArea> kButtons[];

    fq::Vec2 touchAt;
    fq::Vec2 panelOpenAt;
    bool panelOpen = false;
    bool doneScreenAhead = false;  // its files are being read ahead
    int page = 0;
    int category = kNoFood;
    int spoonForkDrag = 0;
    int effectsSwitch = 0;  // effects sound only while 1; nothing sets it
    int iconColumnX = 0;
    int iconRowStep = 0;

    fq::Sprite* background = nullptr;
    fq::Sprite* coverButton = nullptr;
    fq::Sprite* boxButton = nullptr;
    fq::Sprite* spoonButton = nullptr;
    fq::Sprite* burgerButton = nullptr;
    fq::Sprite* cookieButton = nullptr;
    fq::Sprite* fruitButton = nullptr;
    fq::Sprite* bottleButton = nullptr;
    fq::Sprite* stickerButton = nullptr;
    fq::Sprite* foodPanel = nullptr;
    fq::Sprite* handkerchief = nullptr;
    fq::Sprite* pointingHand = nullptr;
    fq::Sprite* levelButton = nullptr;
    fq::Sprite* doneButton = nullptr;
    fq::Sprite* pageButton = nullptr;
    std::array<fq::Sprite*, kPartCount> parts{};
    std::array<Food, 3> foods{};  // by category - 1
};

}  // namespace felquist
