#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Instant.h"
#include "engine/scene/Node.h"

namespace fq {
namespace {

/// ActionInterval::isDone, and Sequence::isDone's wait for the last step.
bool flatDone(bool firstStep, double elapsed, float duration, bool sequence, unsigned current, unsigned count) {
    return !firstStep && (duration <= 0.0f || elapsed + kTimeEpsilon >= duration) && (!sequence || current >= count);
}

}  // namespace

// Most frames fall inside the running step of a timeline that goes on: the
// arithmetic of advanceFlat for that case alone, small enough to sit in the
// loop. Returns false, changing nothing, when the frame needs the whole path.
inline bool ActionManager::stepInsideRunningStep(Entry& e, float dt) {
    if (e.firstStep || e.duration <= 0.0f || (e.sequence && !e.currentStarted)) return false;
    const double elapsed = e.elapsed + dt;
    if (elapsed + kTimeEpsilon >= e.duration) return false;
    const float t = static_cast<float>(std::clamp(elapsed / e.duration, 0.0, 1.0));
    if (!e.sequence) {
        e.elapsed = elapsed;
        tweenApply(e.plan, e.run, e.target, t);
        return true;
    }
    const double now = static_cast<double>(t) * e.duration;
    if (now + kTimeEpsilon >= static_cast<double>(e.stepStart) + e.stepDuration) return false;
    e.elapsed = elapsed;
    const double local = (now - e.stepStart) / e.stepDuration;
    tweenApply(e.plan, e.run, e.target, static_cast<float>(std::clamp(local, 0.0, 1.0)));
    return true;
}

void ActionManager::add(Node* target, ActionPtr action) {
    if (!target || !action) return;
    Entry e{};
    e.target = target;
    e.live = true;
    e.firstStep = true;
    FlatPlan plan;
    if (flatStepping_ && action->plan(plan)) {
        e.steps = plan.steps;
        e.flat = true;
        e.count = plan.count;
        e.duration = plan.duration;
        e.sequence = plan.sequence;
        e.forever = plan.forever;
        // A tween reads its start values when it starts; a sequence's steps when reached.
        if (!e.sequence) {
            e.stepDuration = e.steps->duration;
            e.plan = e.steps->plan;
            tweenStart(e.plan, e.run, target);
        }
    } else {
        action->startWithTarget(target);
    }
    byTarget_[target].push_back(entries_.size());
    entries_.push_back(e);
    owners_.push_back(std::move(action));
    ++live_;
    target->adjustActionCount(1);
}

void ActionManager::retire(std::size_t index) {
    Entry& e = entries_[index];
    e.live = false;
    --live_;
    e.target->adjustActionCount(-1);
}

void ActionManager::dropAction(std::size_t index) {
    // A removal from inside a step may hit the action that is running (the
    // sequence around a CallFunc): it is freed once the step is over.
    if (depth_ > 0) {
        dropLater_.push_back(index);
    } else {
        owners_[index].reset();
    }
}

void ActionManager::remove(Node* target, Action* action) {
    if (!target || target->getNumberOfRunningActions() == 0) return;
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    std::vector<std::size_t>& list = it->second;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::size_t index = list[k];
        if (owners_[index].get() != action) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
        if (list.empty()) byTarget_.erase(it);
        const bool flat = entries_[index].flat;
        retire(index);
        if (!flat) action->stop();  // a flat action has nothing to undo
        dropAction(index);
        break;
    }
    compactIfWorthIt();
}

void ActionManager::removeAllFromTarget(Node* target) {
    if (target->getNumberOfRunningActions() == 0) return;
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    std::vector<std::size_t> stopped;
    stopped.swap(it->second);
    byTarget_.erase(it);
    std::vector<Action*> actions;
    for (std::size_t index : stopped) {
        if (!entries_[index].flat) actions.push_back(owners_[index].get());
        entries_[index].live = false;
        --live_;
    }
    target->adjustActionCount(-static_cast<int>(stopped.size()));
    for (Action* a : actions) a->stop();
    for (std::size_t index : stopped) dropAction(index);
    compactIfWorthIt();
}

