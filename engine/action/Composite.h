// Actions made of actions: one after another, all at once, and repeated.
#pragma once

#include <vector>

#include "engine/action/Action.h"
#include "engine/action/Tween.h"

namespace fq {

/// Runs its actions one after the other. An instant action takes effect in the
/// step in which the sequence reaches it.
class Sequence : public ActionInterval {
public:
    /// A sequence of `actions` (null ones dropped), lasting the sum of their durations.
    static std::shared_ptr<Sequence> create(std::vector<FiniteActionPtr> actions);
    template <class... A>
    static std::shared_ptr<Sequence> create(A... actions) {
        return create(std::vector<FiniteActionPtr>{std::move(actions)...});
    }
    /// Starts from the first action; each is started when the sequence reaches it.
    void startWithTarget(Node* target) override;
    /// Finishes every action whose end t has passed, then updates the one t lies in; stops early when
    /// an action took the target off the stage (the rest waits for it to run again).
    void update(float t) override;
    /// Stops the action in progress where it stands.
    void stop() override;
    /// Not before every action has run, even when its target left the stage mid-step.
    bool isDone() const override;
    /// Flat when every action is a tween or an instant action.
    bool plan(FlatPlan& plan) const override;

protected:
    explicit Sequence(std::vector<FiniteActionPtr> actions, float duration);
    /// One entry per action, in one array so a step reads one place.
    struct Step {
        FiniteTimeAction* action;
        double start;  ///< Seconds into the sequence (the float sum of the durations before).
        double end;    ///< start + duration.
        float duration;
    };
    std::vector<FiniteActionPtr> actions_;  // owns what steps_ points at
    std::vector<Step> steps_;
    std::vector<FlatStep> flat_;  ///< The same steps for the action manager, when all are flat.
    bool isFlat_ = false;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

/// Runs its actions together; lasts as long as the longest, the others finish early and hold.
class Spawn : public ActionInterval {
public:
    /// All of `actions` (null ones dropped) at once, lasting the longest duration.
    static std::shared_ptr<Spawn> create(std::vector<FiniteActionPtr> actions);
    template <class... A>
    static std::shared_ptr<Spawn> create(A... actions) {
        return create(std::vector<FiniteActionPtr>{std::move(actions)...});
    }
    /// Starts every action on `target`.
    void startWithTarget(Node* target) override;
    /// Updates each unfinished action at its own fraction; one whose duration has passed is finished.
    void update(float t) override;
    /// Stops the unfinished actions where they stand.
    void stop() override;

protected:
    explicit Spawn(std::vector<FiniteActionPtr> actions, float duration);
    std::vector<FiniteActionPtr> actions_;
    std::vector<bool> finished_;
};

/// Runs an action n times, each time restarted from the target's current values.
class Repeat : public ActionInterval {
public:
    /// `action` run `times` times, lasting times x its duration; a null action or 0 times does nothing.
    static std::shared_ptr<Repeat> create(FiniteActionPtr action, unsigned times) {
        return makeAction<Repeat>(std::move(action), times);
    }
    /// Starts the first run.
    void startWithTarget(Node* target) override;
    /// Finishes and restarts runs up to t, then updates the run in progress.
    void update(float t) override;
    /// Stops the run in progress where it stands.
    void stop() override;
    /// True once the time is up and the last run has finished.
    bool isDone() const override;

protected:
    Repeat(FiniteActionPtr action, unsigned times);
    FiniteActionPtr inner_;
    unsigned times_;
    unsigned completed_ = 0;
    bool running_ = false;
};

/// Runs an action for ever, restarting it from the target's current values each time.
class RepeatForever : public Action {
public:
    /// `action` for ever; a null action runs for ever doing nothing.
    static std::shared_ptr<RepeatForever> create(FiniteActionPtr action) {
        return makeAction<RepeatForever>(std::move(action));
    }
    /// Starts the first run.
    void startWithTarget(Node* target) override;
    /// Steps the run in progress; when it finishes, starts the next, carrying the time past its end.
    void step(float dt) override;
    /// Never done: it runs until stopped.
    bool isDone() const override { return false; }
    /// Stops the run in progress where it stands.
    void stop() override;
    /// Flat when the repeated action is, and not instant.
    bool plan(FlatPlan& plan) const override;

protected:
    explicit RepeatForever(FiniteActionPtr action)
        : inner_(std::move(action)), interval_(dynamic_cast<ActionInterval*>(inner_.get())) {}
    FiniteActionPtr inner_;
    ActionInterval* interval_;  ///< inner_ as an interval action (null for an instant one), looked up once
};

}  // namespace fq
