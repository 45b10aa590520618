// Instant actions: show, hide and calling a function.
#pragma once

#include <functional>

#include "engine/action/Action.h"
#include "engine/action/Tween.h"

namespace fq {

class Show : public ActionInstant {
public:
    /// Makes the target visible.
    static std::shared_ptr<Show> create() { return makeAction<Show>(); }
    /// Show, Hide and CallFunc are each one flat step.
    const TweenPlan* tweenPlan() const override { return &plan_; }

protected:
    void execute() override;

private:
    static constexpr TweenPlan plan_{TweenKind::Show};
};

class Hide : public ActionInstant {
public:
    /// Makes the target hidden.
    static std::shared_ptr<Hide> create() { return makeAction<Hide>(); }
    const TweenPlan* tweenPlan() const override { return &plan_; }

protected:
    void execute() override;

private:
    static constexpr TweenPlan plan_{TweenKind::Hide};
};

/// Calls `fn` once; the target is kept alive during the call.
class CallFunc : public ActionInstant {
public:
    /// Calls `fn` when reached; an empty `fn` does nothing.
    static std::shared_ptr<CallFunc> create(std::function<void()> fn) {
        return makeAction<CallFunc>(std::move(fn));
    }
    const TweenPlan* tweenPlan() const override { return &plan_; }
    /// Calls the function with `target` kept alive during the call.
    void call(Node* target) const;

protected:
    void execute() override;

protected:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;

private:
    static constexpr TweenPlan plan_{TweenKind::Call};
};

}  // namespace fq
