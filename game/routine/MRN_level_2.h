// Freshen up: the boy at the wash basin. Four tools are dragged in a fixed order,
// each unlocked by the one before: the paste onto the brush, the brush over the
// teeth until five foam bubbles are full, the glass to the mouth (splashes, then
// water on the face) and the towel over the water until it is gone.
#pragma once

#include <array>

#include "game/routine/RoutineLevel.h"

namespace felquist {

class MRN_level_2 : public RoutineLevel {
public:
    static MRN_level_2* create() { return fq::createWithInit<MRN_level_2>(); }
    static fq::Scene* createScene() { return sceneWith(create()); }
    MRN_level_2();
    bool init() override;

    void touch_true() { touchGate = false; }
    void first_Sound();
    void hand_indigation();
    void face_animation();
    /// Enables the towel; it draws nothing.
    void render_tex();
    void sound_Stop() { soundGate = false; }
    /// The praise burst at the place of the current hint step.
    void complate_partical();

    void onTouchesMoved(const fq::Touches& touches) override;
    void onTouchesEnded(const fq::Touches& touches) override;

    /// The tool in the hand: 0 none, 1 paste, 2 brush, 3 glass, 4 towel.
    int currentDrag() const { return drag; }
    int fullBubbles() const { return fullBubbleCount; }
    const char* className() const override { return "MRN_level_2"; }

protected:
    void touchRoom(fq::Vec2 point) override;
    void reopenTouchGate() override { touch_true(); }
    fq::Scene* restartScene() override { return createScene(); }

private:
    void dragPaste(fq::Vec2 point);
    void dragBrush(fq::Vec2 point);
    void dragGlass(fq::Vec2 point);
    void dragTowel(fq::Vec2 point);
    /// Starts the brushing or rubbing sound unless one started less than 0.5 s ago.
    void playToolSound(const char* file);
    /// Closes the gate for good at the end: every tool disabled.
    void finish();

    static const LayoutRow<MRN_level_2> kLayout[];
    static const LayoutRow<MRN_level_2> kLayoutAfterBubbles[];

    int drag = 0;
    int hintStep = 0;
    int fullBubbleCount = 0;
    bool soundGate = false;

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
