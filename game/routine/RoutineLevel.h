// The frame the five room levels share: the common build steps, the touch gate,
// the reload and next buttons, leaving the level, the back key, the completion
// burst, the praise burst and voice, the hint hand and the boy's blinking face.
// What differs between the levels is data (`RoutineLevelLook`) and the room each
// level builds and plays in its own class.
#pragma once

#include <cstdint>

#include "engine/particle/ParticleSystem.h"
#include "game/shell/Screen.h"

namespace felquist {

/// How a level's hint hand points at the next thing to do.
enum class HintStyle : std::uint8_t {
    None,
    Blink,  // blinks once a second at the step's start point
    Move,   // moves from the start point to the end point in 1 s and jumps back
};

/// What the frame needs to know of one level.
struct RoutineLevelLook {
    const char* gateCallback;     // "touch_true" or "touch_ture": the class's own name
    const char* nextButtonImage;  // "arrow.png" or "btn_next_new.png"
    int nextButtonZ;
    int reloadButtonZ;
    int totalLevelAtEnd;   // stored in "Total_Level" when the level is finished
    bool praiseVoice;      // `complate_partical` also speaks a random praise line
    bool praiseMovesLips;  // the praise voice also moves the boy's lips
    int hintZ;             // z of the hint hand (when the style is not None)
    HintStyle hintStyle;
    float firstHintDelay;     // `hand_indigation` this long after the build; 0 = none
    const char* voicePrompt;  // `first_Sound` plays it 1.0 s after the build; null = none
};

/// The boy's eye and lip sprites, children of the boy at scale 1.
struct BoyFace {
    const char* eyeImage;
    fq::Vec2 eyeAt;
    const char* eyeFrames[3];
    const char* lipImage;
    fq::Vec2 lipAt;
    bool eyeVisibleAtBuild;
};

/// The rows of a level's layout that the frame builds itself.
enum RoutinePiece : int {
    HintHandPiece = 1,  // "Indication_Hand.png" at (536, 264), s·0.8, opacity 0, the look's z
    NextButtonPiece,    // the look's next button at (950, 60), hidden, 254, pulsing
    ReloadButtonPiece,  // "reload.png" at (950, 635)
};

/// How the five levels differ in the frame's pieces, by level number (1 to 5).
const RoutineLevelLook& routineLook(int level);
/// The boy's face on "boy.png" (levels 1 to 3) and on "dressup_boy.png" (levels 4, 5).
extern const BoyFace kBoyOnBoyPng;
extern const BoyFace kDressedBoy;

class RoutineLevel : public Screen {
public:
    void next_view();
    void parical_Stop();
    void complate_partical(fq::Vec2 praisePoint);
    void Sound_Rendom();
    void sound_True() { praiseGate = false; }
    /// Plays the level's voice prompt.
    void first_Sound();
    /// Shows the hint hand for the current step; levels with hints override it.
    virtual void hand_indigation() {}

    void onBackKey() override;
    void onTouchesBegan(const fq::Touches& touches) override;
    void onTouchesMoved(const fq::Touches& touches) override;
    void onTouchesEnded(const fq::Touches& touches) override;

protected:
    explicit RoutineLevel(const RoutineLevelLook& levelLook) : Screen(levelLook.gateCallback), look(levelLook) {}

    /// The first build steps: "rectads", the layout scale, the settings panel, the overlay.
    bool buildFrame();
    /// The frame's own rows of the layout table (see RoutinePiece).
    fq::Sprite* buildPiece(int piece) override;
    /// The last build steps: the completion burst, stopped, at z 1000; the voice
    /// prompt and the first hint, as the look says; the listeners.
    void finishBuild();
    void addBoyFace(fq::Sprite* boy, const BoyFace& face);
    /// Runs the boy's blink on `eye` for ever: show, three frames, hide, wait 2 s.
    static void blinkForever(fq::Sprite* eye, const char* const (&frames)[3]);

    /// The room's own touch tests (called when `isExitShow` is false); the reload and
    /// next buttons are tested after it.
    virtual void touchRoom(fq::Vec2 point) = 0;
    /// The room's moved and ended handlers, under the same `isExitShow` rule.
    virtual void moveInRoom(fq::Vec2 point) {}
    virtual void releaseInRoom(fq::Vec2 point) {}
    /// Stops the hint hand and hides it until the next hint.
    void hideHint();
    /// Shows the hand at a design point in the look's style: blinking there, or moving
    /// on to `to` and jumping back, for ever.
    void showHint(fq::Vec2 from, fq::Vec2 to = {});
    /// Restarts the completion burst, stores the level's progress, shows the next button.
    void complete();
    /// The finger's hit box: a design size, scaled, from its lower left corner at the touch.
    fq::Rect fingerBox(fq::Vec2 touch, fq::Size design) const {
        fq::Rect box = toScreen(fq::Rect{0, 0, design.width, design.height});
        box.origin = touch;
        return box;
    }

    const RoutineLevelLook& look;
    fq::Sprite* hintHand = nullptr;
    fq::Sprite* nextButton = nullptr;
    fq::Sprite* reloadButton = nullptr;
    fq::Sprite* boyEye = nullptr;
    fq::Sprite* boyLip = nullptr;
    fq::ParticleSystem* completionBurst = nullptr;
    fq::ParticleSystem* praiseBurst = nullptr;
    int leaveMode = 0;  // 0 restarts the level, 1 goes on to the next activity
    bool praiseGate = false;

private:
    void addCompletionBurst();
    void testButtons(fq::Vec2 point);
    void blinkHint(fq::Vec2 designPoint);
    void moveHint(fq::Vec2 from, fq::Vec2 to);
};

}  // namespace felquist
