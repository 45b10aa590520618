// Owns every running action, stepping each once a frame while its target is in
// the running scene. Targets are not retained between frames: a node removes its
// actions when it is cleaned up or destroyed.
//
// Cost: a step touches only the live entries, with no reference counting; the
// actions of one target are found through a per-target index, so removing a
// node's actions costs what it has, not what the whole manager holds. Removed
// entries are dropped in one pass once they make up half of the list, which
// keeps a teardown of N nodes O(N). Actions step in the order they were started.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"

namespace fq {

class ActionManager {
public:
    void add(Node* target, ActionPtr action);
    void remove(Node* target, Action* action);
    void removeAllFromTarget(Node* target);
    /// Steps every action whose target is running; finished actions are stopped and dropped.
    void update(float dt);
    void clear();
    /// Actions running or waiting for their target to run.
    std::size_t size() const { return live_; }

private:
    struct Entry {
        Node* target;
        Action* action;  ///< Null once removed.
        ActionPtr owner;
    };
    /// Marks entry `index` removed; its target's index is the caller's to update.
    void retire(std::size_t index);
    /// Frees the action of a retired entry, at once or after the step in progress.
    void dropAction(std::size_t index);
    void compactIfWorthIt();

    std::vector<Entry> entries_;
    std::unordered_map<Node*, std::vector<std::size_t>> byTarget_;
    std::vector<std::size_t> dropLater_;
    std::size_t live_ = 0;
    int depth_ = 0;
};

}  // namespace fq
