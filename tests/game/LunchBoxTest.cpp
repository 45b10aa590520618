// The lunch box: the play area (part buttons, food panel, food placement, the
// spoon-fork drag, the exit popup) and the done screen (the box drawn again, the
// progress, the hand-over to the next activity), and how activity 4 is reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/particle/ParticleSystem.h"
#include "game/lunchbox/PKD_DoneScreen.h"
#include "game/lunchbox/PKD_PlayArea.h"
#include "game/routine/MRN_level_1.h"
#include "game/routine/MRN_level_Screen.h"
#include "game/shell/FileNames.h"
#include "game/shell/GameState.h"
#include "game/shell/LoadingScreen.h"

namespace felquist::test {
namespace {

using fq::Director;
using fq::Node;
using fq::Sprite;
using fq::Vec2;

constexpr Vec2 kLevelButton{890, 700};
constexpr Vec2 kDoneButton{990, 700};
constexpr Vec2 kPageButton{95, 265};
constexpr float kSlotY[5] = {700, 605, 520, 435, 350};
constexpr Vec2 kAwayFromIcons{300, 700};
// Below the panel: a drag from any slot to here passes no drop rectangle.
constexpr Vec2 kOutsideTheBox{250, 40};

bool inputOn() {
    return Director::getInstance()->getEventDispatcher()->isEnabled();
}

int countClass(const Node* root, const std::string& cls) {
    int n = 0;
    for (const Node* child : root->getChildren()) n += cls == child->className();
    return n;
}

int countParticles(const Node* root, const std::string& file) {
    int n = 0;
    for (const Node* child : root->getChildren()) {
        const auto* p = dynamic_cast<const fq::ParticleSystem*>(child);
        n += p && p->getFileName() == file;
    }
    return n;
}

// What each food's button, global, pictures and drop point are.
struct FoodCase {
    const char* name;
    Vec2 button;
    int category;
    int* global;
    Part part;
    int tagBase;
    const char* picture;
    const char* particles;
    Vec2 dropAt;  // inside the food's drop rectangle
};
const FoodCase kFoodCases[] = {
    {"fruit",
     {705, 145},
     PKD_PlayArea::kFruit,
     &selectedFruitInt,
     Part::Fruit,
     1000,
     "fruit%d.png",
     "fruit.plist",
     {480, 560}},
    {"burger",
     {455, 145},
     PKD_PlayArea::kBurger,
     &selectedBurgerInt,
     Part::Burger,
     3000,
     "burger%d.png",
     "burger.plist",
     {560, 500}},
    {"cookie",
     {580, 145},
     PKD_PlayArea::kCookie,
     &selectedCookieInt,
     Part::Cookie,
     2000,
     "cookie%d.png",
     "cookie.plist",
     {400, 500}},
};

class LunchBox : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        openPlayArea();
    }
    void openPlayArea() {
        whichLevel = 4;
        Director::getInstance()->replaceScene(PKD_PlayArea::createScene());
        frames(1);
        ASSERT_NE(area(), nullptr);
    }
    PKD_PlayArea* area() const { return screenAs<PKD_PlayArea>(); }
    Sprite* part(Part p) const { return area()->partSprite(p); }
    Sprite* icon(int tagBase, int n) const { return static_cast<Sprite*>(screen()->getChildByTag(tagBase + n)); }
    void tapAt(Vec2 p) { tap(p.x, p.y); }
    /// Taps a food button and waits out the slide and the icons' fade.
    void openPanel(const FoodCase& food) {
        tapAt(food.button);
        wait(0.6f);
    }
    /// A finger from `from` to `to` in a few moves, then lifted.
    void dragTo(Vec2 from, Vec2 to) {
        down(from.x, from.y);
        for (float i = 1; i <= 4; ++i) move(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
        up(to.x, to.y);
    }
    /// The slot point of icon n (1..10) of the panel.
    static Vec2 slot(int n) { return {95, kSlotY[(n - 1) % 5]}; }
    /// Shows the page of icon n.
    void showPageOf(int n) {
        if ((n > 5) != (area()->panelPage() == 2)) {
            tapAt(kPageButton);
            wait(0.4f);
        }
    }
};

TEST_F(LunchBox, BuildsTheBoxFromTheChoicesAndAClosedPanel) {
    EXPECT_FALSE(store().getBool("rectads"));
    EXPECT_EQ(part(Part::Box)->getFileName(), "box1.png");
    EXPECT_EQ(part(Part::Cover)->getFileName(), "cover1.png");
    for (Part hidden : {Part::SpoonFork, Part::Bottle, Part::Fruit, Part::Burger, Part::Cookie, Part::Sticker}) {
        EXPECT_EQ(part(hidden)->getFileName(), "");
        EXPECT_EQ(part(hidden)->getOpacity(), 0);
    }
    EXPECT_FLOAT_EQ(part(Part::Sticker)->getRotation(), 17.0f);
    EXPECT_FALSE(area()->isPanelOpen());
    EXPECT_FLOAT_EQ(findSprite(screen(), "panel.png")->getPositionX(), -125.0f);

    // Icon 1 is found by its tag, not the placeholder that shares it; the
    // placeholder waits far away at its natural size as the fruit's drag item.
    EXPECT_EQ(icon(1000, 1)->getPosition(), Vec2(95, 700));
    Sprite* placeholder = area()->dragItemOf(PKD_PlayArea::kFruit);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_NE(placeholder, icon(1000, 1));
    EXPECT_GT(placeholder->getPositionX(), 1.0e9f);
    EXPECT_EQ(placeholder->getOpacity(), 255);
    EXPECT_EQ(area()->dragItemOf(PKD_PlayArea::kBurger), nullptr);
    EXPECT_EQ(area()->dragItemOf(PKD_PlayArea::kCookie), nullptr);
    // Drop rectangles start at the food's centre.
    const fq::Rect burger = area()->dropRectOf(PKD_PlayArea::kBurger);
    EXPECT_EQ(burger.origin, Vec2(515, 430));
    EXPECT_FLOAT_EQ(burger.size.height, 240.0f);
}

// The done screen, a tap away at any time, has its files read from the child's first touch.
TEST_F(LunchBox, TheDoneScreenFindsItsFilesReadAfterTheFirstTouch) {
    tapAt(kAwayFromIcons);
    wait(1.0f);
    const auto read = filesReadDuring([&] {
        tapAt(kDoneButton);
        frames(1);
    });
    ASSERT_EQ(screenClass(), "PKD_DoneScreen");
    EXPECT_EQ(quoted(read), "") << "read by the done screen as it starts";
}

TEST_F(LunchBox, EachPartButtonCyclesPastItsWrap) {
    struct Case {
        Vec2 button;
        Part part;
        int* global;
        int last;
        bool startsHidden;
        const char* picture;
    };
    const Case cases[] = {
        {{205, 145}, Part::Box, &selectedBoxInt, 8, false, "box%d.png"},
        {{80, 145}, Part::Cover, &selectedCoverInt, 8, false, "cover%d.png"},
        {{330, 145}, Part::SpoonFork, &selectedSpoonFork, 9, true, "spoon-fork%d.png"},
        {{830, 145}, Part::Bottle, &selectedBottleInt, 10, true, "bottle%d.png"},
        {{955, 145}, Part::Sticker, &selectedStickerInt, 10, true, "sticker%d.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const int first = c.startsHidden ? 1 : 2;
        for (int tapNo = 0; tapNo <= c.last; ++tapNo) {
            tapAt(c.button);
            const int expected = (first - 1 + tapNo) % c.last + 1;
            EXPECT_EQ(*c.global, expected);
            EXPECT_EQ(part(c.part)->getFileName(), numberedFile(c.picture, expected));
            EXPECT_EQ(part(c.part)->getOpacity(), 255);
        }
        EXPECT_TRUE(inputOn());  // nothing slid
    }
    // Every sticker tap bursts; no other part does.
    EXPECT_EQ(countParticles(screen(), "sticker.plist"), 11);
}

TEST_F(LunchBox, FoodButtonsSlideThePanelOnlyWhenClosed) {
    const FoodCase& fruit = kFoodCases[0];
    const FoodCase& cookie = kFoodCases[2];
    Sprite* panel = findSprite(screen(), "panel.png");

    tapAt(fruit.button);
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(area()->isPanelOpen());
    tapAt({205, 145});  // the box button, during the slide: lost
    back();             // so is the back key
    wait(0.5f);
    EXPECT_EQ(selectedBoxInt, 1);
    EXPECT_EQ(findClass(screen(), "ExitPopoupView"), nullptr);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(panel->getPosition(), Vec2(90, 485));
    EXPECT_EQ(area()->panelPage(), 1);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(icon(1000, n)->getOpacity(), n <= 5 ? 255 : 0) << n;
    EXPECT_EQ(findSprite(screen(), "btnNext.png")->getOpacity(), 255);

    // Another food while open: no slide, that food's page 1 and a new hand run.
    tapAt(cookie.button);
    EXPECT_TRUE(inputOn());
    wait(0.4f);
    EXPECT_EQ(area()->foodCategory(), PKD_PlayArea::kCookie);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(icon(1000, n)->getOpacity(), 0) << n;
        EXPECT_EQ(icon(2000, n)->getOpacity(), n <= 5 ? 255 : 0) << n;
    }
    Sprite* hand = findSprite(screen(), "hand.png");
    EXPECT_EQ(hand->getOpacity(), 255);
    EXPECT_NEAR(hand->getPositionX(), 337, 0.01);
    EXPECT_GT(hand->getPositionY(), 458 + 100);
    wait(2.6f);  // two bobs up and down and the fade: back where it started, unseen
    EXPECT_EQ(hand->getOpacity(), 0);
    EXPECT_NEAR(hand->getPositionY(), 458 + 100, 0.01);

    // Paging fades icons and moves nothing.
    tapAt(kPageButton);
    wait(0.4f);
    EXPECT_EQ(area()->panelPage(), 2);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(icon(2000, n)->getOpacity(), n <= 5 ? 0 : 255) << n;
    EXPECT_EQ(panel->getPosition(), Vec2(90, 485));
    EXPECT_EQ(icon(2000, 7)->getPosition(), icon(2000, 2)->getPosition());
    tapAt(kPageButton);
    wait(0.4f);
    EXPECT_EQ(area()->panelPage(), 1);

    // The level button does nothing while the panel is open; the done button would.
    tapAt(kLevelButton);
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(findClass(screen(), "ExitPopoupView"), nullptr);

    // A part button closes the panel with a slide of its own.
    tapAt({205, 145});
    EXPECT_EQ(selectedBoxInt, 2);
    EXPECT_FALSE(area()->isPanelOpen());
    EXPECT_FALSE(inputOn());
    wait(0.5f);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(panel->getPosition(), Vec2(-125, 485));
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(icon(2000, n)->getOpacity(), 0) << n;
    EXPECT_EQ(area()->foodCategory(), PKD_PlayArea::kCookie);  // kept while closed
}

TEST_F(LunchBox, EachFoodLandsInTheBoxFromBothPages) {
    for (const FoodCase& food : kFoodCases) {
        SCOPED_TRACE(food.name);
        openPanel(food);
        for (int n : {2, 9}) {
            SCOPED_TRACE(n);
            showPageOf(n);
            const int burstsBefore = countParticles(screen(), food.particles);
            dragTo(slot(n), food.dropAt);
            EXPECT_EQ(*food.global, n);
            EXPECT_EQ(part(food.part)->getFileName(), numberedFile(food.picture, n));
            EXPECT_EQ(part(food.part)->getOpacity(), 255);
            // The placed icon is hidden back in its slot; the rest of the page shows.
            EXPECT_EQ(icon(food.tagBase, n)->getOpacity(), 0);
            EXPECT_EQ(icon(food.tagBase, n)->getPosition(), slot(n));
            const int other = n <= 5 ? 1 : 6;
            EXPECT_EQ(icon(food.tagBase, other)->getOpacity(), 255);
            EXPECT_GT(countParticles(screen(), food.particles), burstsBefore);
        }
        tapAt({205, 145});  // close the panel before the next food
        wait(0.6f);
    }
    EXPECT_EQ(selectedFruitInt, 9);
    EXPECT_EQ(selectedBurgerInt, 9);
    EXPECT_EQ(selectedCookieInt, 9);
}

TEST_F(LunchBox, IconLetGoOutsideItsRectangleLeavesTheBoxAsItWas) {
    for (const FoodCase& food : kFoodCases) {
        SCOPED_TRACE(food.name);
        openPanel(food);
        dragTo(slot(2), food.dropAt);
        ASSERT_EQ(*food.global, 2);

        // Picked and carried away from the box: back to its slot at once.
        down(slot(3).x, slot(3).y);
        move(kOutsideTheBox.x, kOutsideTheBox.y);
        EXPECT_EQ(icon(food.tagBase, 3)->getPosition(), kOutsideTheBox);
        EXPECT_EQ(*food.global, 2);
        up(kOutsideTheBox.x, kOutsideTheBox.y);
        EXPECT_EQ(icon(food.tagBase, 3)->getPosition(), slot(3));
        EXPECT_EQ(icon(food.tagBase, 3)->getOpacity(), 255);
        EXPECT_EQ(*food.global, 2);
        EXPECT_EQ(part(food.part)->getFileName(), numberedFile(food.picture, 2));
        tapAt({205, 145});
        wait(0.6f);
    }
    // The done screen draws what is in the box.
    tapAt(kDoneButton);
    frames(1);
    ASSERT_EQ(screenClass(), "PKD_DoneScreen");
    EXPECT_NE(findSprite(screen(), "fruit2.png"), nullptr);
    EXPECT_EQ(findSprite(screen(), "fruit3.png"), nullptr);
}

TEST_F(LunchBox, PlaceholderAppliesTheFruitAlreadyChosen) {
    const FoodCase& fruit = kFoodCases[0];
    // Before any fruit was chosen there is nothing to apply: no icon, picture or
    // burst, and the placeholder does not stay lying on the box: it goes home.
    openPanel(fruit);
    Sprite* placeholder = area()->dragItemOf(PKD_PlayArea::kFruit);
    dragTo(kAwayFromIcons, fruit.dropAt);
    EXPECT_EQ(selectedFruitInt, 0);
    EXPECT_EQ(part(Part::Fruit)->getFileName(), "");
    EXPECT_EQ(countParticles(screen(), "fruit.plist"), 0);
    EXPECT_EQ(placeholder->getPosition(), Vec2(0, 0));

    // Let go outside the box it rests at the home position, still (0, 0).
    dragTo(kAwayFromIcons, kOutsideTheBox);
    EXPECT_EQ(placeholder->getPosition(), Vec2(0, 0));
    EXPECT_EQ(placeholder->getOpacity(), 255);

    // A fruit chosen on an earlier visit comes back with the placeholder.
    selectedFruitInt = 6;
    openPlayArea();
    openPanel(fruit);
    dragTo(kAwayFromIcons, fruit.dropAt);
    EXPECT_EQ(selectedFruitInt, 6);
    EXPECT_EQ(part(Part::Fruit)->getFileName(), "fruit6.png");
    EXPECT_GT(countParticles(screen(), "fruit.plist"), 0);
}

TEST_F(LunchBox, PageOneTakesAHiddenIconByTheFoodsRule) {
    // Icon 4 is placed (hidden in its slot), then icon 1 is picked and let go, so
    // the last drag item is icon 1. A new drag from slot 4 takes the hidden icon 4
    // for fruit and burger; for the cookie every page-1 icon must be opaque, so
    // icon 1 is dragged again.
    struct Case {
        const FoodCase& food;
        int placed;
    };
    for (const Case c : {Case{kFoodCases[0], 4}, Case{kFoodCases[1], 4}, Case{kFoodCases[2], 1}}) {
        SCOPED_TRACE(c.food.name);
        openPanel(c.food);
        dragTo(slot(4), c.food.dropAt);
        dragTo(slot(1), kOutsideTheBox);
        ASSERT_EQ(area()->dragItemOf(c.food.category), icon(c.food.tagBase, 1));
        dragTo(slot(4), c.food.dropAt);
        EXPECT_EQ(*c.food.global, c.placed);
        tapAt({205, 145});
        wait(0.6f);
    }
}

TEST_F(LunchBox, SpoonForkFollowsTheFingerOnlyWhileOverIt) {
    tapAt({330, 145});
    Sprite* spoonFork = part(Part::SpoonFork);
    down(560, 320);
    move(590, 330);
    EXPECT_EQ(spoonFork->getPosition(), Vec2(590, 330));
    move(900, 650);  // too far in one move: the finger has left it
    EXPECT_EQ(spoonFork->getPosition(), Vec2(590, 330));
    up(900, 650);

    // Moves are not gated by the exit popup: the drag that began before it goes on.
    down(590, 330);
    back();
    ASSERT_TRUE(isExitShow);
    move(600, 340);
    EXPECT_EQ(spoonFork->getPosition(), Vec2(600, 340));
    EXPECT_EQ(selectedSpoonFork, 1);
}

TEST_F(LunchBox, LevelButtonAndBackKeyOpenTheExitPopup) {
    tapAt(kLevelButton);
    Node* popup = findClass(screen(), "ExitPopoupView");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 199);
    EXPECT_TRUE(isExitShow);
    EXPECT_EQ(played("click.mp3"), 0u);  // the effects switch stays off
    tapAt({205, 145});
    EXPECT_EQ(selectedBoxInt, 1);  // taps are ignored under the popup
    back();
    EXPECT_EQ(countClass(screen(), "ExitPopoupView"), 1);

