#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Instant.h"
#include "engine/scene/Node.h"

namespace fq {

void ActionManager::add(Node* target, ActionPtr action) {
    if (!target || !action) return;
    Entry entry{target, action.get(), {}};
    FlatPlan plan;
    if (action->plan(plan)) {
        Flat& f = entry.flat;
        f.steps = plan.steps;
        f.count = plan.count;
        f.duration = plan.duration;
        f.sequence = plan.sequence;
        f.forever = plan.forever;
        f.used = true;
        // A tween reads its start values when it starts; a sequence's steps when reached.
        if (!f.sequence) tweenStart(f.steps->spec, f.run, target);
    } else {
        action->startWithTarget(target);
    }
    byTarget_[target].push_back(entries_.size());
    entries_.push_back(entry);
    owners_.push_back(std::move(action));
    ++live_;
    target->adjustActionCount(1);
}

void ActionManager::retire(std::size_t index) {
    Entry& e = entries_[index];
    e.action = nullptr;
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
        if (entries_[index].action != action) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
        if (list.empty()) byTarget_.erase(it);
        const bool flat = entries_[index].flat.used;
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
    actions.reserve(stopped.size());
    for (std::size_t index : stopped) {
        if (!entries_[index].flat.used) actions.push_back(entries_[index].action);
        entries_[index].action = nullptr;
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
    for (std::size_t i = 0; i < count; ++i) {
        // Entries may be added while an action steps: read through the index.
        Action* action = entries_[i].action;
        if (!action) continue;
        Node* target = entries_[i].target;
        if (!target->isRunning()) continue;
        // No retain here: only a CallFunc calls out of the engine, and it keeps
        // its node alive itself. A target that dies in its step retires the
        // entry first, so it is not touched afterwards.
        bool done;
        const bool flat = entries_[i].flat.used;
        if (flat) {
            done = stepFlat(i, dt);
        } else {
            action->step(dt);
            done = entries_[i].action && action->isDone();
        }
        if (done) {
            auto it = byTarget_.find(target);
            std::erase(it->second, i);
            if (it->second.empty()) byTarget_.erase(it);
            retire(i);
            if (!flat) action->stop();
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

bool ActionManager::flatDone(const Flat& f) {
    return !f.firstStep && (f.duration <= 0.0f || f.elapsed + kTimeEpsilon >= f.duration) &&
           (!f.sequence || f.current >= f.count);
}

bool ActionManager::stepFlat(std::size_t index, float dt) {
    advanceFlat(index, dt);
    Entry& e = entries_[index];
    if (!e.action) return false;  // stopped by a call in its step
    if (!e.flat.forever) return flatDone(e.flat);
    if (!flatDone(e.flat)) return false;
    // Start the next cycle from the target's current values and carry the time
    // that ran past the end into it.
    Flat& f = e.flat;
    const double overshoot = std::max(0.0, f.elapsed - static_cast<double>(f.duration));
    f.elapsed = 0.0;
    f.firstStep = true;
    f.current = 0;
    f.currentStarted = false;
    if (!f.sequence) tweenStart(f.steps->spec, f.run, e.target);
    advanceFlat(index, 0.0f);
    if (entries_[index].action && overshoot > kTimeEpsilon) advanceFlat(index, static_cast<float>(overshoot));
    return false;
}

void ActionManager::advanceFlat(std::size_t index, float dt) {
    Entry& e = entries_[index];
    Flat& f = e.flat;
    if (f.firstStep) {
        f.firstStep = false;
        f.elapsed = 0.0;
    } else {
        f.elapsed += dt;
    }
    float t = 1.0f;
    if (f.duration > 0.0f) {
        const double fraction = (f.elapsed + kTimeEpsilon) >= f.duration ? 1.0 : f.elapsed / f.duration;
        t = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    }
    if (f.sequence) {
        runFlatSequence(index, t);
    } else {
        tweenApply(f.steps->spec, f.run, e.target, t);
    }
}

void ActionManager::runFlatSequence(std::size_t index, float t) {
    const double now = static_cast<double>(t) * entries_[index].flat.duration;
    for (;;) {
        // Re-read after every step: a call may add entries and move the array.
        Entry& e = entries_[index];
        Flat& f = e.flat;
        if (!e.action || f.current >= f.count) return;
        const FlatStep& step = f.steps[f.current];
        if (!f.currentStarted) {
            tweenStart(step.spec, f.run, e.target);
            f.currentStarted = true;
        }
        if (now + kTimeEpsilon < static_cast<double>(step.start) + step.duration) {
            const double local = (now - step.start) / step.duration;
            tweenApply(step.spec, f.run, e.target, static_cast<float>(std::clamp(local, 0.0, 1.0)));
            return;
        }
        if (step.spec.kind == TweenKind::Call) {
            step.spec.call->call(e.target);
            if (!entries_[index].action) return;  // the call stopped this action
        } else {
            tweenApply(step.spec, f.run, e.target, 1.0f);
        }
        Entry& after = entries_[index];
        ++after.flat.current;
        after.flat.currentStarted = false;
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
        if (!entries_[i].action) continue;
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
        if (e.action) e.target->adjustActionCount(-1);
    }
}

}  // namespace fq
