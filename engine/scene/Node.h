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
    static Node* create() { return createWithInit<Node>(); }
    ~Node() override;

    // Nodes live side by side in the slab pool (see SlabPool.h).
    static void* operator new(std::size_t size) { return slab::allocate(size); }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return slab::tryAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { slab::deallocate(block, size); }

    /// Setup run by `create`; returning false makes `create` fail.
    virtual bool init() { return true; }

    // --- tree -----------------------------------------------------------
    void addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    /// Children in drawing order: by z, ties by the order they were added.
    const std::vector<Node*>& getChildren() const { return children_; }
    Node* getParent() const { return parent_; }

    // --- properties -----------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setContentSize(Size s) { size_ = s; }
    Size getContentSize() const { return size_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    /// The x scale (the uniform scale when both axes agree).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Degrees, clockwise positive.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    /// 0..255, kept exactly as set; cascades to children when drawn only.
    void setOpacity(int o) { opacity_ = o < 0 ? 0 : (o > 255 ? 255 : o); }
    int getOpacity() const { return opacity_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    /// Layers and scenes name their bottom-left corner by their position.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    /// The class name state dumps show ("Node", or a game layer's own class).
    virtual const char* className() const { return "Node"; }
    virtual NodeKind kind() const { return NodeKind::Node; }

    // --- geometry -------------------------------------------------------
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    /// Box of (0, 0, width, height) transformed into the parent's space.
    Rect getBoundingBox() const;

    // --- actions --------------------------------------------------------
    /// Starts `action` on this node; returns it (not owned by the caller).
    Action* runAction(ActionPtr action);
    void stopAllActions();
    void stopAction(Action* action);
    int getNumberOfRunningActions() const { return actionCount_; }

    // --- timers ---------------------------------------------------------
    /// Runs `fn` once when `delay` seconds of frames have passed. A timer with the
    /// same key replaces the pending one.
    void scheduleOnce(TimerCallback fn, float delay, const std::string& key);
    /// Runs `fn` every `interval` seconds (at most once a frame) until unscheduled.
    void schedule(TimerCallback fn, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    /// Calls `update(dt)` every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // --- stage ----------------------------------------------------------
    /// True while the node is in the running scene and receives time and input.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    /// Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();

    /// Changes whenever a node is added, removed, re-ordered or destroyed anywhere:
    /// lets the input dispatcher keep its listener order between events.
    static unsigned long long treeVersion() { return treeVersion_; }

    // Bookkeeping for the managers that own this node's actions.
    void adjustActionCount(int delta) { actionCount_ += delta; }
    bool hasListeners() const { return listenerCount_ > 0; }
    void adjustListenerCount(int delta) { listenerCount_ += delta; }
    int timerCount() const { return timerCount_; }
    void adjustTimerCount(int delta) { timerCount_ += delta; }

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
};

}  // namespace fq
