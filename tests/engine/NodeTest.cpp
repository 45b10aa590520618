/*
 * Builds small node trees under the fixture's scene and checks four things about them: bounding
 * boxes and point mapping, the order of children, when nodes are destroyed, and how the slab pool
 * serves their memory. Geometry is table-driven where many transforms share one check, with
 * expected numbers worked out by hand. The lifetime tests rest on one order: a created node is
 * kept through the frame by a temporary reference, and running a frame drops it. After that a
 * removal destroys the node at once, which the tests observe through flags or slot counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/action/Interval.h"
#include "engine/base/SlabPool.h"
#include "tests/engine/EngineFixture.h"

namespace fq::test {
namespace {

// ------------------------------------------------------------ bounding boxes

struct BoxCase {
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY;
    float rotation;
    Rect expected;
};

// Found by googletest through its argument type, so a failing case prints its name instead of the
// raw bytes of the struct.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class BoundingBox : public EngineTest, public ::testing::WithParamInterface<BoxCase> {};

// A 100 x 50 node at (200, 100).
TEST_P(BoundingBox, HullOfTheTransformedCorners) {
    const BoxCase& c = GetParam();
    Node* node = addNode({200, 100});
    node->setContentSize({100, 50});
    node->setAnchorPoint(c.anchor);
    // The order of these setters does not matter to the result: the box is read once, after all of
    // them are in place.
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    EXPECT_TRUE(near(node->getBoundingBox(), c.expected, 1e-2f));
}

// The hull of a w x h box turned 45 degrees is (w + h) * cos 45 on both sides, here (100 + 50) *
// 0.7071 = 106.07. It must stand before the table, since dynamic initialisation runs in the order
// of definition and the table reads it.
const float kDiag = 150.0f * std::sqrt(0.5f);  // 100 x 50 turned 45 degrees

// The anchor lands on (200, 100), and scale and rotation pivot there. For ScaledAboutTopRight the
// size becomes 50 x 150, so the left edge is 200 - 50 = 150 and the bottom 100 - 150 = -50. For
// Rotated90AboutBottomLeft the corner (100, 0) turns to (0, -100) and (0, 50) to (50, 0), which
// spans x 200 to 250 and y 0 to 100. Negative scales still expect a positive width and height.
const BoxCase kBoxCases[] = {
    {"AnchorBottomLeft", {0, 0}, 1, 1, 0, {200, 100, 100, 50}},
    {"AnchorCentre", {0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
    {"AnchorTopRight", {1, 1}, 1, 1, 0, {100, 50, 100, 50}},
    {"ScaledAboutBottomLeft", {0, 0}, 2, 2, 0, {200, 100, 200, 100}},
    {"ScaledAboutCentre", {0.5f, 0.5f}, 2, 2, 0, {100, 50, 200, 100}},
    {"ScaledAboutTopRight", {1, 1}, 0.5f, 3, 0, {150, -50, 50, 150}},
    {"NegativeScaleXFlipsLeft", {0, 0}, -1, 1, 0, {100, 100, 100, 50}},
    {"NegativeScaleYFlipsDown", {0, 0}, 1, -2, 0, {200, 0, 100, 100}},
    {"NegativeScaleAboutCentre", {0.5f, 0.5f}, -1, -1, 0, {150, 75, 100, 50}},
    {"Rotated90AboutBottomLeft", {0, 0}, 1, 1, 90, {200, 0, 50, 100}},
    {"Rotated90AboutCentre", {0.5f, 0.5f}, 1, 1, 90, {175, 50, 50, 100}},
    {"Rotated90AboutTopRight", {1, 1}, 1, 1, 90, {150, 100, 50, 100}},
    {"RotatedMinus90AboutBottomLeft", {0, 0}, 1, 1, -90, {150, 100, 50, 100}},
    {"Rotated45AboutCentre", {0.5f, 0.5f}, 1, 1, 45, {200 - kDiag / 2, 100 - kDiag / 2, kDiag, kDiag}},
    {"Rotated90Scaled", {0.5f, 0.5f}, 2, 1, 90, {175, 0, 50, 200}},
};

// The generator turns the case's name into the test's suffix, so names must be unique and hold
// nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, BoundingBox, ::testing::ValuesIn(kBoxCases),
                         [](const auto& p) { return std::string(p.param.name); });

using Geometry = EngineTest;

// With y pointing up, a clockwise quarter turn takes (x, y) to (y, -x). The local (1, 0) becomes
// (0, -1), giving (10, 9), and (0, 1) becomes (1, 0), giving (11, 10).
TEST_F(Geometry, ClockwiseRotationTurnsRightIntoDown) {
    Node* node = addNode({10, 10});
    node->setRotation(90);
    EXPECT_TRUE(near(node->convertToWorldSpace({1, 0}), {10, 9}));
    EXPECT_TRUE(near(node->convertToWorldSpace({0, 1}), {11, 10}));
}

// The anchor is a fraction of the size, so with size zero it adds no offset, and all four corners
// fall on the position whatever the scale and rotation.
TEST_F(Geometry, SizeZeroHasABoxOfSizeZeroAtItsPosition) {
    Node* node = addNode({30, 40});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setScale(3);
    node->setRotation(30);
    EXPECT_TRUE(near(node->getBoundingBox(), {30, 40, 0, 0}));
}

TEST_F(Geometry, HiddenAndTransparentNodesKeepTheirBox) {
    Node* node = addNode({0, 0});
    node->setContentSize({20, 20});
    node->setVisible(false);
    node->setOpacity(0);
    EXPECT_TRUE(near(node->getBoundingBox(), {0, 0, 20, 20}));
    // Edges count as inside: the far corner (20, 20) is contained, and a rectangle that merely
    // touches it intersects. A gap of 0.01 in x is enough to miss.
    EXPECT_TRUE(node->getBoundingBox().containsPoint({20, 20}));
    EXPECT_TRUE(node->getBoundingBox().intersectsRect({20, 20, 5, 5}));
    EXPECT_FALSE(node->getBoundingBox().intersectsRect({20.01f, 0, 5, 5}));
}

// A layer covering the window squeezed to 0.8 in y: the anchor's edge stays put.
struct SqueezeCase {
    const char* name;
    float anchorY;
    Rect box;
    Vec2 world;  // a world point ...
    Vec2 local;  // ... and where it lies in the layer
};

void PrintTo(const SqueezeCase& c, std::ostream* os) {
    *os << c.name;
}

class SqueezedLayer : public EngineTest, public ::testing::WithParamInterface<SqueezeCase> {};

// A layer's position names its unscaled bottom left corner, so the anchor serves purely as the
// pivot. With anchorY 1 the pivot is y = 768 and a local y maps to 768 + (y - 768) * 0.8, so 384
// goes to 460.8 and 0 to 153.6. With anchorY 0 it is simply 0.8 * y, and 384 goes to 307.2.
TEST_P(SqueezedLayer, KeepsItsAnchorEdgeAndMapsPoints) {
    const SqueezeCase& c = GetParam();
    Layer* layer = Layer::create();
    scene_->addChild(layer);
    // The expected boxes are all worked out for a layer of this size, so the test stops here if
    // the window differs.
    ASSERT_EQ(layer->getContentSize(), Size(1024, 768));
    layer->setAnchorPoint({0.5f, c.anchorY});
    layer->setPosition(0, 0);
    layer->setScaleY(0.8f);
    EXPECT_TRUE(near(layer->getBoundingBox(), c.box, 1e-2f));
    EXPECT_TRUE(near(layer->convertToNodeSpace(c.world), c.local, 1e-2f));
    EXPECT_TRUE(near(layer->convertToWorldSpace(c.local), c.world, 1e-2f));

    // A child in the layer sees the same mapping.
    Node* child = addNode(c.local, layer);
    // The child's centre (5, 5) sits on its anchor and so on its position, c.local, which makes
    // its world point the one the layer gives for c.local.
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    EXPECT_TRUE(near(child->convertToWorldSpace({5, 5}), c.world, 1e-2f));

    // Going to node space and back must return the same point, also for points outside the layer
    // such as (-50, 900).
    for (const Vec2 p : {Vec2{0, 0}, Vec2{1024, 768}, Vec2{333, 17}, Vec2{-50, 900}}) {
        EXPECT_TRUE(near(layer->convertToWorldSpace(layer->convertToNodeSpace(p)), p, 1e-2f));
        EXPECT_TRUE(near(child->convertToWorldSpace(child->convertToNodeSpace(p)), p, 1e-2f));
    }
}

const SqueezeCase kSqueezeCases[] = {
    {"BottomEdgeKept", 0.0f, {0, 0, 1024, 614.4f}, {512, 307.2f}, {512, 384}},
    {"TopEdgeKept", 1.0f, {0, 153.6f, 1024, 614.4f}, {512, 460.8f}, {512, 384}},
    {"TopEdgeKeptTopPoint", 1.0f, {0, 153.6f, 1024, 614.4f}, {100, 768}, {100, 768}},
    {"TopEdgeKeptBottomPoint", 1.0f, {0, 153.6f, 1024, 614.4f}, {0, 153.6f}, {0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Table, SqueezedLayer, ::testing::ValuesIn(kSqueezeCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Geometry, FlattenedLayerMapsNoPointOntoItsContent) {
    Layer* layer = Layer::create();
    scene_->addChild(layer);
    layer->setAnchorPoint({0.5f, 0.0f});
    // A y scale of zero has no inverse, so no local point truly answers to a world point. What the
    // conversion returns must still fall outside the corner node's box, or a flattened layer would
    // take touches.
    layer->setScaleY(0.0f);
    Node* corner = addNode({0, 0}, layer);
    corner->setContentSize({100, 100});
    for (const Vec2 p : {Vec2{0, 0}, Vec2{512, 0}, Vec2{50, 50}, Vec2{1024, 768}}) {
        EXPECT_FALSE(corner->getBoundingBox().containsPoint(layer->convertToNodeSpace(p)));
    }
    // A sprite squeezed to nothing keeps its point: a point on it still hits it.
    Node* point = addNode({300, 300});
    point->setContentSize({40, 40});
    point->setScale(0.0f);
    // The box has shrunk to zero size at (300, 300). Since edges count as inside, that single
    // point is still contained.
    EXPECT_TRUE(point->getBoundingBox().containsPoint({300, 300}));
}

TEST_F(Geometry, LayerPositionNamesItsBottomLeftCorner) {
    Layer* layer = Layer::create();
    scene_->addChild(layer);
    layer->setPosition(10, 20);
    EXPECT_TRUE(near(layer->getBoundingBox(), {10, 20, 1024, 768}));
    // The pivot is the local centre (512, 384). Halving moves the left edge to 10 + 512 - 256 =
    // 266 and the bottom to 20 + 384 - 192 = 212.
    layer->setScale(0.5f);  // still pivots on the centre
    EXPECT_TRUE(near(layer->getBoundingBox(), {10 + 256, 20 + 192, 512, 384}));
}

// The child's centre is (150, 50) in the parent, (50, 0) from the parent's anchor. Doubled that is
// (100, 0), turned clockwise (0, -100), and added to (300, 200) it gives (300, 100). The child's
// corner lies at (145, 40), offset (45, -10), doubled (90, -20), turned (-20, -90), giving (280,
// 110).
TEST_F(Geometry, ChildOfAScaledRotatedParent) {
    Node* parent = addNode({300, 200});
    parent->setContentSize({200, 100});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setScale(2);
    parent->setRotation(90);
    Node* child = addNode({150, 50}, parent);
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});

    EXPECT_TRUE(near(child->convertToWorldSpace({5, 10}), {300, 100}));
    EXPECT_TRUE(near(child->convertToWorldSpace({0, 0}), {280, 110}));
    EXPECT_TRUE(near(child->convertToNodeSpace({300, 100}), {5, 10}));
    EXPECT_TRUE(near(child->convertToNodeSpace({280, 110}), {0, 0}));
    // The box is in the parent's space, untouched by the parent's own transform.
    EXPECT_TRUE(near(child->getBoundingBox(), {145, 40, 10, 20}));

    // Three levels: a grandparent's scale counts as well.
    Node* grand = addNode({0, 0});
    // Moving a node takes two steps, because addChild ignores a node that still has a parent. The
    // extra reference keeps it alive in between, when the old parent has let go and the new one
    // has not yet taken hold.
    parent->retain();
    parent->removeFromParent(false);
    grand->addChild(parent);
    parent->release();
    grand->setScale(0.5f);
    // The grandparent sits at the origin, so its scale just halves the earlier world point (300,
    // 100).
    EXPECT_TRUE(near(child->convertToWorldSpace({5, 10}), {150, 50}));
    EXPECT_TRUE(near(child->convertToNodeSpace({150, 50}), {5, 10}));
}

// ------------------------------------------------------------ children

using Children = EngineTest;

// Gives the children's tags as text in the order getChildren holds them, which is the order the
// tests below compare.
std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* c : parent->getChildren()) out.push_back(std::to_string(c->getTag()));
    return out;
}

// The sort is by z, and children with equal z keep the order in which they joined that z. Here -1
// holds 2 and 5, 0 holds 1, 3 and 6, and 2 holds 4.
TEST_F(Children, SortedByZThenByInsertion) {
    Node* root = addNode();
    const struct {
        int tag;
        int z;
    } adds[] = {{1, 0}, {2, -1}, {3, 0}, {4, 2}, {5, -1}, {6, 0}};
    // Kept in the order of adding, so nodes[k] has tag k + 1 however the children are sorted
    // later.
    std::vector<Node*> nodes;
    for (const auto& a : adds) {
        Node* n = Node::create();
        root->addChild(n, a.z, a.tag);
        nodes.push_back(n);
    }
    EXPECT_EQ(namesOf(root), (std::vector<std::string>{"2", "5", "1", "3", "6", "4"}));

    nodes[0]->setLocalZOrder(5);  // 1 to the top
    EXPECT_EQ(namesOf(root), (std::vector<std::string>{"2", "5", "3", "6", "4", "1"}));
    nodes[3]->setLocalZOrder(-1);  // 4 joins the back group, after those already there
    EXPECT_EQ(namesOf(root), (std::vector<std::string>{"2", "5", "4", "3", "6", "1"}));
    // Tag 2 was added before 3 and 6 but lands after them: changing z counts as a new arrival in
    // the group, and the original place is not restored.
    nodes[1]->setLocalZOrder(0);
    EXPECT_EQ(namesOf(root), (std::vector<std::string>{"5", "4", "3", "6", "2", "1"}));
    EXPECT_EQ(nodes[1]->getLocalZOrder(), 0);
}

TEST_F(Children, ChildByTagIsTheFirstInDrawingOrder) {
    Node* root = addNode();
    Node* late = Node::create();
    Node* early = Node::create();
    Node* other = Node::create();
    root->addChild(late, 3, 7);
    root->addChild(early, 1, 7);
    root->addChild(other, 0, 8);
    // Both carry tag 7. The one added second wins since its z of 1 sorts before 3, and raising it
    // to 4 below hands the answer to the other.
    EXPECT_EQ(root->getChildByTag(7), early);
    EXPECT_EQ(root->getChildByTag(8), other);
    EXPECT_EQ(root->getChildByTag(-1), nullptr);
    EXPECT_EQ(root->getChildByTag(9), nullptr);
    early->setLocalZOrder(4);
    EXPECT_EQ(root->getChildByTag(7), late);
    early->removeFromParent();
    EXPECT_EQ(root->getChildByTag(7), late);
}

TEST_F(Children, AddChildKeepsTheChildsOwnZAndTag) {
    Node* root = addNode();
    Node* child = Node::create();
    child->setLocalZOrder(-3);
    child->setTag(11);
    // The overload without z and tag must leave both as the child had them, where passing them
    // would overwrite them.
    root->addChild(child);
    EXPECT_EQ(child->getLocalZOrder(), -3);
    EXPECT_EQ(root->getChildByTag(11), child);
    EXPECT_EQ(child->getParent(), root);
    EXPECT_TRUE(child->isRunning());
}

TEST_F(Children, AddingANodeThatHasAParentDoesNothing) {
    Node* a = addNode();
    Node* b = addNode();
    Node* child = addNode({}, a);
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_TRUE(b->getChildren().empty());
    // A node cannot become its own child, which would make a cycle in the tree. The count of 1 is
    // the earlier child.
    a->addChild(a);
    EXPECT_EQ(a->getChildren().size(), 1u);
}

// ------------------------------------------------------------ ownership

class FailingNode : public Node {
public:
    // The flag is set before creation because the failing init leads to deletion inside
    // createWithInit, and the destructor writes through it. Being static, it serves one instance
    // at a time, and the pointed-to bool must outlive that node.
    static FailingNode* create(bool* destroyed) {
        flag = destroyed;
        return createWithInit<FailingNode>();
    }
    bool init() override { return false; }
    ~FailingNode() override {
        if (flag) *flag = true;
    }
    static inline bool* flag = nullptr;
};

using Ownership = EngineTest;

TEST_F(Ownership, CreatedNodeNotRetainedDiesAtTheEndOfTheFrame) {
    bool loose = false;
    bool kept = false;
    TrackedNode::create(&loose);
    Node* keptNode = TrackedNode::create(&kept);
    scene_->addChild(keptNode);
    EXPECT_FALSE(loose);
    runFrames(1);
    EXPECT_TRUE(loose);
    EXPECT_FALSE(kept);
    // Gone before `kept` is: the scene's teardown after the test would write to it.
    keptNode->removeFromParent();
    EXPECT_TRUE(kept);
}

TEST_F(Ownership, NodeCreatedDuringAFrameAlsoDiesAtItsEnd) {
    bool destroyed = false;
    Node* host = addNode();
    // A delay of 0 fires within the next frame, so the node is created while the frame is running.
    // The same frame's end must drop it rather than the following one.
    host->scheduleOnce([&](float) { TrackedNode::create(&destroyed); }, 0, "make");
    runFrames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(Ownership, RemovalReleasesAndTheSubtreeGoesWithIt) {
    bool parentGone = false;
    bool childGone = false;
    auto* parent = TrackedNode::create(&parentGone);
    scene_->addChild(parent);
    parent->addChild(TrackedNode::create(&childGone));
    // The frame drops the reference left over from creation, so the scene's is the last one.
    // Without this step the count would be higher and removal would not destroy the node at once.
    runFrames(1);
    EXPECT_EQ(parent->referenceCount(), 1);
    parent->removeFromParent();
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(childGone);
}

TEST_F(Ownership, CreateWhoseInitFailsDeletesAndReturnsNull) {
    bool destroyed = false;
    EXPECT_EQ(FailingNode::create(&destroyed), nullptr);
    EXPECT_TRUE(destroyed);
    // Draining the pool would touch the deleted node if its creation had left an entry there.
    runFrames(1);  // nothing dangling in the pool
}

TEST_F(Ownership, RemovingWithCleanupStopsTheWholeSubtree) {
    Node* parent = addNode();
    Node* child = addNode({}, parent);
    int fired = 0;
    child->schedule([&](float) { ++fired; }, 0, "tick");
    child->runAction(MoveBy::create(1, {10, 0}));
    // Keeps the subtree alive after removal, so that the child's action and timer counts can be
    // read and the parent added again.
    parent->retain();
    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0);
    EXPECT_EQ(child->timerCount(), 0);
    scene_->addChild(parent);
    parent->release();
    // Being back in a running scene must not revive what was stopped: ten frames pass with no tick
    // and no movement.
    runFrames(10);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(child->getPositionX(), 0);
}

// ------------------------------------------------------------ node storage

std::uintptr_t address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// The payload alone exceeds the 512 bytes a slot can serve, so this node takes the other
// allocation path.
struct BigNode : Node {
    static BigNode* create() { return createWithInit<BigNode>(); }
    char payload[1024] = {};
};

using NodeStorage = EngineTest;

TEST_F(NodeStorage, NodesMadeInARowLieSideBySideAndFreedSlotsAreReused) {
    if (!slab::pooling()) GTEST_SKIP() << "the general heap serves nodes in this build";
    // Slots earlier tests gave back are taken first, so the nodes below get fresh ones.
    std::vector<void*> given(slab::slotsFree(sizeof(Node)));
    // Takes every free slot of the node's size out of circulation. They are held until the last
    // check, as giving them back earlier would change the counts and the addresses.
    for (void*& block : given) block = slab::allocate(sizeof(Node));
    const std::size_t before = slab::slotsInUse();
    Node* a = addNode();
    Node* b = addNode();
    Node* c = addNode();
    runFrames(1);  // only the scene holds them now
    EXPECT_EQ(address(a) % 64, 0u);
    EXPECT_EQ(slab::slotsInUse(), before + 3);
    // Either the next fresh slot or, after a chunk boundary, a new chunk.
    const std::uintptr_t stride = address(b) - address(a);
    EXPECT_GE(stride, sizeof(Node));
    // Slots start at multiples of 64, so the distance is the node's size rounded up: a size of 200
    // would give 256. The subtraction is unsigned, so b lying below a would wrap to a huge value
    // and fail here.
    EXPECT_LT(stride, sizeof(Node) + 64);
    b->removeFromParent();
    EXPECT_EQ(slab::slotsInUse(), before + 2);
    EXPECT_EQ(addNode(), b);  // the slot just given back
    // Drops the new node's creation reference, so that removing the children below frees its slot
    // immediately.
    runFrames(1);
    a->removeFromParent();
    c->removeFromParent();
    scene_->removeAllChildren();
    EXPECT_EQ(slab::slotsInUse(), before);
    for (void* block : given) slab::deallocate(block, sizeof(Node));
}

TEST_F(NodeStorage, BlocksOfEverySizeAreServedAndGivenBack) {
    const std::size_t before = slab::slotsInUse();
    std::vector<std::pair<void*, std::size_t>> blocks;
    // The sizes straddle the 64-byte step and the 512-byte limit. The first six fit slots, while
    // 513 and 4096 go to the general heap and leave the count alone.
    for (std::size_t size : {1, 63, 64, 65, 200, 512, 513, 4096}) {
        void* block = slab::allocate(size);
        std::memset(block, 0xab, size);
        if (slab::pooling() && size <= 512) {
            EXPECT_EQ(address(block) % 64, 0u) << size;
        }
        blocks.emplace_back(block, size);
    }
    EXPECT_EQ(slab::slotsInUse(), before + (slab::pooling() ? 6 : 0));
    // The size passed back must be the one asked for, since deallocate is told nothing else about
    // where the block came from.
    for (auto [block, size] : blocks) slab::deallocate(block, size);
    EXPECT_EQ(slab::slotsInUse(), before);
    // A node too big for a slot goes to the general heap and back.
    scene_->addChild(BigNode::create());
    runFrames(1);
    EXPECT_EQ(slab::slotsInUse(), before);
    scene_->removeAllChildren();
}

}  // namespace
}  // namespace fq::test
