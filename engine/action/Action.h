// The action base classes.
//
// An action is started on one target with `startWithTarget`, then stepped once
// per frame. Its first step counts zero elapsed time; an interval action of
// duration d is done d seconds after its first step, and one of duration 0 is
// done in its first step. Interval actions read their start values when they
// start, so a restarted action (Repeat, RepeatForever) continues from where the
// target stands. `stop()` is called when the action ends or is stopped; it leaves
// the target as it stands (Blink overrides it to restore visibility).
#pragma once

#include <memory>
#include <utility>

namespace fq {

class Node;
class Action;
struct FlatPlan;
struct TweenPlan;
using ActionPtr = std::shared_ptr<Action>;

class Action {
public:
    virtual ~Action() = default;

    /// Starts the action on `target` (not retained); interval actions read their start values here.
    virtual void startWithTarget(Node* target) { target_ = target; }
    /// Ends the action where it stands and forgets the target.
    virtual void stop() { target_ = nullptr; }
    /// One frame of `dt` seconds (the first step counts 0).
    virtual void step(float dt) = 0;
    /// True once the action has finished (RepeatForever never does).
    virtual bool isDone() const = 0;
    /// Applies the action at time fraction t in [0, 1] (eases may pass values outside).
    virtual void update(float t) {}
    /// Fills `plan` and returns true when the action manager may step this action
    /// itself (see Tween.h); the action is then never started or stepped.
    virtual bool plan(FlatPlan&) const { return false; }
    /// The step this action is, when it is a plain tween or instant action.
    virtual const TweenPlan* tweenPlan() const { return nullptr; }

    /// The node it runs on; null before start and after stop.
    Node* getTarget() const { return target_; }
    /// A number the game picks to tell actions apart; -1 when unset.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

/// An action with a known duration (instant actions have duration 0).
class FiniteTimeAction : public Action {
public:
    /// Seconds; negative durations are made 0.
    float getDuration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0.0f ? 0.0f : duration) {}
    float duration_;
};
using FiniteActionPtr = std::shared_ptr<FiniteTimeAction>;

/// An action that runs over a duration and maps elapsed time to a fraction.
class ActionInterval : public FiniteTimeAction {
public:
    /// Starts with 0 elapsed; the next step counts no time.
    void startWithTarget(Node* target) override;
    /// Adds `dt` (not on the first step) and updates at elapsed / duration, clamped to [0, 1];
    /// within kTimeEpsilon of the end, and for duration 0, at 1.
    void step(float dt) override;
    /// True after a step has reached the duration (within kTimeEpsilon).
    bool isDone() const override;
    /// Seconds counted since start; may pass the duration by the last step's overshoot.
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0.0;
    bool firstStep_ = true;
};
using IntervalPtr = std::shared_ptr<ActionInterval>;

/// An action that takes effect at once, in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    /// Arms the action again, so a restarted instant action takes effect once more.
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    /// Takes effect on the first step or update after start, whatever t, and never again until restarted.
    void step(float) override { update(1.0f); }
    void update(float t) override {
        if (!done_) {
            done_ = true;
            execute();
        }
    }
    /// True once it has taken effect.
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}
    virtual void execute() = 0;

private:
    bool done_ = false;
};

/// Builds an action and its reference count in one block, next to each other in
/// memory: a running action tree is stepped every frame, so it should be compact.
/// T's constructor may be protected.
template <class T, class... A>
std::shared_ptr<T> makeAction(A&&... args) {
    struct Made final : T {
        explicit Made(A&&... a) : T(std::forward<A>(a)...) {}
    };
    return std::make_shared<Made>(std::forward<A>(args)...);
}

/// Small slack so that frames of 1/60 s sum to whole durations despite rounding.
inline constexpr double kTimeEpsilon = 1e-5;

}  // namespace fq
