// The bus dress-up: its build, the dress buttons and their cycles, the gate and
// the praise voice, the item panel, placing and dragging items, the placed-item
// limit, completion and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "game/buswash/WHL_bus_Dressup.h"
#include "game/shell/GameState.h"
#include "game/shell/Routes.h"

namespace felquist::test {
namespace {

using fq::Director;
using fq::Node;
using fq::Sprite;

constexpr fq::Vec2 kDressButton[6] = {{}, {100, 585}, {100, 455}, {100, 325}, {100, 195}, {100, 65}};
constexpr fq::Vec2 kPanelSlot[11] = {{},         {380, 555}, {560, 555}, {740, 555}, {380, 400}, {560, 400},
                                     {740, 400}, {380, 245}, {560, 245}, {740, 245}, {560, 90}};
constexpr fq::Vec2 kClose{935, 647};
constexpr fq::Vec2 kCorner{860, 700};
constexpr fq::Vec2 kDrop{550, 415};

class BusDressup : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enter(1);
    }

public:  // the completion orders below drive the fixture from lambdas
    void enter(int bus) {
        dressup_int = bus;
        Director::getInstance()->replaceScene(WHL_bus_Dressup::createScene());
        frames(1);
        ASSERT_NE(dressup(), nullptr);
    }
    WHL_bus_Dressup* dressup() const { return screenAs<WHL_bus_Dressup>(); }
    void tapAt(fq::Vec2 p) { tap(p.x, p.y); }
    /// Taps a dress button and waits out the gate.
    void press(int button) {
        tapAt(kDressButton[button]);
        wait(0.6f);
    }
    void openPanel(int button) {
        press(button);
        ASSERT_TRUE(layer_bool);
    }
    void closePanel() {
        tapAt(kClose);
        wait(1.2f);  // the gate and the closing, then the panel's shrink
        ASSERT_FALSE(layer_bool);
    }
    void placeFromPanel(int icon) {
        tapAt(kPanelSlot[icon]);
        wait(0.6f);
    }
    std::size_t praises() const {
        return played("awesome.mp3") + played("fantastic.mp3") + played("great!.mp3") + played("Perfect!.mp3");
    }
    Node* panelLayer() const { return findSprite(screen(), "Coin_Bg_ipad.png")->getParent(); }
    Sprite* cornerButton() const { return findSprite(screen(), "btn_level_new.png"); }
    int particleSystems() const {
        int n = 0;
        for (Node* child : screen()->getChildren()) n += dynamic_cast<fq::ParticleSystem*>(child) != nullptr;
        return n;
    }
};

