#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Types.h"

namespace fq {
namespace {

// Heap order: the earliest due first, ties by the order they were scheduled.
template <class Item>
bool dueLater(const Item& a, const Item& b) {
    return a.due > b.due || (a.due == b.due && a.sequence > b.sequence);
}

}  // namespace

Scheduler::Timer* Scheduler::live(std::uint32_t slot, unsigned long long sequence) {
    if (slot >= slots_.size()) return nullptr;
    Timer& t = slots_[slot];
    return t.state != State::Free && t.sequence == sequence ? &t : nullptr;
}

void Scheduler::arm(std::uint32_t slot) {
    Timer& t = slots_[slot];
    ++t.arm;
    // A repeating timer of interval 0 is due in every frame it counts: it sits
    // in a plain list instead of going through the heap each frame.
    if (!t.once && t.interval <= 0.0f) {
        if (!t.everyFrame) {
            t.everyFrame = true;
            everyFrame_.emplace_back(slot, t.sequence);
        }
        return;
    }
    heap_.push_back({t.base + t.threshold(), t.sequence, slot, t.arm});
    std::push_heap(heap_.begin(), heap_.end(), dueLater<HeapItem>);
    armed_[slot] = t.arm;
}

void Scheduler::release(std::uint32_t slot) {
    Timer& t = slots_[slot];
    if (t.state == State::Active) --activeCount_;
    t.state = State::Free;
    armed_[slot] = 0;
    Node* target = t.target;
    // The callback may own things whose destruction calls back in here: it goes last.
    TimerCallback fn = std::move(t.fn);
    t.fn = nullptr;
    --timerCount_;
    freeSlots_.push_back(slot);
    target->adjustTimerCount(-1);
}

void Scheduler::link(std::uint32_t slot) {
    Timer& t = slots_[slot];
    const std::uint32_t head = t.target->timerList();
    if (head == Node::kNoList) {
        t.prev = t.next = slot;
        t.target->setTimerList(slot);
        return;
    }
    const std::uint32_t tail = slots_[head].prev;
    t.prev = tail;
    t.next = head;
    slots_[tail].next = slot;
    slots_[head].prev = slot;
}

void Scheduler::unlink(std::uint32_t slot) {
    const Timer& t = slots_[slot];
    if (t.next == slot) {
        t.target->setTimerList(Node::kNoList);
        return;
    }
    slots_[t.prev].next = t.next;
    slots_[t.next].prev = t.prev;
    if (t.target->timerList() == slot) t.target->setTimerList(t.next);
}

void Scheduler::schedule(Node* target, TimerCallback fn, float interval, float delay, bool once,
                         const std::string& key) {
    if (!target || !fn) return;
    unschedule(target, key);
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        armed_.push_back(0);
    }
    Timer& t = slots_[slot];
    t.target = target;
    t.key = key;
    t.fn = std::move(fn);
    t.interval = std::max(0.0f, interval);
    t.delay = std::max(0.0f, delay);
    t.base = 0.0;
    t.elapsed = 0.0;
    t.sequence = ++sequence_;
    t.frameScheduled = frame_;
    t.once = once;
    t.everyFrame = false;
    t.state = State::Pending;
    pending_.emplace_back(slot, t.sequence);
    link(slot);
    ++timerCount_;
    target->adjustTimerCount(1);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (target->timerCount() == 0) return;
    const std::uint32_t head = target->timerList();
    std::uint32_t slot = head;
    do {
        if (slots_[slot].key == key) {
            unlink(slot);
            release(slot);
            break;
        }
        slot = slots_[slot].next;
    } while (slot != head);
    rebuildHeapIfStale();
}

void Scheduler::unscheduleAllTimers(Node* target) {
    if (target->timerCount() == 0) return;
    // Off its target first: a callback freed here may schedule or unschedule again.
    const std::uint32_t head = target->timerList();
    target->setTimerList(Node::kNoList);
    std::uint32_t slot = head;
    do {
        const std::uint32_t next = slots_[slot].next;
        release(slot);
        slot = next;
    } while (slot != head);
    rebuildHeapIfStale();
}