    openPlayArea();
    isExitShow = false;
    back();
    popup = findClass(screen(), "ExitPopoupView");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 2000);
}

TEST_F(LunchBox, ReachedFromTheMapAndTheLoadingScreenAfterAnInterstitial) {
    Director::getInstance()->replaceScene(MRN_level_1::createScene());
    frames(1);
    host().clear();
    whichLevel = 4;
    screen()->addChild(LoadingScreen::create(), 1500);
    isExitShow = true;
    wait(6.1f);
    EXPECT_EQ(screenClass(), "PKD_PlayArea");
    EXPECT_EQ(host().methods(), (std::vector<std::string>{"cacheInterstitial", "showInterstitial"}));

    relaunch();
    store().setInt("Total_Level", 4);
    wait(3.0f);
    tap(678, 202);
    wait(0.4f);
    host().clear();
    tap(879, 490);
    wait(0.4f);
    EXPECT_EQ(screenClass(), "PKD_PlayArea");
    EXPECT_EQ(whichLevel, 4);
    EXPECT_EQ(host().methods(), std::vector<std::string>{"showInterstitial"});
}

// ------------------------------------------------------------------ done screen

class LunchBoxDone : public GameTest {
protected:
    void openDone() {
        Director::getInstance()->replaceScene(PKD_DoneScreen::scene());
        frames(1);
        ASSERT_EQ(screenClass(), "PKD_DoneScreen");
    }
};

