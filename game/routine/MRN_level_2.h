// Freshen up: the boy at the wash basin. Four tools are dragged in a fixed order,
// each unlocked by the one before: the paste onto the brush, the brush over the
// teeth until five foam bubbles are full, the glass to the mouth (splashes, then
// water on the face) and the towel over the water until it is gone.
#pragma once

#include <array>

#include "game/routine/RoutineLevel.h"
#include "game/shell/DragDrop.h"
#include "game/shell/ScreenClass.h"

namespace felquist {

class MRN_level_2 : public ScreenClass<MRN_level_2, "MRN_level_2", RoutineLevel> {
public:
    /// The tools, numbered as the drag in progress names them (0 = none).
    enum ToolId : int { Paste = 1, Brush, Glass, Towel };

    MRN_level_2();
    bool init() override;

    void touch_true() { touchGate = false; }
    void hand_indigation() override;
    /// The drinking aftermath: splashes, the foam fades, water shows on the face.
    void face_animation();
    /// Enables the towel; it draws nothing.
    void render_tex();
    void sound_Stop() { soundGate = false; }
    /// The praise burst where the current hint step's tool just succeeded.
    using RoutineLevel::complate_partical;
    void complate_partical();

    /// The tool in the hand, 0 when none.
    int currentDrag() const { return drag.held(); }
    int fullBubbles() const { return fullBubbleCount; }

protected:
    void touchRoom(fq::Vec2 point) override;
    void moveInRoom(fq::Vec2 point) override;
    void releaseInRoom(fq::Vec2 point) override;

private:
    void dragPaste();
    void dragBrush();
    void dragGlass();
    void dragTowel();
    /// Starts the brushing or rubbing sound unless one started less than 0.5 s ago.
    void playToolSound(const char* file);
    /// The water is gone: the level is complete and every tool disabled.
    void finish();

    static const LayoutRow<MRN_level_2> kLayout[];

    DragDrop drag;
    int hintStep = 0;
    int fullBubbleCount = 0;
    bool soundGate = false;
    bool glassDrunk = false;  // the glass is never taken again once it reached the mouth

    fq::Sprite* boy = nullptr;
    fq::Sprite* leftSplash = nullptr;
    fq::Sprite* rightSplash = nullptr;
    fq::Sprite* brushOnPanel = nullptr;
    fq::Sprite* pasteOnPanel = nullptr;
    fq::Sprite* pasteOnBrush = nullptr;
    std::array<fq::Sprite*, 5> bubbles{};
    fq::Sprite* brushInHand = nullptr;
    fq::Sprite* pasteInHand = nullptr;
    fq::Sprite* glass = nullptr;
    fq::Sprite* targetBox = nullptr;
    fq::Sprite* probe = nullptr;
    fq::Sprite* water = nullptr;
    fq::Sprite* towelIcon = nullptr;
    fq::Sprite* towelInHand = nullptr;
};

}  // namespace felquist
