// The bus dress-up after a wash level: the washed bus (which one comes from
// `dressup_int`) in the street, five buttons that change the background, paint the
// bus, change its tyres and open one of two item panels, and items dropped from
// the panels onto the bus and dragged around. Painting, new tyres and both panels
// complete the morning (`level_Complate`); the child leaves through the corner
// button or the back key, both of which open the exit popup.
#pragma once

#include <array>
#include <vector>

#include "engine/particle/ParticleSystem.h"
#include "game/shell/DragDrop.h"
#include "game/shell/ScreenClass.h"

namespace felquist {

class WHL_setting_penal;

class WHL_bus_Dressup : public ScreenClass<WHL_bus_Dressup, "WHL_bus_Dressup"> {
public:
    /// Items one set holds at most; a tap on a panel icon beyond that still
    /// cheers but places nothing.
    static constexpr int kMaxPlacedItems = 9999;
    static constexpr int kDressButtons = 5;
    static constexpr int kItemSets = 2;
    static constexpr int kPanelIcons = 10;

    WHL_bus_Dressup() : ScreenClass("touch_True") {}
    bool init() override;

    void penal_open();
    void penal_close();
    void chk_level_complete();
    void complate_partical();
    void Sound_Rendom();
    void touch_True() { touchGate = false; }
    void sound_True() { voicePlaying = false; }

    int placedCount(int set) const { return static_cast<int>(placedItems[set - 1].size()); }
    fq::Sprite* placedItem(int set, int n) const { return placedItems[set - 1][n - 1]; }
    fq::ParticleSystem* lastCelebration() const { return celebration; }

    void onBackKey() override;
    void onTouchesBegan(const fq::Touches& touches) override;
    void onTouchesMoved(const fq::Touches& touches) override;
    void onTouchesEnded(const fq::Touches& touches) override;

private:
    static const LayoutRow<WHL_bus_Dressup> kLayout[];
    static const LayoutRow<WHL_bus_Dressup> kPanelLayout[];

    void buildItemPanel();
    void placeBus();
    void touchDressButton(int button);
    void touchPanel(fq::Vec2 point);
    /// Picks the last placed item of `set` under the point as that set's dragged item.
    void pickItem(int set, fq::Vec2 point);
    /// Adds item `number` of `set` (1-based both) on the bus; false, and nothing
    /// placed, once the set is full.
    bool placeItem(int set, int number);
    /// Animates a panel control: to k·s in 0.2 s and back to s in 0.2 s.
    void pressPanelControl(fq::Sprite* control, float k);
    void scaleIcons(int set, float scale, float duration);

    WHL_setting_penal* settingsPanel = nullptr;
    fq::Layer* panelLayer = nullptr;
    fq::Sprite* panelBackdrop = nullptr;
    fq::Sprite* closeButton = nullptr;
    std::array<std::array<fq::Sprite*, kPanelIcons>, kItemSets> panelIcons{};
    fq::Sprite* background = nullptr;
    fq::Sprite* backgroundButton = nullptr;
    fq::Sprite* colourButton = nullptr;
    fq::Sprite* tyreButton = nullptr;
    fq::Sprite* panel4Button = nullptr;
    fq::Sprite* panel5Button = nullptr;
    std::array<fq::Sprite*, kDressButtons> dressButtons{};  // the five above, by button number - 1
    fq::Sprite* tyre1 = nullptr;
    fq::Sprite* tyre2 = nullptr;
    fq::Sprite* bus = nullptr;
    fq::ParticleSystem* celebration = nullptr;  // the most recent one; it removes itself when done

    // Placed items per set, in placing order (owned by the node tree).
    std::array<std::vector<fq::Sprite*>, kItemSets> placedItems;
    // The dragged item of each set: the held tool's id is its 1-based index in
    // placedItems, 0 = none.
    std::array<DragDrop, kItemSets> itemDrags;

    int backgroundNumber = 0;
    int colourNumber = 0;
    int tyreNumber = 0;
    int openPanel = 0;  // the dress button (4 or 5) that opened the item panel

    int colourChanged = 0;
    int tyresChanged = 0;
    int panel4Opened = 0;
    int panel5Used = 0;
    bool completionPulse = false;
    bool voicePlaying = false;
};

}  // namespace felquist
