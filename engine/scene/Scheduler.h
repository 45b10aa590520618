// One-shot and repeating timers and per-frame updates, each owned by a node.
// Time counts only while the owner is in the running scene, and not in the frame
// a timer is scheduled in. Timers that come due in one frame fire in the order
// they came due (ties: the order they were scheduled). Scheduling a key that is
// already pending on the same node replaces that timer.
//
// Cost: a frame touches only the timers that come due. Counting timers sit in a
// heap by the scheduler-clock time they come due; a node leaving the stage turns
// its timers into paused ones that keep their elapsed time, and entering again
// re-arms them (Node::onEnter / onExit tell the scheduler). Each node's timers
// are linked in a ring through their slots, entered from the node itself
// (Node::timerList), so unscheduling them costs what the node has, with no lookup.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"

namespace fq {

class Scheduler {
public:
    /// The director owns the one scheduler; nodes reach it through their schedule calls.
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Adds timer `key` of `target`, replacing a pending one of that key: `once`, `fn(elapsed)` runs
    /// after `delay`; else every `interval` (0: every frame). Negative times count as 0; a null
    /// target or empty `fn` is ignored. Time counts from the frame after the one it is made in.
    void schedule(Node* target, TimerCallback fn, float interval, float delay, bool once, const std::string& key);
    /// Cancels timer `key` of `target`; nothing if there is none.
    void unschedule(Node* target, const std::string& key);
    /// Cancels every timer of `target` (not its update).
    void unscheduleAllTimers(Node* target);
    /// Timers and the update of `target`.
    void unscheduleAll(Node* target);
    /// Calls `target->update(dt)` every frame while it runs; once per target, however often asked.
    void scheduleUpdate(Node* target);
    /// Stops the per-frame update of `target`; nothing if it had none.
    void unscheduleUpdate(Node* target);

    /// `target` entered / left the running scene: its timers count again / stop counting.
    void resumeTarget(Node* target);
    void pauseTarget(Node* target);

    /// Runs the per-frame updates of running nodes.
    void runUpdates(float dt);
    /// Advances timers by `dt` and fires those that came due, in the order they came due; `frame`
    /// is the frame now running (timers scheduled in it wait for the next).
    void runTimers(float dt, unsigned long long frame);
    /// The frame now running: timers scheduled during it start counting in the next one.
    void setFrame(unsigned long long frame) { frame_ = frame; }
    /// Forgets every timer and update and sets the clock and frame back to 0 (the director's reset).
    void clear();
    /// Timers scheduled and not yet fired (once) or cancelled, over all nodes.
    std::size_t timerCount() const { return timerCount_; }

private:
    enum class State : std::uint8_t { Free, Pending, Active, Paused };
    struct Timer {
        Node* target = nullptr;
        std::string key;
        TimerCallback fn;
        float interval = 0.0f;
        float delay = 0.0f;
        double base = 0.0;     ///< Active: the clock when its elapsed time was 0.
        double elapsed = 0.0;  ///< Pending, Paused: the time counted so far.
        unsigned long long sequence = 0;
        unsigned long long frameScheduled = 0;
        std::uint32_t arm = 0;   ///< Which heap item is this timer's live one.
        std::uint32_t prev = 0;  ///< Its neighbours in its target's ring.
        std::uint32_t next = 0;
        bool once = false;
        bool everyFrame = false;  ///< Listed in everyFrame_ rather than the heap.
        State state = State::Free;

        double threshold() const { return once ? delay : interval; }
    };
    struct HeapItem {
        double due;
        unsigned long long sequence;
        std::uint32_t slot;
        std::uint32_t arm;
    };
    struct Due {
        double overdue;
        unsigned long long sequence;
        std::uint32_t slot;
        float elapsed;
    };
    struct Update {
        Node* target;
        bool removed;
    };

    Timer* live(std::uint32_t slot, unsigned long long sequence);
    void arm(std::uint32_t slot);
    /// Frees a timer's slot (its owner's index is the caller's to update).
    void release(std::uint32_t slot);
    /// Puts a timer last in its target's ring / takes it out.
    void link(std::uint32_t slot);
    void unlink(std::uint32_t slot);
    void activatePending(unsigned long long frame);
    void collectDue();
    void rebuildHeapIfStale();
    void compactUpdates();

    std::vector<Timer> slots_;
    /// Per slot: the arm of its timer's live heap item while it counts, 0 otherwise.
    std::vector<std::uint32_t> armed_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::pair<std::uint32_t, unsigned long long>> pending_;  // slot, sequence
    std::vector<HeapItem> heap_;
    std::vector<std::pair<std::uint32_t, unsigned long long>> everyFrame_;  // slot, sequence
    std::vector<HeapItem> notYet_;
    std::vector<Due> due_;
    std::vector<std::unique_ptr<Update>> updates_;  // owned here; stable for updateOf_
    std::unordered_map<Node*, Update*> updateOf_;
    std::size_t removedUpdates_ = 0;
    std::size_t timerCount_ = 0;
    std::size_t activeCount_ = 0;
    double clock_ = 0.0;
    unsigned long long sequence_ = 0;
    unsigned long long frame_ = 0;
    int depth_ = 0;
};

}  // namespace fq
