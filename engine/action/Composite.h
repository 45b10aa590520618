// Actions made of actions: one after another, all at once, and repeated.
#pragma once

#include <vector>

#include "engine/action/Action.h"

namespace fq {

/// Runs its actions one after the other. An instant action takes effect in the
/// step in which the sequence reaches it.
class Sequence : public ActionInterval {
public:
    static std::shared_ptr<Sequence> create(std::vector<FiniteActionPtr> actions);
    template <class... A>
    static std::shared_ptr<Sequence> create(A... actions) {
        return create(std::vector<FiniteActionPtr>{std::move(actions)...});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    /// Not before every action has run, even when its target left the stage mid-step.
    bool isDone() const override;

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
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

/// Runs its actions together; lasts as long as the longest, the others finish early and hold.
class Spawn : public ActionInterval {
public:
    static std::shared_ptr<Spawn> create(std::vector<FiniteActionPtr> actions);
    template <class... A>
    static std::shared_ptr<Spawn> create(A... actions) {
        return create(std::vector<FiniteActionPtr>{std::move(actions)...});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    explicit Spawn(std::vector<FiniteActionPtr> actions, float duration);
    std::vector<FiniteActionPtr> actions_;
    std::vector<bool> finished_;
};

/// Runs an action n times, each time restarted from the target's current values.
class Repeat : public ActionInterval {
public:
    static std::shared_ptr<Repeat> create(FiniteActionPtr action, unsigned times) {
        return makeAction<Repeat>(std::move(action), times);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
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
    static std::shared_ptr<RepeatForever> create(FiniteActionPtr action) {
        return makeAction<RepeatForever>(std::move(action));
    }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

protected:
    explicit RepeatForever(FiniteActionPtr action)
        : inner_(std::move(action)), interval_(dynamic_cast<ActionInterval*>(inner_.get())) {}
    FiniteActionPtr inner_;
    ActionInterval* interval_;  ///< inner_ as an interval action (null for an instant one), looked up once
};

}  // namespace fq
