// Dragging tools and items with a finger, shared by every screen that has drags.
//
// A screen keeps one DragDrop. On touch-began it picks a tool (`pick`), naming the
// sprite that follows the finger, the panel piece hidden while it is held, an
// optional probe (an unseen hit box at an offset from the finger, standing for the
// tool's working end) and where the tool goes when it is let go. On touch-moved it
// calls `follow` and tests `probeMeets` against its targets, using
// opacity as a progress counter (`stepOpacity`). A successful step calls `finish`
// (the tool is no longer held; the screen moves it on as it likes); a release
// with the tool still held calls `release`, which puts the tool back and says so,
// so that the screen reopens its gate after its own delay.
//
// Points are in the screen's space; offsets and homes are design points, scaled by
// the layout scale given at `setLayoutScale`.
#pragma once

#include <optional>

#include "engine/base/Types.h"

namespace fq {
class Node;
class Sprite;
}  // namespace fq

namespace felquist {

/// Opacity as an enable flag: a tool that may not be used yet is kept at 254, one
/// that may be used at exactly 255.
inline constexpr int kDisabledOpacity = 254;
inline constexpr int kEnabledOpacity = 255;
bool isEnabled(const fq::Node* node);
void setEnabled(fq::Node* node, bool enabled);

/// Two bounding boxes meet when they overlap or touch.
bool meets(const fq::Node* a, const fq::Node* b);
bool meets(const fq::Node* a, const fq::Rect& box);
/// A tap on a control that may hide behind scale 0: its box must have a size, or a
/// shrunken control (a single point) would take the tap that lands on its centre.
bool hitsShown(const fq::Node* node, fq::Vec2 point);

/// Moves `node`'s opacity by `delta` when that stays within [0, 255]; returns the
/// new opacity.
int stepOpacity(fq::Node* node, int delta);

class DragDrop {
public:
    /// What picking one tool means.
    struct Tool {
        int id = 0;                           // the screen's own number for the tool (> 0)
        fq::Sprite* inHand = nullptr;         // follows the finger
        fq::Sprite* panelPiece = nullptr;     // hidden while held and shown again on release, or null
        fq::Vec2 handOffset{};                // design offset of `inHand` from the finger
        std::optional<fq::Vec2> probeOffset;  // design offset of the probe from the finger, or no probe
        std::optional<fq::Vec2> home;         // design point `inHand` returns to on release, or stays put
        float homeDuration = 0.0f;            // 0: at once; else a move of this long
    };

    void setLayoutScale(float sx, float sy) {
        layoutScaleX = sx;
        layoutScaleY = sy;
    }
    /// The unseen hit box that follows the finger for tools that have a probe.
    void setProbe(fq::Sprite* probe) { probeSprite = probe; }

    /// Takes `tool` in the hand (replacing any other).
    void pick(const Tool& tool);
    /// The held tool's id, 0 when nothing is held.
    int held() const { return heldTool.id; }
    bool holding(int id) const { return heldTool.id != 0 && heldTool.id == id; }
    const Tool& tool() const { return heldTool; }

    /// Moves the held tool (and the probe) with the finger; false when nothing is held.
    bool follow(fq::Vec2 touch);
    /// The probe's box meets `target`'s.
    bool probeMeets(const fq::Node* target) const;
    bool probeMeets(const fq::Rect& box) const;

    /// The step succeeded: the tool is no longer held and stays where it is.
    void finish();
    /// The finger left with the tool still held: the panel piece shows again and the
    /// tool goes home. Returns false (and does nothing) when nothing was held.
    bool release();

    /// Puts `sprite` at a design point far outside the screen.
    void park(fq::Sprite* sprite, fq::Vec2 designPoint) const;

private:
    fq::Vec2 scaled(fq::Vec2 design) const { return {design.x * layoutScaleX, design.y * layoutScaleY}; }

    Tool heldTool;
    fq::Sprite* probeSprite = nullptr;
    float layoutScaleX = 1.0f;
    float layoutScaleY = 1.0f;
};

}  // namespace felquist
