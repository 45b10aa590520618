// What an action does, as data: a plan is the action's tree of steps laid out in
// one array, parents before their children. The action classes only build plans;
// the action manager copies a started action's plan next to its running state and
// steps it (ActionManager.h), so every kind of action is stepped in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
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

/// A plan's steps. Most actions are one step (and RepeatForever of one is too):
/// that step is held in place, so such an action is one heap block; longer plans
/// keep all their steps in one array.
class PlanSteps {
public:
    PlanSteps() = default;
    explicit PlanSteps(const PlanStep& step) : one_(step), size_(1) {}
    PlanSteps(const PlanSteps&) = default;
    PlanSteps& operator=(const PlanSteps&) = default;
    PlanSteps(PlanSteps&& other) noexcept
        : one_(other.one_), many_(std::move(other.many_)), size_(std::exchange(other.size_, 0)) {}
    PlanSteps& operator=(PlanSteps&& other) noexcept {
        one_ = other.one_;
        many_ = std::move(other.many_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }
    ~PlanSteps() = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    PlanStep& operator[](std::size_t i) { return data()[i]; }
    const PlanStep& operator[](std::size_t i) const { return data()[i]; }
    PlanStep& front() { return data()[0]; }
    const PlanStep& front() const { return data()[0]; }
    const PlanStep* begin() const { return data(); }
    const PlanStep* end() const { return data() + size_; }

    /// Adds copies of [first, last) at the end.
    void append(const PlanStep* first, const PlanStep* last) {
        const auto count = static_cast<std::size_t>(last - first);
        if (size_ + count <= 1) {
            if (count == 1) one_ = *first;
        } else {
            if (size_ == 1) many_.assign(1, one_);
            many_.insert(many_.end(), first, last);
        }
        size_ += count;
    }

private:
    PlanStep* data() { return size_ <= 1 ? &one_ : many_.data(); }
    const PlanStep* data() const { return size_ <= 1 ? &one_ : many_.data(); }

    PlanStep one_;
    std::vector<PlanStep> many_;  ///< Every step, once there are two or more.
    std::size_t size_ = 0;
};

struct Plan {
    /// Empty for an action that does nothing for ever (RepeatForever of nothing).
    PlanSteps steps;
    /// Restart the whole plan each time it ends, from the target's current values.
    bool forever = false;

    /// Whether a step refers to an action (a call or frames), which must then outlive the plan.
    bool refersToActions() const {
        for (const PlanStep& step : steps) {
            if (step.source) return true;
        }
        return false;
    }

    /// A plan of one step.
    static Plan leaf(const PlanStep& step) { return Plan{PlanSteps(step), false}; }
    /// Step `self` over `children`: its step, then each child's plan in order. The
    /// children of a Sequence learn where they start in it.
    static Plan composite(const PlanStep& self, const std::vector<const Plan*>& children) {
        Plan plan = leaf(self);
        float start = 0.0f;
        for (const Plan* child : children) {
            const std::size_t first = plan.steps.size();
            plan.steps.append(child->steps.begin(), child->steps.end());
            if (self.kind == StepKind::Sequence) plan.steps[first].start = start;
            start += child->steps[0].duration;
        }
        plan.steps[0].span = static_cast<std::uint32_t>(plan.steps.size());
        return plan;
    }
};

}  // namespace fq