TEST_F(BusDressup, BuildsThePanelClosedAboveTheStreet) {
    EXPECT_FALSE(store().getBool("rectads"));
    EXPECT_FALSE(layer_bool);
    const auto& children = screen()->getChildren();
    ASSERT_GE(children.size(), 3u);
    // Settings panel at 90, then the overlay and the item panel at 100 in that order.
    auto at = [&](const char* cls) {
        return std::find_if(children.begin(), children.end(),
                            [&](Node* n) { return std::string(n->className()) == cls; });
    };
    ASSERT_NE(at("WHL_setting_penal"), children.end());
    EXPECT_EQ((*at("WHL_setting_penal"))->getLocalZOrder(), 90);
    ASSERT_NE(at("ViewScale"), children.end());
    EXPECT_EQ((*at("ViewScale"))->getLocalZOrder(), 100);
    Node* panel = panelLayer();
    EXPECT_EQ(panel->getParent(), screen());
    EXPECT_EQ(panel->getLocalZOrder(), 100);
    EXPECT_GT(std::find(children.begin(), children.end(), panel), at("ViewScale"));
    EXPECT_FLOAT_EQ(panel->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(panel->getScaleY(), 0.0f);

    for (int c = 1; c <= 10; ++c) {
        Sprite* first = findSprite(panel, "penal_icon_1_" + std::to_string(c) + ".png");
        Sprite* second = findSprite(panel, "penal_icon_2_" + std::to_string(c) + ".png");
        ASSERT_TRUE(first && second) << c;
        EXPECT_FLOAT_EQ(first->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(second->getScaleX(), 0.0f);
        EXPECT_EQ(first->getPosition(), kPanelSlot[c]);
        EXPECT_EQ(first->getLocalZOrder(), 10);
    }
    EXPECT_EQ(findSprite(panel, "close_decoration.png")->getPosition(), kClose);
    EXPECT_EQ(findSprite(screen(), "bg_main_1.png")->getLocalZOrder(), 1);
    for (int i = 1; i <= 5; ++i) {
        Sprite* button = findSprite(screen(), "dress_icon_" + std::to_string(i) + ".png");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPosition(), kDressButton[i]);
        EXPECT_EQ(button->getLocalZOrder(), 15);
    }
    EXPECT_EQ(cornerButton()->getPosition(), kCorner);
}

TEST_F(BusDressup, PlacesEachBusAndItsTyres) {
    struct Case {
        int bus;
        fq::Vec2 busAt, tyre1, tyre2;
    };
    const Case cases[] = {{1, {550, 415}, {735, 250}, {390, 250}},
                          {2, {565, 435}, {758, 250}, {403, 250}},
                          {3, {572, 420}, {850, 265}, {405, 265}},
                          {4, {590, 435}, {868, 265}, {337, 271}}};
    for (const Case& c : cases) {
        enter(c.bus);
        const std::string picture = "WHL_level_" + std::to_string(c.bus) + ".png";
        Sprite* bus = findSprite(screen(), picture);
        ASSERT_NE(bus, nullptr) << c.bus;
        EXPECT_EQ(bus->getPosition(), c.busAt) << c.bus;
        EXPECT_EQ(bus->getLocalZOrder(), 2);
        EXPECT_EQ(findSprite(screen(), "tyre.png", 0)->getPosition(), c.tyre1) << c.bus;
        EXPECT_EQ(findSprite(screen(), "tyre.png", 1)->getPosition(), c.tyre2) << c.bus;
    }
}

TEST_F(BusDressup, DressButtonsCycleTheirPictures) {
    struct Case {
        int bus;
        int button;
        const char* format;  // the picture the button puts on, by the number shown
        std::vector<int> shown;
    };
    const Case cases[] = {
        {1, 1, "bg_main_%d.png", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 3}},
        {3, 2, "color_bus_3_%d.png", {1, 2, 3, 4, 2, 3, 4, 2}},
        {2, 3, "tyrr_main_%d.png", {1, 2, 3, 4, 5, 6, 2, 3}},
    };
    for (const Case& c : cases) {
        enter(c.bus);
        for (std::size_t k = 0; k < c.shown.size(); ++k) {
            press(c.button);
            char picture[32];
            std::snprintf(picture, sizeof picture, c.format, c.shown[k]);
            const int expected = c.button == 3 ? 2 : 1;  // both tyres change together
            int found = 0;
            while (findSprite(screen(), picture, found)) ++found;
            EXPECT_EQ(found, expected) << c.format << " press " << k + 1;
        }
    }
}

TEST_F(BusDressup, GateAndPraiseVoiceSpaceOutTheCheering) {
    // A second press within 0.5 s is ignored; after it the gate is open again.
    tapAt(kDressButton[1]);
    wait(0.3f);
    tapAt(kDressButton[1]);
    EXPECT_EQ(played("Button_Click.mp3"), 1u);
    wait(0.3f);
    tapAt(kDressButton[1]);
    EXPECT_EQ(played("Button_Click.mp3"), 2u);
    wait(0.6f);

    // Every accepted change cheers; the voice speaks at most once per 5 s.
    press(2);
    press(3);
    EXPECT_EQ(played("rightShape.mp3"), 4u);
    EXPECT_EQ(praises(), 1u);
    ASSERT_NE(dressup()->lastCelebration(), nullptr);
    EXPECT_EQ(dressup()->lastCelebration()->getFileName(), "fruit.plist");
    EXPECT_EQ(dressup()->lastCelebration()->getPosition(), kDrop);
    EXPECT_EQ(dressup()->lastCelebration()->getLocalZOrder(), 90);
    wait(4.0f);  // 5 s after the first voice
    press(1);
    EXPECT_EQ(praises(), 2u);

    // Finished bursts go away rather than piling up on the screen.
    wait(3.0f);
    EXPECT_EQ(particleSystems(), 0);
    EXPECT_EQ(dressup()->lastCelebration(), nullptr);
}

