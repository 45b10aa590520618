// Touch and key input.
//
// Listeners are registered with scene-graph priority on a node and hear events
// while that node is in the running scene. Touch listeners take all touches at
// once and never swallow: every listener hears every event, the node drawn on top
// first (reverse drawing order over the whole tree). The set of listeners is taken
// when an event starts, so a listener added during an event hears the next one,
// and one whose node was removed during the event hears nothing more.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"

namespace fq {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 startLocation;
    Vec2 previousLocation;

    Vec2 getLocation() const { return location; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getPreviousLocation() const { return previousLocation; }
};
using Touches = std::vector<Touch>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Key codes the game compares against.
namespace KeyCode {
inline constexpr int Back = 6;
}  // namespace KeyCode

class EventListener {
public:
    virtual ~EventListener() = default;
    Node* getNode() const { return node_; }
    bool isRegistered() const { return registered_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool registered_ = false;
};

class TouchAllAtOnceListener : public EventListener {
public:
    using Handler = std::function<void(const Touches&)>;
    static std::shared_ptr<TouchAllAtOnceListener> create() { return std::make_shared<TouchAllAtOnceListener>(); }
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;
};

class KeyboardListener : public EventListener {
public:
    using Handler = std::function<void(int keyCode)>;
    static std::shared_ptr<KeyboardListener> create() { return std::make_shared<KeyboardListener>(); }
    Handler onKeyPressed;
    Handler onKeyReleased;
};

class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAll();

    /// The global switch: while off, arriving and queued events are dropped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Queued input, dispatched at the start of the next frame.
    /// One touch event; `points` are (id, location in design points).
    void queueTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& points);
    void queueKey(int keyCode, bool pressed);
    /// Dispatches every queued event to the listeners under `root`.
    void dispatchQueued(Node* root);
    std::size_t listenerCount() const;

private:
    struct Queued {
        enum class Kind { Touch, Key } kind;
        TouchPhase phase;
        Touches touches;
        int keyCode;
        bool pressed;
    };
    void dispatchTouches(Node* root, TouchPhase phase, const Touches& touches);
    void dispatchKey(Node* root, int keyCode, bool pressed);
    template <class L>
    std::vector<std::pair<std::shared_ptr<L>, Node*>> collect(Node* root) const;

    std::unordered_map<Node*, std::vector<std::shared_ptr<EventListener>>> listeners_;
    std::unordered_map<int, Touch> activeTouches_;
    std::vector<Queued> queue_;
    bool enabled_ = true;
};

}  // namespace fq
