#include "engine/action/Composite.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Instant.h"
#include "engine/scene/Node.h"

namespace fq {
namespace {

float totalOf(const std::vector<FiniteActionPtr>& actions) {
    float sum = 0.0f;
    for (const auto& a : actions) sum += a->getDuration();
    return sum;
}

float longestOf(const std::vector<FiniteActionPtr>& actions) {
    float longest = 0.0f;
    for (const auto& a : actions) longest = std::max(longest, a->getDuration());
    return longest;
}

std::vector<FiniteActionPtr> withoutNulls(std::vector<FiniteActionPtr> actions) {
    std::erase(actions, nullptr);
    return actions;
}

}  // namespace

// --- Sequence -------------------------------------------------------------

std::shared_ptr<Sequence> Sequence::create(std::vector<FiniteActionPtr> actions) {
    actions = withoutNulls(std::move(actions));
    const float duration = totalOf(actions);
    return makeAction<Sequence>(std::move(actions), duration);
}

Sequence::Sequence(std::vector<FiniteActionPtr> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)) {
    float start = 0.0f;
    steps_.reserve(actions_.size());
    flat_.reserve(actions_.size());
    isFlat_ = actions_.size() <= UINT8_MAX;
    for (const auto& a : actions_) {
        const float d = a->getDuration();
        steps_.push_back({a.get(), static_cast<double>(start), static_cast<double>(start) + d, d});
        const TweenPlan* plan = a->tweenPlan();
        if (plan) {
            const bool isCall = plan->kind == TweenKind::Call;
            flat_.push_back({start, d, *plan, isCall ? static_cast<const CallFunc*>(a.get()) : nullptr});
        }
        isFlat_ = isFlat_ && plan;
        start += d;
    }
    if (!isFlat_) flat_.clear();
}

bool Sequence::plan(FlatPlan& plan) const {
    if (!isFlat_) return false;
    plan = {flat_.data(), static_cast<std::uint8_t>(flat_.size()), true, false, duration_};
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    while (target_ && current_ < steps_.size()) {
        const Step& step = steps_[current_];
        FiniteTimeAction* action = step.action;
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        if (now + kTimeEpsilon >= step.end) {
            action->update(1.0f);
            if (!target_) return;  // the action stopped this sequence (a CallFunc, say)
            action->stop();
            ++current_;
            currentStarted_ = false;
            // A CallFunc that replaced the scene or took the node off the stage: the rest
            // waits, like every other action of a node that is not running.
            if (!target_->isRunning()) return;
            continue;
        }
        const double local = (now - step.start) / step.duration;
        action->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
        break;
    }
}

bool Sequence::isDone() const { return ActionInterval::isDone() && current_ >= steps_.size(); }

void Sequence::stop() {
    if (currentStarted_ && current_ < steps_.size()) {
        currentStarted_ = false;
        steps_[current_].action->stop();
    }
    ActionInterval::stop();
}

// --- Spawn ----------------------------------------------------------------

std::shared_ptr<Spawn> Spawn::create(std::vector<FiniteActionPtr> actions) {
    actions = withoutNulls(std::move(actions));
    const float duration = longestOf(actions);
    return makeAction<Spawn>(std::move(actions), duration);
}

Spawn::Spawn(std::vector<FiniteActionPtr> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)), finished_(actions_.size(), false) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (const auto& a : actions_) a->startWithTarget(target);
}

void Spawn::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const float d = action->getDuration();
        if (now + kTimeEpsilon >= d) {
            finished_[i] = true;
            action->update(1.0f);
            action->stop();
        } else {
            action->update(static_cast<float>(std::clamp(now / d, 0.0, 1.0)));
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

// --- Repeat ---------------------------------------------------------------

Repeat::Repeat(FiniteActionPtr action, unsigned times)
    : ActionInterval(action ? action->getDuration() * static_cast<float>(times) : 0.0f),
      inner_(std::move(action)),
      times_(inner_ ? times : 0) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    running_ = times_ > 0;
    if (running_) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
    if (!running_) return;
    const double runs = static_cast<double>(t) * times_;
    while (target_ && completed_ < times_ && runs + kTimeEpsilon >= completed_ + 1.0) {
        inner_->update(1.0f);
        if (!target_) return;
        inner_->stop();
        ++completed_;
        if (completed_ < times_) {
            inner_->startWithTarget(target_);
        } else {
            running_ = false;
        }
        if (!target_->isRunning()) return;  // taken off the stage by the run that just ended
    }
    if (target_ && running_) inner_->update(static_cast<float>(std::clamp(runs - completed_, 0.0, 1.0)));
}

bool Repeat::isDone() const { return ActionInterval::isDone() && !running_; }

void Repeat::stop() {
    if (running_) {
        running_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

// --- RepeatForever --------------------------------------------------------

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    // Carry the time that ran past the end into the next cycle, which starts
    // from the target's current values.
    double overshoot = 0.0;
    if (interval_) overshoot = std::max(0.0, interval_->getElapsed() - interval_->getDuration());
    inner_->stop();
    inner_->startWithTarget(target_);
    inner_->step(0.0f);
    if (target_ && overshoot > kTimeEpsilon) inner_->step(static_cast<float>(overshoot));
}

bool RepeatForever::plan(FlatPlan& plan) const {
    if (!interval_ || !inner_->plan(plan)) return false;
    plan.forever = true;
    return true;
}

void RepeatForever::stop() {
    if (inner_ && target_) inner_->stop();
    Action::stop();
}

}  // namespace fq
