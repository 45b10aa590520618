// The scene-graph node: transform, children sorted by z, tags, and the actions,
// timers and listeners it owns.
//
// Ownership: nodes are reference counted. `addChild` retains, removal releases.
// A node's actions, timers and per-frame update run only while it is in the
// running scene; removing a node with cleanup (the default) stops all of them,
// for its whole subtree, and they never run afterwards.
//
// Transform (node space to parent space):
//   parent = position [+ anchorInPoints if the anchor is ignored for position]
//            + R(rotation, clockwise) * S(scaleX, scaleY) * (p - anchorInPoints)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/SlabPool.h"
#include "engine/base/Types.h"

namespace fq {

class Action;
using ActionPtr = std::shared_ptr<Action>;
using TimerCallback = std::function<void(float)>;

/// Kinds of node as state dumps name them.
enum class NodeKind { Node, Layer, Scene, Sprite, Particles, ProgressBar };

class Node : public Ref {
public:
    /// A new empty node, already in the release pool; null if init fails.
    static Node* create() { return createWithInit<Node>(); }
    /// Takes the node's actions, timers, update and listeners off the managers and releases its children.
    ~Node() override;

    /// Nodes live side by side in the slab pool (see SlabPool.h).
    static void* operator new(std::size_t size) { return slab::allocate(size); }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return slab::tryAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { slab::deallocate(block, size); }

    /// Setup run by `create`; returning false makes `create` fail.
    virtual bool init() { return true; }

    // --- tree -----------------------------------------------------------
    /// Retains `child` and adds it in z order (ties after the others), entering the stage if this
    /// node is on it. The z and tag default to the child's own. A null child, this node itself,
    /// or a child that already has a parent is ignored.
    void addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    /// Takes `child` off the stage and out of the children, then releases it; with `cleanup`
    /// (the default) its subtree's actions, timers and listeners are stopped. Not a child: nothing.
    void removeChild(Node* child, bool cleanup = true);
    /// removeChild on the parent; nothing without a parent. Cleans up by default.
    void removeFromParent(bool cleanup = true);
    /// Removes every child, the last drawn first. Cleans up by default.
    void removeAllChildren(bool cleanup = true);
    /// The first child in drawing order with tag `tag`, or null.
    Node* getChildByTag(int tag) const;
    /// Children in drawing order: by z, ties by the order they were added.
    const std::vector<Node*>& getChildren() const { return children_; }
    /// The node holding this one as a child; null for a scene or a node not added anywhere.
    Node* getParent() const { return parent_; }

    // --- properties -----------------------------------------------------
    /// Position in the parent's space (where the anchor sits); (0, 0) by default.
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    /// Anchor as a fraction of the content size ((0, 0) bottom-left, (1, 1) top-right);
    /// (0, 0) by default; (0.5, 0.5) for every engine subclass (sprites, layers, scenes, bars, particles).
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    /// The anchor in the node's own points: anchor * content size.
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    /// Size of the node's own content in points; 0 x 0 by default.
    virtual void setContentSize(Size s) { size_ = s; }
    Size getContentSize() const { return size_; }
    /// Scale of both axes, or of each; 1 by default, pivoting on the anchor.
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    /// The x scale (the uniform scale when both axes agree).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Degrees, clockwise positive, pivoting on the anchor; 0 by default.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    /// A hidden node hides its subtree when drawn but keeps its box and its events; visible by default.
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    /// 0..255 (clamped), kept exactly as set; cascades to children when drawn only. 255 by default.
    void setOpacity(int o) { opacity_ = o < 0 ? 0 : (o > 255 ? 255 : o); }
    int getOpacity() const { return opacity_; }
    /// A number the game picks to find the node by (getChildByTag); -1 when unset.
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    /// Moves the node among its siblings to z `z`, after those of equal z; 0 by default.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    /// Layers and scenes name their bottom-left corner by their position (true for them,
    /// false by default); scale and rotation still pivot on the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    /// The class name state dumps show ("Node", or a game layer's own class).
    virtual const char* className() const { return "Node"; }
    /// What the node is, for dumps and drawing; Node here, each subclass its own.
    virtual NodeKind kind() const { return NodeKind::Node; }

