// One wash level: a dirty bus, seven tools taken one after another from a paged
// tray, then a pump for the two flat tyres and a next button. The four classes
// WHL_level_1 to WHL_level_4 are this screen with their own row of level data.
//
// Step state lives in the sprites, as the tray shows it: icon opacity 255 marks the
// current step, 100 a step before or after it, 254 an automatic tool (4, 5) at work.
// Targets count progress in their opacity and carry tag 10 when finished; the wet
// bus carries 100 when polished.
#pragma once

#include "engine/particle/ParticleSystem.h"
#include "game/buswash/PagedStrip.h"
#include "game/buswash/WashLevelData.h"
#include "game/shell/DragDrop.h"
#include "game/shell/Screen.h"

namespace felquist {

class WashLevel : public Screen {
public:
    static constexpr int kTools = 7;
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

    // For tests and dumps.
    const WashLevelData& levelData() const { return level; }
    int selectedTool() const { return selectedToolNumber; }
    int draggedTool() const { return drag.held(); }
    int foamCount() const { return foamDone; }
    int pumpStrokes() const { return pumpStrokeCount; }
    bool isTouchGateClosed() const { return touchGate; }
    fq::Sprite* toolSprite(int i) const { return tools[i]; }
    fq::Sprite* wetBusSprite() const { return wetBus; }
    fq::Sprite* pumpSprite() const { return pump; }
    fq::Sprite* pumpHandleSprite() const { return pumpHandle; }

protected:
    explicit WashLevel(int number) : level(washLevelData(number)) {}

private:
    void buildTray();
    void buildTools();

    void tapIcon(int i);
    void pickUpTool(int i);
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
    void sendToolAway(int i);

    void moveWaterPipe();
    void moveBrush();
    void moveSponge();
    void moveTowel();
    void movePolisher();
    void burstAt(fq::Vec2 at);

    static const LayoutRow<WashLevel> kTrayArrows[];
    static const LayoutRow<WashLevel> kBucket[];
    static const LayoutRow<WashLevel> kProbe[];
    static const LayoutRow<WashLevel> kNextAndPump[];

    const WashLevelData& level;
    DragDrop drag;

    fq::Vec2 toolHomes[10];
    fq::Vec2 pumpTouchPoint;

    fq::Sprite* bus = nullptr;
    fq::Sprite* dust = nullptr;
    fq::Sprite* wetBus = nullptr;
    fq::Sprite* flatTyres[5] = {};
    fq::Sprite* tyreDusts[5] = {};
    fq::Sprite* hintArrows[5] = {};
    fq::Sprite* icons[10] = {};
    fq::Sprite* tools[10] = {};
    PagedStrip trayPaging;
    fq::Sprite* nextPageArrow = nullptr;
    fq::Sprite* previousPageArrow = nullptr;
    fq::Sprite* bucket = nullptr;
    fq::Sprite* bucketBack = nullptr;
    fq::Sprite* foam[50] = {};
    fq::Sprite* stars[10] = {};
    fq::Sprite* water = nullptr;
    fq::Sprite* probe = nullptr;
    fq::ParticleSystem* steam = nullptr;
    fq::ParticleSystem* waterDrops = nullptr;
    fq::Action* polisherFrames = nullptr;
    fq::Sprite* nextButton = nullptr;
    fq::Sprite* pump = nullptr;
    fq::Sprite* pumpHandle = nullptr;

    int selectedToolNumber = 0;
    int foamDone = 0;
    int brushTicks = 0;
    int pumpStrokeCount = 0;
    bool firstTyreInflated = false;
    bool toolSoundPlaying = false;
};

}  // namespace felquist
