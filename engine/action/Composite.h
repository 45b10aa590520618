// Actions made of actions: one after another, all at once, and repeated.
//
// A composite's plan is its own step followed by copies of its actions' plans;
// it keeps alive those of its actions whose steps refer to them (calls and
// frames), and no others: a running action costs the blocks it needs.
#pragma once

#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace fq {

/// Runs its actions one after the other. An instant action takes effect in the
/// step in which the sequence reaches it; a call that takes the node off the stage
/// holds the rest until it is back. Done once every action has run.
class Sequence : public ActionInterval {
public:
    /// `actions` (null ones dropped) one after another, lasting the sum of their durations.
    static std::shared_ptr<Sequence> create(std::vector<FiniteActionPtr> actions);
    template <class... A>
    static std::shared_ptr<Sequence> create(A... actions) {
        return create(std::vector<FiniteActionPtr>{std::move(actions)...});
    }

protected:
    explicit Sequence(std::vector<FiniteActionPtr> actions);
    std::vector<FiniteActionPtr> referred_;
};

/// Runs its actions together; lasts as long as the longest, the others finish early and hold.
class Spawn : public ActionInterval {
public:
    /// `actions` (null ones dropped) all at once, lasting the longest of their durations.
    static std::shared_ptr<Spawn> create(std::vector<FiniteActionPtr> actions);
    template <class... A>
    static std::shared_ptr<Spawn> create(A... actions) {
        return create(std::vector<FiniteActionPtr>{std::move(actions)...});
    }

protected:
    explicit Spawn(std::vector<FiniteActionPtr> actions);
    std::vector<FiniteActionPtr> referred_;
};

/// Runs an action n times, each time restarted from the target's current values.
class Repeat : public ActionInterval {
public:
    /// `action` run `times` times, lasting times x its duration; a null action or 0 times does nothing.
    static std::shared_ptr<Repeat> create(FiniteActionPtr action, unsigned times) {
        return makeAction<Repeat>(std::move(action), times);
    }

protected:
    Repeat(FiniteActionPtr action, unsigned times);
    FiniteActionPtr referred_;  ///< The action, when its steps refer to it.
};

/// Runs an action for ever, restarting it from the target's current values each
/// time; the time that ran past the end of one run goes into the next.
class RepeatForever : public Action {
public:
    /// `action` for ever; a null action runs for ever doing nothing.
    static std::shared_ptr<RepeatForever> create(FiniteActionPtr action) {
        return makeAction<RepeatForever>(std::move(action));
    }

protected:
    explicit RepeatForever(FiniteActionPtr action);
    FiniteActionPtr referred_;  ///< The action, when its steps refer to it.
};

}  // namespace fq
