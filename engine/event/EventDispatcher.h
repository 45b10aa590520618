// Touch and key input.
//
// Listeners are registered with scene-graph priority on a node and hear events
// while that node is in the running scene. Touch listeners take all touches at
// once and never swallow: every listener hears every event, the node drawn on top
// first (reverse drawing order over the whole tree, engine/scene/DrawOrder.h). The set of listeners is taken
// when an event starts, so a listener added during an event hears the next one,
// and one whose node was removed during the event hears nothing more.
//
// Cost: the listeners in hearing order are kept between events and rebuilt only
// after the node tree or the set of listeners changed; a dispatch allocates
// nothing once its buffers have grown, and copies no handler. A listener removed
// during an event is kept alive until the event is over.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"

namespace fq {

class Node;

/// One finger in a touch event, in design points.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 startLocation;
    Vec2 previousLocation;

    /// Where the finger is now, where it went down, and where it was at its previous event
    /// (at a touch's first event, all three are the same).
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
    enum class Kind { Touch, Key };
    virtual ~EventListener() = default;
    /// The node it was registered on (kept after removal); null until registered.
    Node* getNode() const { return node_; }
    /// True from registration until it is removed.
    bool isRegistered() const { return registered_; }
    /// Touch or key, fixed by the subclass.
    Kind kind() const { return kind_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool registered_ = false;
    Kind kind_;
};

class TouchAllAtOnceListener : public EventListener {
public:
    /// Public for make_shared; use create().
    TouchAllAtOnceListener() : EventListener(Kind::Touch) {}
    using Handler = std::function<void(const Touches&)>;
    /// A new listener with no handlers; an unset handler skips its phase.
    static std::shared_ptr<TouchAllAtOnceListener> create() { return std::make_shared<TouchAllAtOnceListener>(); }
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;
};

class KeyboardListener : public EventListener {
public:
    /// Public for make_shared; use create().
    KeyboardListener() : EventListener(Kind::Key) {}
    using Handler = std::function<void(int keyCode)>;
    /// A new listener with no handlers; an unset handler skips its event.
    static std::shared_ptr<KeyboardListener> create() { return std::make_shared<KeyboardListener>(); }
    Handler onKeyPressed;
    Handler onKeyReleased;
};

class EventDispatcher {
public:
    /// Registers `listener` on `node`, heard in the node's drawing order while the node runs; the
    /// dispatcher shares ownership. A null argument or a listener already registered is ignored.
    void addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node);
    /// Unregisters `listener`; it hears nothing more. Nothing if it is not registered.
    void removeEventListener(EventListener* listener);
    /// Unregisters every listener on `node`.
    void removeEventListenersForTarget(Node* node);
    /// Unregisters every listener and forgets queued events and fingers down.
    void removeAll();

    /// The global switch: while off, arriving and queued events are dropped. On by default.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Queued input, dispatched at the start of the next frame.
    /// One touch event; `points` are (id, location in design points). No points: nothing queued.
    void queueTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& points);
    /// One key press (`pressed`) or release.
    void queueKey(int keyCode, bool pressed);
    /// Dispatches every queued event to the listeners under `root`; a null root drops them.
    /// Events queued by handlers wait for the next call.
    void dispatchQueued(Node* root);
    /// Listeners registered now, over all nodes.
    std::size_t listenerCount() const;
    /// Touches kept between events (where each started and was last), as many as a screen
    /// takes; a touch beyond them drops the one that began longest ago.
    static constexpr std::size_t kMaxActiveTouches = 10;
    /// Touches begun and not yet ended or cancelled (at most kMaxActiveTouches).
    std::size_t activeTouchCount() const { return activeTouches_.size(); }

private:
    struct Queued {
        enum class Kind { Touch, Key } kind;
        TouchPhase phase;
        std::size_t firstTouch;  ///< Into the queue's touch pool.
        std::size_t touchCount;
        int keyCode;
        bool pressed;
    };
    struct Target {
        EventListener* listener;
        Node* node;
    };
    void dispatchTouches(TouchPhase phase, const Touches& touches);
    void dispatchKey(int keyCode, bool pressed);
    /// Calls `call(listener)` for each listener of type L (of `kind`) in the snapshot
    /// that is still registered on a running node.
    template <class L, class Call>
    void dispatchTo(EventListener::Kind kind, Call&& call);
    /// Takes the listeners under `root` in hearing order into `snapshot_`.
    void takeSnapshot(Node* root);
    /// Drops a registered listener, keeping it alive while an event is running.
    void retire(std::shared_ptr<EventListener> listener);
    void listenersChanged() { ++listenerVersion_; }

    std::unordered_map<Node*, std::vector<std::shared_ptr<EventListener>>> listeners_;
    std::vector<Touch> activeTouches_;  // at most kMaxActiveTouches, oldest first: a flat list
    std::vector<Queued> queue_;
    std::vector<Touch> queuedTouches_;
    std::vector<Queued> events_;  // the batch being dispatched
    std::vector<Touch> eventTouches_;
    Touches touches_;               // the one event's touches handed to handlers
    std::vector<Node*> order_;      // scratch: listener nodes in drawing order
    std::vector<Target> hearing_;   // cached hearing order
    std::vector<Target> snapshot_;  // the current event's listeners
    std::vector<std::shared_ptr<EventListener>> retired_;
    const Node* cachedRoot_ = nullptr;
    unsigned long long cachedTree_ = ~0ull;
    unsigned long long cachedListeners_ = ~0ull;
    unsigned long long listenerVersion_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
};

}  // namespace fq
