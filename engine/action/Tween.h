// The property changes most actions come down to, as small tagged structs: what
// a step changes and to what (`TweenPlan`, fixed when the action is made), and
// where it started (`TweenRun`, read from the target when the step starts).
//
// The tween action classes (MoveTo, ScaleTo, ...) and the action manager's flat
// stepping both go through `tweenStart` / `tweenApply`, so the two paths do the
// same arithmetic to the last bit. A `FlatPlan` describes an action tree that the
// manager may step on its own, without a virtual call per step: a tween, a
// sequence of tweens and instant actions, or either of those repeated for ever.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace fq {

class CallFunc;

enum class TweenKind : std::uint8_t { MoveTo, MoveBy, ScaleTo, RotateTo, RotateBy, FadeTo, Delay, Show, Hide, Call };

/// What one step does. x, y: the end position or the offset, the end scales, or
/// the angle (x); `opacity` the end opacity.
struct TweenPlan {
    TweenKind kind = TweenKind::Delay;
    int opacity = 0;
    float x = 0.0f;
    float y = 0.0f;
};

/// Start values of a running step: a and b the start position or scales, the
/// start angle (a) and the turn (b of RotateTo), or the start opacity (a, a whole
/// number, held exactly).
struct TweenRun {
    float a = 0.0f, b = 0.0f;
};

/// Reads the start values of `plan` from `target` into `run` (RotateTo also works out its turn).
inline void tweenStart(const TweenPlan& plan, TweenRun& run, const Node* target) {
    switch (plan.kind) {
        case TweenKind::MoveTo:
        case TweenKind::MoveBy: {
            const Vec2 start = target->getPosition();
            run.a = start.x;
            run.b = start.y;
            break;
        }
        case TweenKind::ScaleTo:
            run.a = target->getScaleX();
            run.b = target->getScaleY();
            break;
        case TweenKind::RotateTo: {
            // fmod keeps the sign, so the start lies in (-360, 360); the turn takes the shorter way.
            const float start = std::fmod(target->getRotation(), 360.0f);
            float diff = plan.x - start;
            if (diff > 180.0f) diff -= 360.0f;
            if (diff < -180.0f) diff += 360.0f;
            run.a = start;
            run.b = diff;
            break;
        }
        case TweenKind::RotateBy: run.a = target->getRotation(); break;
        case TweenKind::FadeTo: run.a = static_cast<float>(target->getOpacity()); break;
        default: break;
    }
}

/// Applies a tween at fraction t; instant steps take effect whatever t is, except
/// Call, which its runner calls (it may call out of the engine).
inline void tweenApply(const TweenPlan& plan, const TweenRun& run, Node* target, float t) {
    switch (plan.kind) {
        case TweenKind::MoveTo:
        case TweenKind::MoveBy: {
            // The change is worked out again each time rather than kept: it is
            // the same float arithmetic, and the running state stays small.
            const Vec2 start{run.a, run.b};
            const Vec2 delta = plan.kind == TweenKind::MoveBy ? Vec2{plan.x, plan.y} : Vec2{plan.x, plan.y} - start;
            target->setPosition(start + delta * t);
            break;
        }
        case TweenKind::ScaleTo: target->setScale(run.a + (plan.x - run.a) * t, run.b + (plan.y - run.b) * t); break;
        case TweenKind::RotateTo: target->setRotation(run.a + run.b * t); break;
        case TweenKind::RotateBy: target->setRotation(run.a + plan.x * t); break;
        case TweenKind::FadeTo: {
            // Opacity moves linearly, rounded to a whole value in 0..255.
            const int from = static_cast<int>(run.a);
            const float value = static_cast<float>(from) + static_cast<float>(plan.opacity - from) * t;
            const long rounded = std::lround(value);
            target->setOpacity(static_cast<int>(rounded < 0 ? 0 : (rounded > 255 ? 255 : rounded)));
            break;
        }
        case TweenKind::Show: target->setVisible(true); break;
        case TweenKind::Hide: target->setVisible(false); break;
        default: break;
    }
}

/// One step of a flat timeline: the float sum of the durations before it (a
/// sequence's own step boundaries), its duration and what it does.
struct FlatStep {
    float start = 0.0f;
    float duration = 0.0f;
    TweenPlan plan;
    const CallFunc* call = nullptr;  ///< For a Call step.
};

/// An action tree the action manager can step without calling into it.
struct FlatPlan {
    const FlatStep* steps = nullptr;  ///< Owned by the action, which outlives its entry.
    std::uint8_t count = 0;
    bool sequence = false;  ///< A Sequence of `count` steps, else one tween.
    bool forever = false;   ///< Inside a RepeatForever.
    float duration = 0.0f;  ///< Of the sequence or the tween (one cycle when repeated).
};

}  // namespace fq
