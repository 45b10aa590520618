// One wash level: a dirty bus, seven tools taken one after another from a paged
// tray, then a pump for the two flat tyres and a next button. The four classes
// WHL_level_1 to WHL_level_4 are this screen with their own row of level data.
//
// Step state lives in the sprites, as the tray shows it: icon opacity 255 marks the
// current step, 100 a step before or after it, 254 a tool that runs by itself (the
// big brush, the shower) at work. Targets count progress in their opacity and
// carry tag 10 when finished; the wet bus carries 100 when polished.
#pragma once

#include <array>
#include <vector>

#include "engine/particle/ParticleSystem.h"
#include "game/buswash/PagedStrip.h"
#include "game/buswash/WashLevelData.h"
#include "game/shell/DragDrop.h"
#include "game/shell/Screen.h"

namespace felquist {

class WashLevel : public Screen {
public:
    /// The tools in the order the tray offers them. A tool's number (1 to 7) fills
    /// in its pictures, "use_tool_%d.png" and the icon "WHL_icon_%d.png", and is the
    /// drag id while it is held.
    enum class Tool : int { None, WaterPipe, Brush, Sponge, BigBrush, Shower, Towel, Polisher };
    static constexpr int kTools = 7;
    static constexpr int kTyres = 2;
    static constexpr int kStars = 5;
    static constexpr int kIconCurrent = 255;
    static constexpr int kIconAutomatic = 254;
    static constexpr int kIconIdle = 100;
    static constexpr int kTagFinished = 10;
    static constexpr int kTagPolished = 100;

    bool init() override;

    void touch_True() { touchGate = false; }
    void showFullAds() {}
    void use_tool_effect();
    void complate_partical();
    void chack_intrect();
    void sound_off();
    void next_level();

    void onBackKey() override;
    void onTouchesBegan(const fq::Touches& touches) override;
    void onTouchesMoved(const fq::Touches& touches) override;
    void onTouchesEnded(const fq::Touches& touches) override;

    // For tests and dumps; tools by number, 0 = none.
    const WashLevelData& levelData() const { return level; }
    int selectedTool() const { return static_cast<int>(selected); }
    int draggedTool() const { return drag.held(); }
    int foamCount() const { return foamDone; }
    int pumpStrokes() const { return pumpStrokeCount; }
    bool isTouchGateClosed() const { return touchGate; }
    fq::Sprite* toolSprite(int number) const { return toolOf(static_cast<Tool>(number)); }
    fq::Sprite* wetBusSprite() const { return wetBus; }
    fq::Sprite* pumpSprite() const { return pump; }
    fq::Sprite* pumpHandleSprite() const { return pumpHandle; }

protected:
    explicit WashLevel(int number) : Screen("touch_True"), level(washLevelData(number)) {}

private:
    /// Where tool `tool` is kept in the arrays of tools, icons and homes.
    static std::size_t slotOf(Tool tool) { return static_cast<std::size_t>(tool) - 1; }
    fq::Sprite* toolOf(Tool tool) const { return tools[slotOf(tool)]; }
    fq::Sprite* iconOf(Tool tool) const { return icons[slotOf(tool)]; }
    Tool heldTool() const { return static_cast<Tool>(drag.held()); }

    void buildTray();
    void buildTools();

    void tapIcon(Tool tool);
    void pickUpTool(Tool tool);
    /// Moves the held tool and its probe with the finger.
    void follow(fq::Vec2 p);
    /// The step of the held tool is done: the hand is empty and the gate reopens soon.
    void finishDrag();
    void pumpTap();
    void advanceIcons();
    /// Plays a rubbing tool's sound unless it is still playing; it counts as playing
    /// for `length` seconds.
    void playToolSound(const char* file, float length);
    /// Sends a finished hand tool off the right edge.
    void sendToolAway(Tool tool);

    void moveWaterPipe();
    void moveBrush();
    void moveSponge();
    void moveTowel();
    void movePolisher();
    void burstAt(fq::Vec2 at);

    static const LayoutRow<WashLevel> kTrayArrows[];
    static const LayoutRow<WashLevel> kBucket[];
    // Where the bucket's back and front stand while the sponge is out, and where they go
    // when it is done (off the right edge).
    static constexpr fq::Vec2 kBucketBackIn{887, 156}, kBucketIn{880, 70};
    static constexpr fq::Vec2 kBucketBackGone{1500, 156}, kBucketGone{1500, 70};
    static const LayoutRow<WashLevel> kProbe[];
    static const LayoutRow<WashLevel> kNextAndPump[];

    const WashLevelData& level;
    DragDrop drag;

    std::array<fq::Vec2, kTools> toolHomes{};  // in the screen's space
    fq::Vec2 pumpTouchPoint;

    fq::Sprite* bus = nullptr;
    fq::Sprite* dust = nullptr;
    fq::Sprite* wetBus = nullptr;
    std::array<fq::Sprite*, kTyres> flatTyres{};
    std::array<fq::Sprite*, kTyres> tyreDusts{};
    std::array<fq::Sprite*, kTyres> hintArrows{};  // arrow k points at tyre k
    std::array<fq::Sprite*, kTools> icons{};
    std::array<fq::Sprite*, kTools> tools{};
    PagedStrip trayPaging;
    fq::Sprite* nextPageArrow = nullptr;
    fq::Sprite* previousPageArrow = nullptr;
    fq::Sprite* bucket = nullptr;
    fq::Sprite* bucketBack = nullptr;
    std::vector<fq::Sprite*> foam;  // one bubble per foam point of the level
    std::array<fq::Sprite*, kStars> stars{};
    fq::Sprite* water = nullptr;
    fq::Sprite* probe = nullptr;
    fq::ParticleSystem* steam = nullptr;
    fq::ParticleSystem* waterDrops = nullptr;
    fq::Action* polisherFrames = nullptr;
    fq::Sprite* nextButton = nullptr;
    fq::Sprite* pump = nullptr;
    fq::Sprite* pumpHandle = nullptr;

    Tool selected = Tool::None;  // the tool whose icon was tapped last
    int foamDone = 0;
    int brushTicks = 0;
    int pumpStrokeCount = 0;
    bool firstTyreInflated = false;
    bool toolSoundPlaying = false;
};

}  // namespace felquist
