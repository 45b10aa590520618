#include "engine/event/EventDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace fq {
namespace {

/// Nodes under `root` that have listeners, in drawing order: a node's children of
/// negative z, the node itself, then its other children.
void visitDrawOrder(Node* node, std::vector<Node*>& out) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visitDrawOrder(children[i], out);
    if (node->hasListeners()) out.push_back(node);
    for (; i < children.size(); ++i) visitDrawOrder(children[i], out);
}

}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->registered_ = true;
    listeners_[node].push_back(std::move(listener));
    node->adjustListenerCount(1);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    auto it = listeners_.find(listener->node_);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    auto pos = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l.get() == listener; });
    if (pos == list.end()) return;
    listener->registered_ = false;
    listener->node_->adjustListenerCount(-1);
    list.erase(pos);
    if (list.empty()) listeners_.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    auto it = listeners_.find(node);
    if (it == listeners_.end()) return;
    for (auto& l : it->second) {
        l->registered_ = false;
        node->adjustListenerCount(-1);
    }
    listeners_.erase(it);
}

void EventDispatcher::removeAll() {
    for (auto& [node, list] : listeners_) {
        for (auto& l : list) {
            l->registered_ = false;
            node->adjustListenerCount(-1);
        }
    }
    listeners_.clear();
    activeTouches_.clear();
    queue_.clear();
}

std::size_t EventDispatcher::listenerCount() const {
    std::size_t n = 0;
    for (const auto& [node, list] : listeners_) n += list.size();
    return n;
}

void EventDispatcher::queueTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& points) {
    if (!enabled_ || points.empty()) return;
    Queued q{Queued::Kind::Touch, phase, {}, 0, false};
    for (const auto& [id, location] : points) q.touches.push_back({id, location, location, location});
    queue_.push_back(std::move(q));
}

void EventDispatcher::queueKey(int keyCode, bool pressed) {
    if (!enabled_) return;
    queue_.push_back({Queued::Kind::Key, TouchPhase::Began, {}, keyCode, pressed});
}

void EventDispatcher::dispatchQueued(Node* root) {
    std::vector<Queued> events;
    events.swap(queue_);
    for (Queued& e : events) {
        if (!enabled_ || !root) continue;
        if (e.kind == Queued::Kind::Key) {
            dispatchKey(root, e.keyCode, e.pressed);
            continue;
        }
        // Fill in where each touch started and where it was last.
        for (Touch& t : e.touches) {
            auto it = activeTouches_.find(t.id);
            if (e.phase == TouchPhase::Began || it == activeTouches_.end()) {
                t.startLocation = t.previousLocation = t.location;
            } else {
                t.startLocation = it->second.startLocation;
                t.previousLocation = it->second.location;
            }
            if (e.phase == TouchPhase::Began || e.phase == TouchPhase::Moved) {
                activeTouches_[t.id] = t;
            } else {
                activeTouches_.erase(t.id);
            }
        }
        dispatchTouches(root, e.phase, e.touches);
    }
}

template <class L>
std::vector<std::pair<std::shared_ptr<L>, Node*>> EventDispatcher::collect(Node* root) const {
    std::vector<Node*> nodes;
    visitDrawOrder(root, nodes);
    std::vector<std::pair<std::shared_ptr<L>, Node*>> out;
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
        auto it = listeners_.find(*n);
        if (it == listeners_.end()) continue;
        for (const auto& l : it->second) {
            if (auto typed = std::dynamic_pointer_cast<L>(l)) out.emplace_back(std::move(typed), *n);
        }
    }
    return out;
}

void EventDispatcher::dispatchTouches(Node* root, TouchPhase phase, const Touches& touches) {
    auto targets = collect<TouchAllAtOnceListener>(root);
    std::vector<RefGuard*> guards;
    for (auto& [listener, node] : targets) {
        if (!listener->registered_ || !node->isRunning() || !enabled_) continue;
        RefGuard guard(node);
        const TouchAllAtOnceListener::Handler* handler = nullptr;
        switch (phase) {
            case TouchPhase::Began: handler = &listener->onTouchesBegan; break;
            case TouchPhase::Moved: handler = &listener->onTouchesMoved; break;
            case TouchPhase::Ended: handler = &listener->onTouchesEnded; break;
            case TouchPhase::Cancelled: handler = &listener->onTouchesCancelled; break;
        }
        if (handler && *handler) {
            auto call = *handler;  // the handler may remove its own listener
            call(touches);
        }
    }
}

void EventDispatcher::dispatchKey(Node* root, int keyCode, bool pressed) {
    auto targets = collect<KeyboardListener>(root);
    for (auto& [listener, node] : targets) {
        if (!listener->registered_ || !node->isRunning() || !enabled_) continue;
        RefGuard guard(node);
        auto call = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (call) call(keyCode);
    }
}

}  // namespace fq