    // --- geometry -------------------------------------------------------
    /// Node space to the parent's space (the transform in the file note).
    Affine nodeToParentTransform() const;
    /// Node space to the space of the root of its tree (the design space on stage), parents' included.
    Affine nodeToWorldTransform() const;
    /// The inverse of nodeToWorldTransform (points far away when a scale is 0).
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    /// A design-space point in the node's own space, and back.
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    /// Axis-aligned box of (0, 0, width, height) transformed into the parent's space; kept when
    /// hidden or transparent.
    Rect getBoundingBox() const;

    // --- actions --------------------------------------------------------
    /// Starts `action` on this node; returns it (not owned by the caller). It steps while the node
    /// is in the running scene.
    Action* runAction(ActionPtr action);
    /// Stops every action of this node where it stands.
    void stopAllActions();
    /// Stops `action` where it stands; nothing if it is not running on this node.
    void stopAction(Action* action);
    /// Actions started on this node and not yet finished or stopped.
    int getNumberOfRunningActions() const { return actionCount_; }

    // --- timers ---------------------------------------------------------
    /// Runs `fn` once when `delay` seconds of frames have passed. A timer with the
    /// same key replaces the pending one.
    void scheduleOnce(TimerCallback fn, float delay, const std::string& key);
    /// Runs `fn` every `interval` seconds (at most once a frame) until unscheduled.
    void schedule(TimerCallback fn, float interval, const std::string& key);
    /// Cancels this node's timer `key`; nothing if there is none.
    void unschedule(const std::string& key);
    /// Cancels every timer of this node (not its update).
    void unscheduleAllCallbacks();
    /// Calls `update(dt)` every frame while the node is running; a second call changes nothing.
    void scheduleUpdate();
    void unscheduleUpdate();
    /// The per-frame work of a node that called scheduleUpdate; does nothing by default.
    virtual void update(float dt) {}

    // --- stage ----------------------------------------------------------
    /// True while the node is in the running scene and receives time and input.
    bool isRunning() const { return running_; }
    /// The node and its subtree come on / go off the running scene's stage: time and input start /
    /// stop reaching them. Overrides call the base.
    virtual void onEnter();
    virtual void onExit();
    /// Stops actions, timers, the update and listeners of this node and its subtree.
    virtual void cleanup();

    /// Changes whenever a node is added, removed, re-ordered or destroyed anywhere:
    /// lets the input dispatcher keep its listener order between events.
    static unsigned long long treeVersion() { return treeVersion_; }

    /// Bookkeeping for the managers that own this node's actions, listeners and timers (not for
    /// the game): how many each holds, so teardown skips the managers that hold none.
    void adjustActionCount(int delta) { actionCount_ += delta; }
    bool hasListeners() const { return listenerCount_ > 0; }
    void adjustListenerCount(int delta) { listenerCount_ += delta; }
    int timerCount() const { return timerCount_; }
    void adjustTimerCount(int delta) { timerCount_ += delta; }
    /// Where the action manager and the scheduler find this node's own list of what
    /// they hold for it (an index of theirs), so reaching it needs no lookup; kNoList for none.
    static constexpr std::uint32_t kNoList = 0xffffffffu;
    std::uint32_t actionList() const { return actionList_; }
    void setActionList(std::uint32_t first) { actionList_ = first; }
    std::uint32_t timerList() const { return timerList_; }
    void setTimerList(std::uint32_t first) { timerList_ = first; }

    /// A bare node; use create(), which pools it and runs init().
    Node() = default;

private:
    void insertChild(Node* child);
    void detachChild(std::size_t index, bool cleanup);

    static inline unsigned long long treeVersion_ = 0;

    // What actions touch every frame comes first, in one cache line.
    bool running_ = false;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool hasUpdate_ = false;
    Vec2 position_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    int opacity_ = 255;
    Node* parent_ = nullptr;
    Vec2 anchor_;
    Size size_;
    std::vector<Node*> children_;
    int tag_ = -1;
    int localZOrder_ = 0;
    unsigned long long arrival_ = 0;
    int actionCount_ = 0;
    int listenerCount_ = 0;
    int timerCount_ = 0;
    std::uint32_t actionList_ = kNoList;
    std::uint32_t timerList_ = kNoList;
};

}  // namespace fq
