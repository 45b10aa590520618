// Owns every running action, stepping each once a frame while its target is in
// the running scene. Targets are not retained between frames: a node removes its
// actions when it is cleaned up or destroyed.
//
// Cost: a step touches only the live entries, with no reference counting; the
// actions of one target are found through a per-target index, so removing a
// node's actions costs what it has, not what the whole manager holds. Removed
// entries are dropped in one pass once they make up half of the list, which
// keeps a teardown of N nodes O(N). Actions step in the order they were started.
//
// Flat actions: an action that offers a `FlatPlan` (a tween, a sequence of tweens
// and instant actions, or either repeated for ever; see Tween.h) is stepped here
// from the plan, with its running state inside its entry: one contiguous array
// is read per frame instead of a tree of objects and virtual calls. The action
// object is then only its description and identity; it is never started. The
// flat steps mirror ActionInterval::step, Sequence::update and
// RepeatForever::step exactly, so both paths give the same results.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/Tween.h"

namespace fq {

class ActionManager {
public:
    /// Starts `action` on `target` now (Node::runAction); its first step is in the next update. A null
    /// argument is ignored.
    void add(Node* target, ActionPtr action);
    /// Stops `action` of `target` where it stands and drops it; nothing if it is not running there.
    void remove(Node* target, Action* action);
    /// Stops and drops every action of `target`.
    void removeAllFromTarget(Node* target);
    /// Steps every action whose target is running; finished actions are stopped and dropped.
    void update(float dt);
    /// Drops every action without stopping it (the director's reset).
    void clear();
    /// Actions running or waiting for their target to run.
    std::size_t size() const { return live_; }
    /// Off: actions started from now on step through their own objects, plans
    /// or not (lets tests and benchmarks hold both paths against each other). On by default.
    void setFlatStepping(bool on) { flatStepping_ = on; }

private:
    /// One running action, stepped every frame: one cache line. A flat action's
    /// running state is here (the fields of the objects it stands for); what only
    /// adding and removing touch is in owners_.
    struct alignas(64) Entry {
        Node* target;
        const FlatStep* steps;  ///< A flat action's plan.
        double elapsed;         ///< Of the sequence or tween.
        TweenRun run;           ///< Start values of the running step.
        float stepStart;        ///< The running step: where it starts in the sequence,
        float stepDuration;     ///< how long it lasts,
        TweenPlan plan;         ///< and what it does.
        float duration;         ///< Of one cycle.
        std::uint8_t count;     ///< Steps in the sequence.
        std::uint8_t current;   ///< The sequence's step.
        bool live : 1;          ///< False once removed.
        bool flat : 1;          ///< False: the action steps itself.
        bool sequence : 1;
        bool forever : 1;
        bool firstStep : 1;
        bool currentStarted : 1;
    };
    static_assert(sizeof(Entry) == 64, "one cache line per running action");
    /// Marks entry `index` removed; its target's index is the caller's to update.
    void retire(std::size_t index);
    /// Frees the action of a retired entry, at once or after the step in progress.
    void dropAction(std::size_t index);
    void compactIfWorthIt();
    static bool stepInsideRunningStep(Entry& e, float dt);
    /// One frame of flat entry `index`; true when it has finished.
    bool stepFlat(std::size_t index, float dt);
    /// ActionInterval::step of the flat entry (its sequence or tween).
    void advanceFlat(std::size_t index, float dt);
    /// Sequence::update from the point where it reaches a new step.
    void runFlatSequence(std::size_t index, double now);

    std::vector<Entry> entries_;
    std::vector<ActionPtr> owners_;  ///< Parallel to entries_.
    std::unordered_map<Node*, std::vector<std::size_t>> byTarget_;
    std::vector<std::size_t> dropLater_;
    std::size_t live_ = 0;
    int depth_ = 0;
    bool flatStepping_ = true;
};

}  // namespace fq