TEST_F(LunchBoxDone, DrawsOnlyTheChosenPartsEightyLower) {
    openDone();
    int sprites = 0;
    for (const Node* child : screen()->getChildren()) {
        if (const auto* sprite = dynamic_cast<const Sprite*>(child)) {
            ++sprites;
            EXPECT_NE(sprite->getFileName(), "") << "an empty sprite";
        }
    }
    EXPECT_EQ(sprites, 6);  // background, handkerchief, cover, box, level and next
    EXPECT_EQ(findSprite(screen(), "box1.png")->getPosition(), Vec2(440, 350));

    selectedBoxInt = 3;
    selectedCoverInt = 8;
    selectedSpoonFork = 9;
    selectedBottleInt = 10;
    selectedFruitInt = 4;
    selectedBurgerInt = 5;
    selectedCookieInt = 6;
    selectedStickerInt = 7;
    openDone();
    for (const PartLook& look : kLunchBoxParts) {
        Sprite* sprite = findSprite(screen(), partPicture(look, *look.global));
        ASSERT_NE(sprite, nullptr) << look.picture;
        EXPECT_EQ(sprite->getPosition(), Vec2(look.at.x, look.at.y - 80));
        EXPECT_EQ(sprite->getLocalZOrder(), look.z);
        EXPECT_FLOAT_EQ(sprite->getRotation(), look.rotation);
    }
}

