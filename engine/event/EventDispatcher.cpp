/*
 * Queues touches and keys as the host reports them and delivers them once a frame to the listeners
 * of running nodes. dispatchQueued takes the batch, completes each touch from activeTouches_, and
 * has takeSnapshot list the listeners from the topmost node down; dispatchTo then calls those of
 * the right kind. Handlers may add or remove listeners meanwhile: the walk goes over a copy, and
 * removed listeners stay alive in retired_ until the outermost dispatch is over.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>

#include "engine/scene/DrawOrder.h"
#include "engine/scene/Node.h"

namespace fq {
namespace {

/// Nodes under `root` that have listeners, in drawing order (DrawOrder.h).
void visitDrawOrder(Node* node, std::vector<Node*>& out) {
    inDrawOrder(
        *node, [&out](Node* child) { visitDrawOrder(child, out); },
        [node, &out] {
            if (node->hasListeners()) out.push_back(node);
        });
}

}  // namespace

// A listener belongs to one node at a time; one that is already registered is ignored until it has
// been removed.
void EventDispatcher::addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->registered_ = true;
    // The move empties `listener`, so its fields are set above.
    listeners_[node].push_back(std::move(listener));
    node->adjustListenerCount(1);
    listenersChanged();
}

// Clearing registered_ makes a dispatch in progress skip the listener. The node must still be
// alive, as its count is adjusted here. Outside a dispatch this reference is simply dropped on
// return.
void EventDispatcher::retire(std::shared_ptr<EventListener> listener) {
    listener->registered_ = false;
    listener->node_->adjustListenerCount(-1);
    if (dispatching_ > 0) retired_.push_back(std::move(listener));
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    auto it = listeners_.find(listener->node_);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    auto pos = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l.get() == listener; });
    if (pos == list.end()) return;
    // Moved out before the erase, since the list may hold the last reference and retire still
    // needs the listener.
    std::shared_ptr<EventListener> held = std::move(*pos);
    list.erase(pos);
    if (list.empty()) listeners_.erase(it);
    retire(std::move(held));
    listenersChanged();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    auto it = listeners_.find(node);
    if (it == listeners_.end()) return;
    // The entry leaves the map before its listeners are retired, so a listener whose destruction
    // calls back into the dispatcher finds no half-emptied list.
    std::vector<std::shared_ptr<EventListener>> list = std::move(it->second);
    listeners_.erase(it);
    for (auto& l : list) retire(std::move(l));
    listenersChanged();
}

void EventDispatcher::removeAll() {
    for (auto& [node, list] : listeners_) {
        for (auto& l : list) retire(std::move(l));
    }
    listeners_.clear();
    activeTouches_.clear();
    queue_.clear();
    queuedTouches_.clear();
    hearing_.clear();
    // hearing_ held bare listener pointers; with no cached root, the next takeSnapshot rebuilds
    // it.
    cachedRoot_ = nullptr;
    listenersChanged();
}

std::size_t EventDispatcher::listenerCount() const {
    std::size_t n = 0;
    for (const auto& [node, list] : listeners_) n += list.size();
    return n;
}

void EventDispatcher::queueTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& points) {
    if (!enabled_ || points.empty()) return;
    // The event refers to its touches by index, as queuedTouches_ may move when it grows. A batch
    // of two touches followed by one of a single touch gives first indices 0 and 2.
    queue_.push_back({Queued::Kind::Touch, phase, queuedTouches_.size(), points.size(), 0, false});
    for (const auto& [id, location] : points) queuedTouches_.push_back({id, location, location, location});
}

void EventDispatcher::queueKey(int keyCode, bool pressed) {
    if (!enabled_) return;
    queue_.push_back({Queued::Kind::Key, TouchPhase::Began, 0, 0, keyCode, pressed});
}

void EventDispatcher::dispatchQueued(Node* root) {
    // The batch moves to buffers of its own (events queued by handlers wait for the
    // next frame); both keep their capacity from frame to frame.
    events_.swap(queue_);
    eventTouches_.swap(queuedTouches_);
    queue_.clear();
    queuedTouches_.clear();
    for (const Queued& e : events_) {
        // Checked for each event, because a handler may disable the dispatcher midway. Skipped
        // events are dropped, not kept for later.
        if (!enabled_ || !root) continue;
        // Taken anew per event, so listeners added or removed by one event's handlers count for
        // the next event.
        takeSnapshot(root);
        if (e.kind == Queued::Kind::Key) {
            dispatchKey(e.keyCode, e.pressed);
            continue;
        }
        // Fill in where each touch started and where it was last.
        touches_.assign(eventTouches_.begin() + static_cast<std::ptrdiff_t>(e.firstTouch),
                        eventTouches_.begin() + static_cast<std::ptrdiff_t>(e.firstTouch + e.touchCount));
        for (Touch& t : touches_) {
            auto it = std::find_if(activeTouches_.begin(), activeTouches_.end(),
                                   [&](const Touch& a) { return a.id == t.id; });
            // A touch begun at (10, 10) and moved to (15, 10), then to (20, 10), arrives the
            // second time with start (10, 10) and previous (15, 10). A move or end with an unknown
            // id is treated as starting where it is.
            if (e.phase == TouchPhase::Began || it == activeTouches_.end()) {
                t.startLocation = t.previousLocation = t.location;
            } else {
                t.startLocation = it->startLocation;
                t.previousLocation = it->location;
            }
            if (e.phase == TouchPhase::Began || e.phase == TouchPhase::Moved) {
                if (it == activeTouches_.end()) {
                    // Touches that never end (a host that drops them) push out the oldest.
                    if (activeTouches_.size() >= kMaxActiveTouches) activeTouches_.erase(activeTouches_.begin());
                    activeTouches_.push_back(t);
                } else if (e.phase == TouchPhase::Began) {
                    activeTouches_.erase(it);  // begun again: now the newest
                    activeTouches_.push_back(t);
                } else {
                    *it = t;
                }
            } else if (it != activeTouches_.end()) {
                // Ended and cancelled touches are forgotten here, after their start and previous
                // locations were copied into the touch the handlers get.
                activeTouches_.erase(it);
            }
        }
        dispatchTouches(e.phase, touches_);
    }
    events_.clear();
    eventTouches_.clear();
}

// Rebuilds the hearing list when the root, the tree or the listeners changed, and otherwise reuses
// it. Drawing order is walked backwards, so what is drawn last hears first; on one node, listeners
// keep the order they were added. If A with a1 and a2 is drawn before B with b1, the list is b1,
// a1, a2.
void EventDispatcher::takeSnapshot(Node* root) {
    if (root != cachedRoot_ || Node::treeVersion() != cachedTree_ || listenerVersion_ != cachedListeners_) {
        order_.clear();
        visitDrawOrder(root, order_);
        hearing_.clear();
        for (auto n = order_.rbegin(); n != order_.rend(); ++n) {
            auto it = listeners_.find(*n);
            if (it == listeners_.end()) continue;
            for (const auto& l : it->second) hearing_.push_back({l.get(), *n});
        }
        cachedRoot_ = root;
        cachedTree_ = Node::treeVersion();
        cachedListeners_ = listenerVersion_;
    }
    // Copied because a handler may clear hearing_ through removeAll while dispatchTo is walking.
    snapshot_ = hearing_;
}

template <class L, class Call>
void EventDispatcher::dispatchTo(EventListener::Kind kind, Call&& call) {
    ++dispatching_;
    for (const Target& target : snapshot_) {
        EventListener* base = target.listener;
        if (base->kind() != kind) continue;
        // Tested again before each call, since an earlier handler may have changed any of it.
        // registered_ comes first: once a node's listeners are removed the node may be gone, and
        // target.node must not be touched.
        if (!base->registered_ || !target.node->isRunning() || !enabled_) continue;
        // Keeps the node alive while its handler runs, even if the handler drops the other
        // references to it.
        RefGuard guard(target.node);
        // A handler that removes its own listener runs on: the listener is kept in
        // retired_ until the event is over.
        call(*static_cast<L*>(base));
    }
    // A nested dispatch must not empty retired_, as the outer walk still reads those listeners.
    if (--dispatching_ == 0) retired_.clear();
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const Touches& touches) {
    using L = TouchAllAtOnceListener;
    // In TouchPhase order.
    static constexpr L::Handler L::*kHandlers[] = {&L::onTouchesBegan, &L::onTouchesMoved, &L::onTouchesEnded,
                                                   &L::onTouchesCancelled};
    // The phase's value is the index, so the table and the enum must keep the same order.
    const auto handler = kHandlers[static_cast<std::size_t>(phase)];
    dispatchTo<L>(EventListener::Kind::Touch, [&](L& listener) {
        // A listener gets the event's whole batch in one call; a handler left unset is skipped.
        if (listener.*handler) (listener.*handler)(touches);
    });
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    dispatchTo<KeyboardListener>(EventListener::Kind::Key, [&](KeyboardListener& listener) {
        const KeyboardListener::Handler& call = pressed ? listener.onKeyPressed : listener.onKeyReleased;
        if (call) call(keyCode);
    });
}

}  // namespace fq