void ActionManager::update(float dt) {
    ++depth_;
    const std::size_t count = entries_.size();
    constexpr std::size_t kPrefetchAhead = 16;  // targets lie scattered in memory
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) __builtin_prefetch(entries_[i + kPrefetchAhead].target, 1);
        // Entries may be added while an action steps: read through the index.
        Entry& e = entries_[i];
        if (!e.live) continue;
        Node* target = e.target;
        if (!target->isRunning()) continue;
        // No retain here: only a CallFunc calls out of the engine, and it keeps
        // its node alive itself. A target that dies in its step retires the
        // entry first, so it is not touched afterwards.
        bool done;
        Action* action = nullptr;
        if (e.flat) {
            if (stepInsideRunningStep(e, dt)) continue;
            done = stepFlat(i, dt);
        } else {
            action = owners_[i].get();
            action->step(dt);
            done = entries_[i].live && action->isDone();
        }
        if (done) {
            auto it = byTarget_.find(target);
            std::erase(it->second, i);
            if (it->second.empty()) byTarget_.erase(it);
            retire(i);
            if (action) action->stop();
            dropLater_.push_back(i);
        }
    }
    --depth_;
    if (depth_ == 0) {
        for (std::size_t index : dropLater_) owners_[index].reset();
        dropLater_.clear();
    }
    compactIfWorthIt();
}

bool ActionManager::stepFlat(std::size_t index, float dt) {
    advanceFlat(index, dt);
    Entry& e = entries_[index];
    if (!e.live) return false;  // stopped by a call in its step
    const bool done = flatDone(e.firstStep, e.elapsed, e.duration, e.sequence, e.current, e.count);
    if (!e.forever || !done) return done;
    // RepeatForever: start the next cycle from the target's current values and
    // carry the time that ran past the end into it.
    const double overshoot = std::max(0.0, e.elapsed - static_cast<double>(e.duration));
    e.elapsed = 0.0;
    e.firstStep = true;
    e.current = 0;
    e.currentStarted = false;
    if (!e.sequence) tweenStart(e.plan, e.run, e.target);
    advanceFlat(index, 0.0f);
    if (entries_[index].live && overshoot > kTimeEpsilon) advanceFlat(index, static_cast<float>(overshoot));
    return false;
}

void ActionManager::advanceFlat(std::size_t index, float dt) {
    Entry& e = entries_[index];
    if (e.firstStep) {
        e.firstStep = false;
        e.elapsed = 0.0;
    } else {
        e.elapsed += dt;
    }
    float t = 1.0f;
    if (e.duration > 0.0f) {
        const double fraction = (e.elapsed + kTimeEpsilon) >= e.duration ? 1.0 : e.elapsed / e.duration;
        t = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    }
    if (!e.sequence) {
        tweenApply(e.plan, e.run, e.target, t);
        return;
    }
    runFlatSequence(index, static_cast<double>(t) * e.duration);
}

void ActionManager::runFlatSequence(std::size_t index, double now) {
    for (;;) {
        // Re-read after every step: a call may add entries and move the array.
        Entry& e = entries_[index];
        if (!e.live || e.current >= e.count) return;
        if (!e.currentStarted) {
            const FlatStep& next = e.steps[e.current];
            e.stepStart = next.start;
            e.stepDuration = next.duration;
            e.plan = next.plan;
            tweenStart(e.plan, e.run, e.target);
            e.currentStarted = true;
        }
        if (now + kTimeEpsilon < static_cast<double>(e.stepStart) + e.stepDuration) {
            const double local = (now - e.stepStart) / e.stepDuration;
            tweenApply(e.plan, e.run, e.target, static_cast<float>(std::clamp(local, 0.0, 1.0)));
            return;
        }
        if (e.plan.kind == TweenKind::Call) {
            e.steps[e.current].call->call(e.target);  // `e` is stale afterwards
            if (!entries_[index].live) return;                    // the call stopped this action
        } else {
            tweenApply(e.plan, e.run, e.target, 1.0f);
        }
        Entry& after = entries_[index];
        ++after.current;
        after.currentStarted = false;
        // A call that replaced the scene or took the node off the stage: the rest
        // waits, like every other action of a node that is not running.
        if (!after.target->isRunning()) return;
    }
}

void ActionManager::compactIfWorthIt() {
    if (depth_ > 0) return;
    const std::size_t removed = entries_.size() - live_;
    if (removed == 0 || removed * 2 < entries_.size()) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].live) continue;
        if (kept != i) {
            for (std::size_t& index : byTarget_[entries_[i].target]) {
                if (index == i) index = kept;
            }
            entries_[kept] = entries_[i];
            owners_[kept] = std::move(owners_[i]);
        }
        ++kept;
    }
    entries_.resize(kept);
    owners_.resize(kept);
}

void ActionManager::clear() {
    std::vector<Entry> old;
    old.swap(entries_);
    std::vector<ActionPtr> oldOwners;
    oldOwners.swap(owners_);
    byTarget_.clear();
    dropLater_.clear();
    live_ = 0;
    for (Entry& e : old) {
        if (e.live) e.target->adjustActionCount(-1);
    }
}

}  // namespace fq
