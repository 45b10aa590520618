// Instant actions: show, hide and calling a function.
#pragma once

#include <functional>

#include "engine/action/Action.h"

namespace fq {

class Show : public ActionInstant {
public:
    static std::shared_ptr<Show> create() { return makeAction<Show>(); }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static std::shared_ptr<Hide> create() { return makeAction<Hide>(); }

protected:
    void execute() override;
};

/// Calls `fn` once; the target is kept alive during the call.
class CallFunc : public ActionInstant {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn) {
        return makeAction<CallFunc>(std::move(fn));
    }

protected:
    void execute() override;

protected:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

}  // namespace fq
