// The action base classes.
//
// An action describes a timed change to one node: `node->runAction(a)` starts it
// and the action manager steps it once per frame (ActionManager.h). An action
// object holds only what it does, as a plan (Plan.h), built when it is made; its
// running state lives in the manager, so one action may run on several nodes.
//
// Its first step counts zero elapsed time; an interval action of duration d is
// done d seconds after its first step, and one of duration 0 is done in its first
// step. Interval actions read their start values when they start, so a restarted
// action (Repeat, RepeatForever) continues from where the target stands. An action
// that ends or is stopped leaves the target as it stands (Blink restores
// visibility).
#pragma once

#include <memory>
#include <utility>

#include "engine/action/Plan.h"
#include "engine/base/Types.h"

namespace fq {

class Action;
using ActionPtr = std::shared_ptr<Action>;

class Action {
public:
    virtual ~Action() = default;

    /// What the action does, step by step.
    const Plan& plan() const { return plan_; }
    /// A number the caller may label the action with; the engine never reads it.
    void setTag(int tag) { tag_ = tag; }
    /// The tag set with setTag (default -1).
    int getTag() const { return tag_; }

protected:
    explicit Action(Plan plan) : plan_(std::move(plan)) {}
    Plan plan_;
    int tag_ = -1;
};

/// An action with a known duration (instant actions have duration 0).
class FiniteTimeAction : public Action {
public:
    /// Seconds from the first step to the end.
    float getDuration() const { return plan_.steps.front().duration; }

protected:
    /// `plan` has a root step; a negative duration counts as 0.
    explicit FiniteTimeAction(Plan plan) : Action(std::move(plan)) {
        float& duration = plan_.steps.front().duration;
        if (duration < 0.0f) duration = 0.0f;
    }
};
using FiniteActionPtr = std::shared_ptr<FiniteTimeAction>;

/// An action that runs over a duration.
class ActionInterval : public FiniteTimeAction {
protected:
    using FiniteTimeAction::FiniteTimeAction;
};
using IntervalPtr = std::shared_ptr<ActionInterval>;

/// An action that takes effect at once, in its first step.
class ActionInstant : public FiniteTimeAction {
protected:
    explicit ActionInstant(StepKind kind) : FiniteTimeAction(Plan::leaf({.kind = kind})) {}
};

/// Builds an action and its reference count in one block. T's constructor may be
/// protected.
template <class T, class... A>
std::shared_ptr<T> makeAction(A&&... args) {
    struct Made final : T {
        explicit Made(A&&... a) : T(std::forward<A>(a)...) {}
    };
    return std::make_shared<Made>(std::forward<A>(args)...);
}

}  // namespace fq
