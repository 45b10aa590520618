// Owns every running action and steps each once a frame while its target is in
// the running scene. Targets are not retained between frames: a node removes its
// actions when it is cleaned up or destroyed.
//
// This is the one place actions are stepped. A started action's plan (Plan.h) is
// copied into the manager, one slot per step holding the step and its running
// state, in the order actions were started; the action object is kept only for
// its identity and for the calls and frames its steps refer to.
//
// Stepping, per entry: the root step's elapsed time (the first step counts none)
// gives its fraction t, clamped to [0, 1] and 1 once within kTimeEpsilon of the
// end; then each step applies its fraction as its kind says (composites hand
// their children fractions of their own; instant steps act once per start). A
// forever plan restarts once it is done and carries the time that ran past its
// end into the next run. An action that ends or is removed stops its running
// steps; only Blink has something to give back.
//
// Cost: a step touches only the live entries, with no reference counting; the
// actions of one target are linked in a ring through their entries' owner records,
// entered from the target itself (Node::actionList), so removing a node's actions
// costs what it has, with no lookup and no allocation. Removed entries are
// dropped in one pass at the end of a step once they make up half of the list,
// which keeps a teardown of N nodes O(N), and moves no entry while a scene is
// torn down. Actions step in the order they were started.
// Most frames of a tween, alone or in a Sequence, fall inside the step it is
// running: its entry holds a copy of that tween, so such a frame reads the entry
// and the target only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace fq {

class ActionManager {
public:
    /// Starts `action` on `target` (no-op when either is null).
    void add(Node* target, ActionPtr action);
    /// Stops `action` on `target` where it stands, if it is running there.
    void remove(Node* target, Action* action);
    /// Stops every action of `target` where it stands.
    void removeAllFromTarget(Node* target);
    /// Steps every action whose target is running; finished actions are stopped and dropped.
    void update(float dt);
    /// Drops every action without stopping it (the director's reset).
    void clear();
    /// Actions running or waiting for their target to run.
    std::size_t size() const { return live_; }

    /// What a tween moves.
    enum class Property : std::uint8_t { None, Position, Scale, Rotation, Opacity };

    /// Running state of one step (the fields its kind uses). A tween at fraction t
    /// sets its property to from + by * t (x alone for one number), both worked out
    /// when it starts: the start value(s) and the change over the whole step (a
    /// RotateTo's shorter turn; a FadeTo's start opacity and change as whole
    /// numbers, held exactly). Progress: the start percentage (from.x).
    struct StepState {
        Vec2 from;
        Vec2 by;
        /// Sequence: the step index of its current action; Repeat: runs completed;
        /// Animate: the frame shown (-1 for none yet).
        std::int32_t at = 0;
        /// Sequence: its current action has started; Repeat: running; instant
        /// steps: done; Blink: the visibility to give back.
        bool flag = false;
        bool finished = false;               ///< Set by the Spawn around it once it has run.
        Property property = Property::None;  ///< A tween's, set when it starts.
    };

private:
    struct alignas(64) Slot {
        PlanStep step;
        StepState state;
    };
    /// One running action, stepped every frame: one cache line. What only adding
    /// and removing touch is in owners_.
    struct alignas(64) Entry {
        Node* target;
        double elapsed;   ///< Of the root step since its first step.
        double duration;  ///< Of the root step (one run of a forever plan).
        /// The tween running now, when the root is a tween or a Sequence whose
        /// current action is one: its window in the Sequence (and where that ends,
        /// as the frame works it out) and its values, copied out of its slot after
        /// every frame that stepped them, so the frames that fall inside it read no slot.
        double hotEnd;
        float hotStart;
        float hotDuration;
        Vec2 hotFrom;
        Vec2 hotBy;
        std::uint32_t first;  ///< Its slots: slots_[first, first + count).
        Property hotProperty;
        StepKind kind;  ///< Of the root step.
        bool live : 1;  ///< False once removed.
        bool firstStep : 1;
        bool forever : 1;
        bool hasHot : 1;
        bool empty : 1;  ///< No step: does nothing, for ever.
    };
    static_assert(sizeof(Entry) == 64, "one cache line per running action");
    static_assert(sizeof(Slot) == 64, "one cache line per step");

    /// What only adding and removing touch, parallel to entries_: the action, and
    /// its neighbours in its target's ring (in the order they were started).
    struct Owner {
        ActionPtr action;
        std::uint32_t prev;
        std::uint32_t next;
        std::uint32_t count;  ///< Its entry's slots.
    };

    /// Puts entry `index` last in its target's ring / takes it out.
    void link(std::size_t index);
    void unlink(std::size_t index);
    /// Marks entry `index` removed; taking it out of its target's ring is the caller's.
    void retire(std::size_t index);
    /// Ends one level of ++depth_; the outermost frees the actions of dropLater_
    /// first. While depth_ > 0 actions are freed later and entries do not move.
    void leave();
    /// Frees the action of a retired entry, at once or after the step in progress.
    void dropAction(std::size_t index);
    void compactIfWorthIt();

    Slot& slot(std::size_t index, std::uint32_t k) { return slots_[entries_[index].first + k]; }
    /// The frames that fall inside the running tween of a timeline that goes on,
    /// alone: false, changing nothing, when the frame needs stepEntry.
    /// `root` gets the root's fraction when the frame is worked out that far.
    static bool stepInsideHotTween(Entry& e, double dt, float& root);
    /// Copies the running tween of entry `index` out of its slots (see Entry).
    void copyHotTween(std::size_t index);
    /// One frame of entry `index`; true when it has finished. `known`: the root's
    /// fraction at the frame's time, when the hot tween worked it out (else negative).
    bool stepEntry(std::size_t index, float dt, float known = -1.0f);
    /// Advances the root's clock by dt and applies the fraction it reaches (`known`, if not negative).
    void advance(std::size_t index, float dt, float known = -1.0f);
    bool rootDone(std::size_t index);
    // Step k of entry `index`: start it (read start values), apply fraction t, stop it.
    // Only applying may call out of the engine (a Call): it re-reads every slot after one.
    // Tweens, most steps, are done inline; the other kinds in the *Other functions.
    void startStep(std::size_t index, std::uint32_t k);
    void applyStep(std::size_t index, std::uint32_t k, float t);
    void stopStep(std::size_t index, std::uint32_t k);
    void stopRoot(std::size_t index);
    /// startStep and applyStep with the slot and the target in hand.
    void startSlot(std::size_t index, std::uint32_t k, Slot& s, Node* target);
    void applySlot(std::size_t index, std::uint32_t k, const Slot& s, Node* target, float t);
    void startOther(std::size_t index, std::uint32_t k);
    void applyOther(std::size_t index, std::uint32_t k, float t);
    void stopOther(std::size_t index, std::uint32_t k);
    void applySequence(std::size_t index, std::uint32_t k, float t);
    void applySpawn(std::size_t index, std::uint32_t k, float t);
    void applyRepeat(std::size_t index, std::uint32_t k, float t);

    std::vector<Entry> entries_;
    std::vector<Owner> owners_;  ///< Parallel to entries_.
    std::vector<Slot> slots_;    ///< The entries' slots, in the entries' order.
    std::vector<std::size_t> dropLater_;
    std::vector<std::uint32_t> moved_;  ///< Compaction's new index of each entry (kept for its capacity).
    std::size_t live_ = 0;
    int depth_ = 0;
};

}  // namespace fq
