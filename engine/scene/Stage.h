// What a node asks of the running game: where its actions, timers and listeners
// are kept, and the window size it covers. The director implements it and
// installs it when it is created, so the scene graph names nothing above itself
// (the action manager and the input dispatcher sit above it and use nodes).
#pragma once

#include "engine/scene/Node.h"

namespace fq {

class Scheduler;

class Stage {
public:
    /// The installed stage; null until the director exists.
    static Stage* current() { return current_; }
    static void install(Stage* stage) { current_ = stage; }

    virtual void runAction(Node* target, ActionPtr action) = 0;
    virtual void stopAction(Node* target, Action* action) = 0;
    virtual void stopAllActions(Node* target) = 0;
    virtual void removeListeners(Node* target) = 0;
    virtual Scheduler& scheduler() = 0;
    /// The design size once set, else the frame size.
    virtual Size winSize() const = 0;

protected:
    ~Stage() = default;

private:
    static inline Stage* current_ = nullptr;
};

}  // namespace fq
