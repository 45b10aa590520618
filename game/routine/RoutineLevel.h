// The frame the five room levels share: the common build steps, the touch gate,
// the reload and next buttons, leaving the level, the back key, the completion
// burst, the praise burst and voice, the hint hand and the boy's blinking face.
// What differs between the levels is data (`RoutineLevelLook`) and the room each
// level builds and plays in its own class.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/particle/ParticleSystem.h"
#include "game/shell/Screen.h"

namespace felquist {

/// What the frame needs to know of one level.
struct RoutineLevelLook {
    const char* gateCallback;     // "touch_true" or "touch_ture": the class's own name
    const char* nextButtonImage;  // "arrow.png" or "btn_next_new.png"
    int nextButtonZ;
    int reloadButtonZ;
    int totalLevelAtEnd;  // stored in "Total_Level" when the level is finished
    bool praiseVoice;     // `complate_partical` also speaks a random praise line
    bool praiseMovesLips; // the praise voice also moves the boy's lips
    int hintZ;            // z of the hint hand; 0 = no hint hand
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

/// One row of a level's layout table, in the order the sprites are added.
enum class RowKind {
    Sprite,      // the picture at (x·sx, y·sy), scale s·k
    Background,  // the picture at the centre, scaled sx and sy
    HintHand,    // the frame's hint hand (picture and place are the frame's)
    NextButton,  // the frame's next button
    ReloadButton // the frame's reload button
};

template <class Level>
struct LayoutRow {
    RowKind kind;
    const char* file;
    float x, y;
    float k;
    int z;
    fq::Sprite* Level::*slot;  // where the level keeps the sprite, or null
};

class RoutineLevel : public Screen {
public:
    void next_view();
    void parical_Stop();
    void complate_partical(fq::Vec2 praisePoint);
    void Sound_Rendom();
    void sound_True() { praiseGate = false; }

    void onBackKey() override;
    void onTouchesBegan(const fq::Touches& touches) override;

protected:
    explicit RoutineLevel(const RoutineLevelLook& levelLook) : look(levelLook) {}

    /// Build steps 1 to 4: "rectads", the layout scale, the settings panel, the overlay.
    bool buildFrame();
    /// Adds the rows in order; frame rows (hint hand, buttons) are built by the frame.
    template <class Level>
    void addLayout(Level* level, std::span<const LayoutRow<Level>> rows) {
        for (const LayoutRow<Level>& row : rows) {
            fq::Sprite* sprite = addRow(row.kind, row.file, row.x, row.y, row.k, row.z);
            if (row.slot) level->*row.slot = sprite;
        }
    }
    /// The completion burst, stopped, at z 1000 (build step 6).
    void addCompletionBurst();
    void addBoyFace(fq::Sprite* boy, const BoyFace& face);
    /// Runs the boy's blink on `eye` for ever: show, three frames, hide, wait 2 s.
    static void blinkForever(fq::Sprite* eye, const char* const (&frames)[3]);

    /// The room's own touch tests (called when `isExitShow` is false); the reload and
    /// next buttons are tested after it.
    virtual void touchRoom(fq::Vec2 point) = 0;
    /// Calls the class's own gate-clearing method.
    virtual void reopenTouchGate() = 0;
    /// A new scene of the same level, for the reload button.
    virtual fq::Scene* restartScene() = 0;

    /// Closes the gate and schedules the class's callback to open it after `delay`.
    void closeTouchGate(float delay);
    /// Stops the hint hand and hides it until the next hint.
    void hideHint();
    /// Shows the hand at a design point, blinking once a second.
    void blinkHint(fq::Vec2 designPoint);
    /// Shows the hand moving from one design point to another and jumping back, for ever.
    void moveHint(fq::Vec2 from, fq::Vec2 to);
    /// Restarts the completion burst, stores the level's progress, shows the next button.
    void complete();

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
    fq::Sprite* addRow(RowKind kind, const char* file, float x, float y, float k, int z);
    void testButtons(fq::Vec2 point);
};

}  // namespace felquist
