// One-shot and repeating timers and per-frame updates, each owned by a node.
// Time counts only while the owner is in the running scene, and not in the frame
// a timer is scheduled in. Timers that come due in one frame fire in the order
// they came due (ties: the order they were scheduled). Scheduling a key that is
// already pending on the same node replaces that timer.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace fq {

class Scheduler {
public:
    void schedule(Node* target, TimerCallback fn, float interval, float delay, bool once, const std::string& key);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAllTimers(Node* target);
    /// Timers and the update of `target`.
    void unscheduleAll(Node* target);
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);

    /// Runs the per-frame updates of running nodes.
    void runUpdates(float dt);
    /// Advances timers by `dt` and fires those that came due.
    void runTimers(float dt, unsigned long long frame);
    /// The frame now running: timers scheduled during it start counting in the next one.
    void setFrame(unsigned long long frame) { frame_ = frame; }
    void clear();
    std::size_t timerCount() const { return timers_.size(); }

private:
    struct Timer {
        Node* target;
        std::string key;
        TimerCallback fn;
        float interval;
        float delay;
        double elapsed;
        unsigned long long sequence;
        unsigned long long frameScheduled;
        bool once;
        bool removed;
    };
    struct Update {
        Node* target;
        bool removed;
    };
    struct Due {
        double overdue;
        unsigned long long sequence;
        std::size_t index;
    };
    void compact();

    std::vector<Timer> timers_;
    std::vector<Update> updates_;
    std::vector<Due> due_;
    unsigned long long sequence_ = 0;
    unsigned long long frame_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace fq