void Scheduler::unscheduleAll(Node* target) {
    unscheduleAllTimers(target);
    unscheduleUpdate(target);
}

void Scheduler::pauseTarget(Node* target) {
    if (target->timerCount() == 0) return;
    const std::uint32_t head = target->timerList();
    std::uint32_t slot = head;
    do {
        Timer& t = slots_[slot];
        if (t.state == State::Active) {
            t.elapsed = clock_ - t.base;
            t.state = State::Paused;
            armed_[slot] = 0;
            --activeCount_;
        }
        slot = t.next;
    } while (slot != head);
    rebuildHeapIfStale();
}

void Scheduler::resumeTarget(Node* target) {
    if (target->timerCount() == 0) return;
    const std::uint32_t head = target->timerList();
    std::uint32_t slot = head;
    do {
        Timer& t = slots_[slot];
        const std::uint32_t next = t.next;
        if (t.state == State::Paused) {
            t.base = clock_ - t.elapsed;
            t.state = State::Active;
            ++activeCount_;
            arm(slot);  // may grow everyFrame_ or heap_, never slots_
        }
        slot = next;
    } while (slot != head);
}

void Scheduler::scheduleUpdate(Node* target) {
    if (updateOf_.count(target)) return;
    updates_.push_back(std::make_unique<Update>(Update{target, false}));
    updateOf_.emplace(target, updates_.back().get());
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto it = updateOf_.find(target);
    if (it == updateOf_.end()) return;
    it->second->removed = true;
    updateOf_.erase(it);
    ++removedUpdates_;
    compactUpdates();
}

void Scheduler::runUpdates(float dt) {
    ++depth_;
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Update* u = updates_[i].get();
        if (u->removed) continue;
        Node* target = u->target;
        if (!target->isRunning()) continue;
        RefGuard guard(target);
        target->update(dt);
    }
    --depth_;
    compactUpdates();
}

void Scheduler::activatePending(unsigned long long frame) {
    // Timers scheduled in an earlier frame start counting now, from this frame's dt.
    std::size_t kept = 0;
    for (const auto& [slot, sequence] : pending_) {
        Timer* t = live(slot, sequence);
        if (!t || t->state != State::Pending) continue;
        if (t->frameScheduled >= frame) {
            pending_[kept++] = {slot, sequence};
            continue;
        }
        if (t->target->isRunning()) {
            t->base = clock_;
            t->state = State::Active;
            ++activeCount_;
            arm(slot);
        } else {
            t->elapsed = 0.0;
            t->state = State::Paused;
        }
    }
    pending_.resize(kept);
}

void Scheduler::collectDue() {
    // Items are keyed by the time they come due; the exact test is the one on the
    // elapsed time, so items a hair early are checked and put back.
    due_.clear();
    notYet_.clear();
    const double horizon = clock_ + 2.0 * kTimeEpsilon;
    while (!heap_.empty() && heap_.front().due <= horizon) {
        std::pop_heap(heap_.begin(), heap_.end(), dueLater<HeapItem>);
        const HeapItem item = heap_.back();
        heap_.pop_back();
        Timer* t = live(item.slot, item.sequence);
        if (!t || t->state != State::Active || t->arm != item.arm) continue;  // a stale item
        const double elapsed = clock_ - t->base;
        const double threshold = t->threshold();
        if (elapsed + kTimeEpsilon >= threshold) {
            due_.push_back({elapsed - threshold, t->sequence, item.slot, static_cast<float>(elapsed)});
        } else {
            notYet_.push_back(item);
        }
    }
    std::size_t kept = 0;
    for (const auto& [slot, sequence] : everyFrame_) {
        Timer* t = live(slot, sequence);
        if (!t) continue;  // unscheduled: drop it from the list
        everyFrame_[kept++] = {slot, sequence};
        if (t->state != State::Active) continue;
        const double elapsed = clock_ - t->base;
        due_.push_back({elapsed, t->sequence, slot, static_cast<float>(elapsed)});
    }
    everyFrame_.resize(kept);
    for (const HeapItem& item : notYet_) {
        heap_.push_back(item);
        std::push_heap(heap_.begin(), heap_.end(), dueLater<HeapItem>);
    }
}