TEST_F(BusDressup, ItemPanelOpensTheChosenSetAndBlocksTheScreen) {
    openPanel(4);
    EXPECT_FLOAT_EQ(panelLayer()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(findSprite(panelLayer(), "penal_icon_1_3.png")->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(findSprite(panelLayer(), "penal_icon_2_3.png")->getScaleX(), 0.0f);

    // While it is open: no back key, no corner button, no dress buttons.
    back();
    tapAt(kCorner);
    tapAt(kDressButton[1]);
    wait(0.6f);
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(findClass(screen(), "ExitPopoupView"), nullptr);
    EXPECT_EQ(played("Button_Click.mp3"), 1u);
    EXPECT_NE(findSprite(screen(), "bg_main_1.png"), nullptr);

    placeFromPanel(3);
    ASSERT_EQ(dressup()->placedCount(1), 1);
    Sprite* item = dressup()->placedItem(1, 1);
    EXPECT_EQ(item->getFileName(), "WHL_main_item_1_3.png");
    EXPECT_EQ(item->getParent(), screen());
    EXPECT_EQ(item->getPosition(), kDrop);
    EXPECT_EQ(item->getLocalZOrder(), 9);
    EXPECT_EQ(played("select.mp3"), 1u);

    closePanel();
    EXPECT_FLOAT_EQ(panelLayer()->getScaleX(), 0.0f);
    EXPECT_EQ(played("button_more.mp3"), 1u);

    // Panel 5 shows the second set; a tap right on a slot centre places from it,
    // never from the first set hidden at scale 0 at the same point.
    openPanel(5);
    EXPECT_FLOAT_EQ(findSprite(panelLayer(), "penal_icon_1_3.png")->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(findSprite(panelLayer(), "penal_icon_2_3.png")->getScaleX(), 1.0f);
    placeFromPanel(1);
    EXPECT_EQ(dressup()->placedCount(1), 1);
    ASSERT_EQ(dressup()->placedCount(2), 1);
    EXPECT_EQ(dressup()->placedItem(2, 1)->getFileName(), "WHL_main_item_2_1.png");
    closePanel();

    // Closed again: the back key opens the exit popup at 2000.
    back();
    EXPECT_TRUE(isExitShow);
    Node* popup = findClass(screen(), "ExitPopoupView");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 2000);
}

TEST_F(BusDressup, DragMovesTheLastPlacedItemOfEachSetUnderTheFinger) {
    openPanel(4);
    placeFromPanel(1);
    placeFromPanel(2);
    closePanel();
    openPanel(5);
    placeFromPanel(1);
    closePanel();
    Sprite* first = dressup()->placedItem(1, 1);
    Sprite* second = dressup()->placedItem(1, 2);
    Sprite* other = dressup()->placedItem(2, 1);

    down(kDrop.x, kDrop.y);
    move(700, 300);
    EXPECT_EQ(first->getPosition(), kDrop);
    EXPECT_EQ(second->getPosition(), fq::Vec2(700, 300));
    EXPECT_EQ(other->getPosition(), fq::Vec2(700, 300));
    up(700, 300);

    // Released: a move without a new touch on an item drags nothing.
    move(200, 600);
    EXPECT_EQ(second->getPosition(), fq::Vec2(700, 300));

    // The one left behind is picked on its own.
    down(kDrop.x, kDrop.y);
    move(400, 500);
    up(400, 500);
    EXPECT_EQ(first->getPosition(), fq::Vec2(400, 500));
    EXPECT_EQ(second->getPosition(), fq::Vec2(700, 300));
}

TEST_F(BusDressup, CompletesOnColourTyresAndBothPanels) {
    struct Step {
        const char* what;
        std::function<void(BusDressup&)> act;
    };
    auto open = [](int button) {
        return [button](BusDressup& t) {
            t.openPanel(button);
            t.closePanel();
        };
    };
    // Background changes count for nothing; panel 5 may also be "used" by touching
    // the screen once something is placed.
    const std::vector<std::vector<Step>> orders = {
        {{"colour", [](BusDressup& t) { t.press(2); }},
         {"tyres", [](BusDressup& t) { t.press(3); }},
         {"panel 4", open(4)},
         {"panel 5", open(5)}},
        {{"panel 4 with an item",
          [](BusDressup& t) {
              t.openPanel(4);
              t.placeFromPanel(1);
              t.closePanel();
          }},
         {"tyres", [](BusDressup& t) { t.press(3); }},
         {"colour", [](BusDressup& t) { t.press(2); }}},
    };
    for (const auto& order : orders) {
        enter(1);
        level_Complate = false;
        for (int i = 0; i < 12; ++i) press(1);
        EXPECT_FALSE(level_Complate);
        for (std::size_t k = 0; k < order.size(); ++k) {
            order[k].act(*this);
            EXPECT_EQ(level_Complate, k + 1 == order.size()) << order[k].what;
        }
        // The corner button pulses, once, however often the check runs again.
        EXPECT_EQ(cornerButton()->getNumberOfRunningActions(), 1);
        press(2);
        press(3);
        EXPECT_EQ(cornerButton()->getNumberOfRunningActions(), 1);
        wait(0.5f);
        EXPECT_NEAR(cornerButton()->getScaleX(), 1.1f, 0.03f);
    }
}

// Done, the settings button's popup leads to the map closing the morning, the boy on it in the
// clothes chosen: its files are read from the moment the bus is done.
TEST_F(BusDressup, TheClosingMapFindsItsFilesReadOnceTheBusIsDone) {
    drees_up_1 = 3;
    drees_up_3 = 2;
    press(2);
    press(3);
    openPanel(4);
    closePanel();
    openPanel(5);
    closePanel();
    ASSERT_TRUE(level_Complate);
    wait(1.0f);
    const auto read = filesReadDuring([&] {
        Director::getInstance()->replaceScene(createMapScene());
        wait(1.0f);
    });
    ASSERT_EQ(screenClass(), "MRN_level_Screen");
    ASSERT_NE(findSprite(screen(), "level_item_1_3.png"), nullptr);
    EXPECT_EQ(quoted(read), "") << "read by the closing map as it starts";
}

TEST_F(BusDressup, AFullSetCheersButPlacesNothingMore) {
    // Filling a set tap by tap takes about a second: each tap waits out the 0.5 s gate.
    openPanel(4);
    for (int n = 0; n < WHL_bus_Dressup::kMaxPlacedItems; ++n) {
        const fq::Vec2 slot = kPanelSlot[1 + n % 10];
        tap(slot.x, slot.y);
        frames(29);
    }
    ASSERT_EQ(dressup()->placedCount(1), WHL_bus_Dressup::kMaxPlacedItems);
    EXPECT_EQ(dressup()->placedItem(1, WHL_bus_Dressup::kMaxPlacedItems)->getFileName(), "WHL_main_item_1_9.png");
    wait(2.0f);  // let the bursts finish and go
    const std::size_t children = screen()->getChildren().size();
    const std::size_t selects = played("select.mp3");
    const std::size_t cheers = played("rightShape.mp3");

    tapAt(kPanelSlot[5]);
    EXPECT_EQ(played("select.mp3"), selects + 1);
    EXPECT_EQ(played("rightShape.mp3"), cheers + 1);
    EXPECT_EQ(dressup()->placedCount(1), WHL_bus_Dressup::kMaxPlacedItems);
    EXPECT_EQ(screen()->getChildren().size(), children + 1);  // the burst, no item
    // The gate closed as for any accepted tap.
    tapAt(kPanelSlot[6]);
    EXPECT_EQ(played("select.mp3"), selects + 1);
    wait(0.6f);

    // The other set is not affected, and a full screen still drags its last item.
    closePanel();
    openPanel(5);
    placeFromPanel(2);
    EXPECT_EQ(dressup()->placedCount(2), 1);
    closePanel();
    down(kDrop.x, kDrop.y);
    move(300, 300);
    up(300, 300);
    EXPECT_EQ(dressup()->placedItem(1, WHL_bus_Dressup::kMaxPlacedItems)->getPosition(), fq::Vec2(300, 300));
    EXPECT_EQ(dressup()->placedItem(2, 1)->getPosition(), fq::Vec2(300, 300));
}

}  // namespace
}  // namespace felquist::test
