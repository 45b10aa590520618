// What an action does, as data: a plan is the action's tree of steps laid out in
// one array, parents before their children. The action classes only build plans;
// the action manager copies a started action's plan next to its running state and
// steps it (ActionManager.h), so every kind of action is stepped in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fq {

class Action;

enum class StepKind : std::uint8_t {
    // Tweens: one property moves linearly from the value it had when the step started.
    MoveTo,
    MoveBy,
    ScaleTo,
    RotateTo,
    RotateBy,
    FadeTo,
    Delay,
    // Instant steps: take effect once, in the step that reaches them.
    Show,
    Hide,
    Call,
    // Other leaves.
    Blink,
    Animate,
    Progress,
    // Steps made of the steps that follow them.
    Sequence,
    Spawn,
    Repeat,
    EaseBackOut,
};

/// Tweens share the start-and-apply arithmetic (and the hot path of a frame).
constexpr bool isTween(StepKind kind) {
    return kind <= StepKind::Delay;
}

/// One step of a plan; its children follow it, each child's subtree in one piece.
struct PlanStep {
    /// The action behind a Call (its CallFunc) or an Animate (its frames); kept
    /// alive by the action that was started.
    const Action* source = nullptr;
    /// Where the step starts inside the Sequence around it: the float sum of the
    /// durations before it.
    float start = 0.0f;
    float duration = 0.0f;
    /// MoveTo: the end point; MoveBy: the offset; ScaleTo: the end scales; RotateTo,
    /// RotateBy: the angle (x); Progress: from (x) and to (y).
    float x = 0.0f;
    float y = 0.0f;
    /// FadeTo: the end opacity; Blink: the blinks; Repeat: the runs; Progress: 1 when
    /// it starts from `x`, 0 when from the bar's current percentage.
    std::int32_t value = 0;
    /// Steps in this step's subtree, itself included.
    std::uint32_t span = 1;
    StepKind kind = StepKind::Delay;
};

struct Plan {
    /// Empty for an action that does nothing for ever (RepeatForever of nothing).
    std::vector<PlanStep> steps;
    /// Restart the whole plan each time it ends, from the target's current values.
    bool forever = false;

    /// A plan of one step.
    static Plan leaf(const PlanStep& step) { return Plan{{step}, false}; }
    /// Step `self` over `children`: its step, then each child's plan in order. The
    /// children of a Sequence learn where they start in it.
    static Plan composite(const PlanStep& self, const std::vector<const Plan*>& children) {
        Plan plan = leaf(self);
        float start = 0.0f;
        for (const Plan* child : children) {
            const std::size_t first = plan.steps.size();
            plan.steps.insert(plan.steps.end(), child->steps.begin(), child->steps.end());
            if (self.kind == StepKind::Sequence) plan.steps[first].start = start;
            start += child->steps[0].duration;
        }
        plan.steps[0].span = static_cast<std::uint32_t>(plan.steps.size());
        return plan;
    }
};

}  // namespace fq