void Scheduler::runTimers(float dt, unsigned long long frame) {
    ++depth_;
    activatePending(frame);
    clock_ += dt;
    collectDue();
    // Whoever came due earliest in this frame fires first.
    const auto earlier = [](const Due& a, const Due& b) {
        return a.overdue > b.overdue || (a.overdue == b.overdue && a.sequence < b.sequence);
    };
    if (!std::is_sorted(due_.begin(), due_.end(), earlier)) std::sort(due_.begin(), due_.end(), earlier);
    for (std::size_t k = 0; k < due_.size(); ++k) {
        const Due d = due_[k];
        // An earlier callback may have removed this timer or its node, or replaced the scene.
        Timer* t = live(d.slot, d.sequence);
        if (!t || t->state != State::Active) continue;
        Node* target = t->target;
        if (!target->isRunning()) {
            arm(d.slot);
            continue;
        }
        RefGuard guard(target);
        // The callback is moved out for the call (it may unschedule its own timer)
        // and back afterwards, so firing copies nothing.
        TimerCallback fn = std::move(t->fn);
        if (t->once) {
            unlink(d.slot);
            release(d.slot);
            fn(d.elapsed);
            continue;
        }
        // At most once a frame, no backlog.
        double rest = t->interval > 0.0f ? std::max(0.0, clock_ - t->base - t->interval) : 0.0;
        if (rest >= t->interval) rest = 0.0;
        t->base = clock_ - rest;
        arm(d.slot);
        fn(d.elapsed);
        if (Timer* again = live(d.slot, d.sequence); again && !again->fn) again->fn = std::move(fn);
    }
    --depth_;
    rebuildHeapIfStale();
}

void Scheduler::rebuildHeapIfStale() {
    // Outside a frame every counting timer has exactly one live item, so the rest
    // are stale; dropping them once they outnumber the live ones keeps removals
    // O(1) amortised. Only the heap and armed_ are read, not the timers: the
    // heap's size halves from one rebuild to the next, so a teardown of N timers
    // costs O(N) in all, in a small array rather than scattered reads of timers.
    if (depth_ > 0 || heap_.size() <= 2 * activeCount_ + 64) return;
    std::erase_if(heap_, [this](const HeapItem& item) { return armed_[item.slot] != item.arm; });
    std::make_heap(heap_.begin(), heap_.end(), dueLater<HeapItem>);
}

void Scheduler::compactUpdates() {
    if (depth_ > 0 || removedUpdates_ == 0 || removedUpdates_ * 2 < updates_.size()) return;
    std::erase_if(updates_, [](const std::unique_ptr<Update>& u) { return u->removed; });
    removedUpdates_ = 0;
}

void Scheduler::clear() {
    for (Timer& t : slots_) {
        if (t.state == State::Free) continue;
        t.target->adjustTimerCount(-1);
        t.target->setTimerList(Node::kNoList);
    }
    slots_.clear();
    armed_.clear();
    freeSlots_.clear();
    pending_.clear();
    everyFrame_.clear();
    heap_.clear();
    due_.clear();
    updates_.clear();
    updateOf_.clear();
    removedUpdates_ = 0;
    timerCount_ = 0;
    activeCount_ = 0;
    clock_ = 0.0;
    // The director counts frames from 1 again: a stale frame number would make the first
    // timers scheduled after a reset skip a frame they should count.
    frame_ = 0;
}

}  // namespace fq
