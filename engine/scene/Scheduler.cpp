#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/action/Action.h"

namespace fq {

void Scheduler::schedule(Node* target, TimerCallback fn, float interval, float delay, bool once,
                         const std::string& key) {
    if (!target || !fn) return;
    unschedule(target, key);
    timers_.push_back({target, key, std::move(fn), std::max(0.0f, interval), std::max(0.0f, delay), 0.0,
                       ++sequence_, frame_, once, false});
    target->adjustTimerCount(1);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (target->timerCount() == 0) return;
    for (Timer& t : timers_) {
        if (!t.removed && t.target == target && t.key == key) {
            t.removed = true;
            dirty_ = true;
            target->adjustTimerCount(-1);
        }
    }
    if (depth_ == 0) compact();
}

void Scheduler::unscheduleAllTimers(Node* target) {
    if (target->timerCount() == 0) return;
    for (Timer& t : timers_) {
        if (!t.removed && t.target == target) {
            t.removed = true;
            dirty_ = true;
            target->adjustTimerCount(-1);
        }
    }
    if (depth_ == 0) compact();
}

void Scheduler::unscheduleAll(Node* target) {
    unscheduleAllTimers(target);
    unscheduleUpdate(target);
}

void Scheduler::scheduleUpdate(Node* target) {
    for (const Update& u : updates_) {
        if (!u.removed && u.target == target) return;
    }
    updates_.push_back({target, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (Update& u : updates_) {
        if (!u.removed && u.target == target) {
            u.removed = true;
            dirty_ = true;
        }
    }
    if (depth_ == 0) compact();
}

void Scheduler::runUpdates(float dt) {
    ++depth_;
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (updates_[i].removed) continue;
        Node* target = updates_[i].target;
        if (!target->isRunning()) continue;
        RefGuard guard(target);
        target->update(dt);
    }
    --depth_;
    if (depth_ == 0) compact();
}

void Scheduler::runTimers(float dt, unsigned long long frame) {
    ++depth_;
    const std::size_t count = timers_.size();
    due_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& t = timers_[i];
        if (t.removed || !t.target->isRunning() || t.frameScheduled == frame) continue;
        t.elapsed += dt;
        const double threshold = t.once ? t.delay : t.interval;
        if (t.elapsed + kTimeEpsilon >= threshold) due_.push_back({t.elapsed - threshold, t.sequence, i});
    }
    // Whoever came due earliest in this frame fires first. Timers that share an
    // interval come due together and are usually in order already.
    const auto earlier = [](const Due& a, const Due& b) {
        return a.overdue > b.overdue || (a.overdue == b.overdue && a.sequence < b.sequence);
    };
    if (!std::is_sorted(due_.begin(), due_.end(), earlier)) std::sort(due_.begin(), due_.end(), earlier);
    for (const Due& d : due_) {
        Timer& t = timers_[d.index];
        // An earlier callback may have removed this timer or its node, or replaced the scene.
        if (t.removed || !t.target->isRunning()) continue;
        Node* target = t.target;
        RefGuard guard(target);
        TimerCallback fn = t.fn;
        const float elapsed = static_cast<float>(t.elapsed);
        if (t.once) {
            t.removed = true;
            dirty_ = true;
            target->adjustTimerCount(-1);
        } else {
            t.elapsed = t.interval > 0.0f ? std::max(0.0, t.elapsed - t.interval) : 0.0;
            if (t.elapsed >= t.interval) t.elapsed = 0.0;  // at most once a frame, no backlog
        }
        fn(elapsed);
    }
    --depth_;
    if (depth_ == 0) compact();
}

void Scheduler::compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.removed; });
    std::erase_if(updates_, [](const Update& u) { return u.removed; });
}

void Scheduler::clear() {
    for (Timer& t : timers_) {
        if (!t.removed) t.target->adjustTimerCount(-1);
    }
    timers_.clear();
    updates_.clear();
    dirty_ = false;
    // The director counts frames from 1 again: a stale frame number would make the first
    // timers scheduled after a reset skip a frame they should count.
    frame_ = 0;
}

}  // namespace fq
