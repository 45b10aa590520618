// Owns every running action, stepping each once a frame while its target is in
// the running scene. Targets are not retained between frames: a node removes its
// actions when it is cleaned up or destroyed.
#pragma once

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
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Node* target;
        ActionPtr action;
        bool removed;
    };
    void compact();

    std::vector<Entry> entries_;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace fq
