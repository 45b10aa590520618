// Instant actions: show, hide and calling a function.
#pragma once

#include <functional>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace fq {

class Show : public ActionInstant {
public:
    /// Makes the target visible.
    static std::shared_ptr<Show> create() { return makeAction<Show>(); }

protected:
    Show() : ActionInstant(StepKind::Show) {}
};

class Hide : public ActionInstant {
public:
    /// Makes the target hidden.
    static std::shared_ptr<Hide> create() { return makeAction<Hide>(); }

protected:
    Hide() : ActionInstant(StepKind::Hide) {}
};

/// Calls `fn` once; the target is kept alive during the call.
class CallFunc : public ActionInstant {
public:
    /// Calls `fn` when reached; an empty `fn` does nothing.
    static std::shared_ptr<CallFunc> create(std::function<void()> fn) { return makeAction<CallFunc>(std::move(fn)); }
    /// Calls the function with `target` kept alive during the call.
    void call(Node* target) const;

protected:
    explicit CallFunc(std::function<void()> fn) : ActionInstant(StepKind::Call), fn_(std::move(fn)) {
        plan_.steps.front().source = this;
    }
    std::function<void()> fn_;
};

}  // namespace fq
