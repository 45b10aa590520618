/*
 * Keeps a tree of nodes in drawing order, computes their transforms, and hands actions, timers,
 * updates and listeners over to the stage's managers. Adding a child links it first and then sends
 * onEnter down its subtree if the parent is running; removal sends onExit, then optional cleanup,
 * then drops the reference. Per-node counts of actions, timers and listeners let teardown skip
 * managers that hold nothing. The current stage is needed as soon as one of those managers is
 * used.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Scheduler.h"
#include "engine/scene/Stage.h"

namespace fq {
namespace {
// Shared by all nodes and only ever increasing, so a newly stamped node sorts after every sibling
// of equal z.
unsigned long long nextArrival = 0;

Stage& stage() {
    return *Stage::current();
}
}  // namespace

Node::~Node() {
    ++treeVersion_;
    // Nothing may keep pointing at a dead node.
    if (actionCount_ > 0) stage().stopAllActions(this);
    // Updates are not part of timerCount_, so hasUpdate_ is tested as well.
    if (timerCount_ > 0 || hasUpdate_) stage().scheduler().unscheduleAll(this);
    if (listenerCount_ > 0) stage().removeListeners(this);
    // A child retained elsewhere outlives this node; clearing its parent_ lets it be added to
    // another parent.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// --- tree -------------------------------------------------------------------

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : -1);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this || child->parent_) return;
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    child->arrival_ = ++nextArrival;
    insertChild(child);
    ++treeVersion_;
    // Runs last, so the child's onEnter already sees its parent, z order and tag.
    if (running_) child->onEnter();
}

void Node::insertChild(Node* child) {
    // Needs children_ already sorted. With siblings at z 0, 0, 1, a new child of z 0 lands at
    // index 2.
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        return a->localZOrder_ < b->localZOrder_ || (a->localZOrder_ == b->localZOrder_ && a->arrival_ < b->arrival_);
    });
    children_.insert(pos, child);
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // The node must come out before insertChild, whose binary search relies on sorted siblings.
    // Even an unchanged z moves it behind its equals, because it gets a new arrival number.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    arrival_ = ++nextArrival;
    parent_->insertChild(this);
    ++treeVersion_;
}

void Node::detachChild(std::size_t index, bool cleanupChild) {
    Node* child = children_[index];
    // Erased before any callback, so an onExit that removes the same child again finds nothing to
    // detach. parent_ stays set until onExit and cleanup have run, and release comes last because
    // it may destroy the child.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    ++treeVersion_;
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    // From the back: the newest children are the ones most often taken off again.
    auto it = std::find(children_.rbegin(), children_.rend(), child);
    if (it == children_.rend()) return;
    // Turns the reverse iterator into a forward index: for the last of three children, rend() - it
    // is 3, giving 2.
    detachChild(static_cast<std::size_t>(children_.rend() - it) - 1, cleanupChild);
}

void Node::removeFromParent(bool cleanupChild) {
    if (parent_) parent_->removeChild(this, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChild) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanupChild);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

// --- geometry ---------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Clockwise rotation in a y-up space, applied after the scale.
    Affine m{scaleX_ * c, -scaleX_ * s, scaleY_ * s, scaleY_ * c, 0, 0};
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    if (ignoreAnchor_) origin = origin + anchor;
    // Shifts the result so that the anchor lands on origin. For a 100 x 50 node with anchor (0.5,
    // 0.5), scale 2, no rotation and position (10, 10), the anchor is (50, 25) and the translation
    // (-90, -40); when the anchor is ignored, origin becomes (60, 35) and the translation (-40,
    // -15).
    m.tx = origin.x - (m.a * anchor.x + m.c * anchor.y);
    m.ty = origin.y - (m.b * anchor.x + m.d * anchor.y);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect({0, 0, size_.width, size_.height});
}

// --- actions ----------------------------------------------------------------

Action* Node::runAction(ActionPtr action) {
    // Read before the move below, which leaves action empty.
    Action* raw = action.get();
    stage().runAction(this, std::move(action));
    return raw;
}

void Node::stopAllActions() {
    stage().stopAllActions(this);
}

void Node::stopAction(Action* action) {
    stage().stopAction(this, action);
}

// --- timers -----------------------------------------------------------------

void Node::scheduleOnce(TimerCallback fn, float delay, const std::string& key) {
    stage().scheduler().schedule(this, std::move(fn), 0.0f, delay, true, key);
}

void Node::schedule(TimerCallback fn, float interval, const std::string& key) {
    stage().scheduler().schedule(this, std::move(fn), interval, 0.0f, false, key);
}

void Node::unschedule(const std::string& key) {
    stage().scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    stage().scheduler().unscheduleAllTimers(this);
}

void Node::scheduleUpdate() {
    if (hasUpdate_) return;
    hasUpdate_ = true;
    stage().scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (!hasUpdate_) return;
    hasUpdate_ = false;
    stage().scheduler().unscheduleUpdate(this);
}

// --- stage ------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    // Only timers need resuming; the scheduler checks isRunning() before each update call.
    if (timerCount_ > 0) stage().scheduler().resumeTarget(this);
    // Children added by a child's onEnter get their own onEnter from addChild.
    const std::vector<Node*> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    if (timerCount_ > 0) stage().scheduler().pauseTarget(this);
    // A copy, because an onExit override may add or remove children during the loop.
    const std::vector<Node*> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    if (listenerCount_ > 0) stage().removeListeners(this);
    const std::vector<Node*> children = children_;
    for (Node* child : children) child->cleanup();
}

}  // namespace fq