TEST_F(LunchBoxDone, StoresProgressAndCelebratesWhateverCameBefore) {
    store().setInt("Total_Level", 7);
    store().setBool("rectads", true);
    openDone();
    EXPECT_EQ(store().getInt("Total_Level"), 5);
    EXPECT_FALSE(store().getBool("rectads"));
    EXPECT_EQ(played("perfect.mp3"), 1u);
    const auto* confetti = dynamic_cast<const fq::ParticleSystem*>(findClass(screen(), "Particles"));
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->getFileName(), "fallingConfeti.plist");
    EXPECT_EQ(confetti->getPosition(), Vec2(512, 768));
    wait(30.0f);
    EXPECT_TRUE(confetti->isActive());
}

TEST_F(LunchBoxDone, NextHandsOverOnceThroughTheLoadingScreen) {
    whichLevel = 4;
    openDone();
    tap(900, 720);
    wait(0.2f);
    tap(900, 720);  // again before the hand-over ran
    wait(0.4f);
    EXPECT_EQ(whichLevel, 5);
    EXPECT_TRUE(isExitShow);
    EXPECT_EQ(countClass(screen(), "LoadingScreen"), 1);
    EXPECT_EQ(findClass(screen(), "LoadingScreen")->getLocalZOrder(), 1500);
    EXPECT_EQ(played("previous_page.mp3"), 1u);

    tap(70, 720);  // the level button and the back key are ignored from now on
    back();
    EXPECT_EQ(findClass(screen(), "ExitPopoupView"), nullptr);
    host().clear();
    wait(6.0f);
    // Dress up, or the map while it has no screen; no interstitial before 5.
    EXPECT_EQ(screenClass(), "MRN_level_4");
    const auto methods = host().methods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "showInterstitial"), 0);
}

TEST_F(LunchBoxDone, LevelButtonAndBackKeyOpenTheExitPopup) {
    openDone();
    tap(70, 720);
    Node* popup = findClass(screen(), "ExitPopoupView");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 199);
    EXPECT_EQ(played("click.mp3"), 1u);
    tap(900, 720);  // next is ignored under the popup
    wait(0.6f);
    EXPECT_EQ(findClass(screen(), "LoadingScreen"), nullptr);

    openDone();
    isExitShow = false;
    back();
    popup = findClass(screen(), "ExitPopoupView");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 2000);
}

}  // namespace
}  // namespace felquist::test
