/*
 * Runs actions on nodes through the director's steps and compares the nodes' state with values
 * worked out by hand. Two tables carry the bulk: one reads a value after a single elapsed time,
 * the other follows the whole state of a node frame by frame. Between them, separate tests cover
 * timing, blinking, composites, nodes removed by their own callbacks, and the sprite and progress
 * actions. Nearly all expectations rest on one rule: the first step of a newly run action counts
 * no time, so a test makes one extra step before its durations begin to count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/action/Animation.h"
#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace fq::test {
namespace {

// ------------------------------------------------------------ value tables

// Reads two numbers off a node: whatever the action under test changes.
using Reader = std::function<Vec2(const Node*)>;

Vec2 position(const Node* n) {
    return n->getPosition();
}
Vec2 scales(const Node* n) {
    return {n->getScaleX(), n->getScaleY()};
}
// One number goes in x and 0 in y, so that a single Vec2 comparison serves all the readers.
Vec2 rotation(const Node* n) {
    return {n->getRotation(), 0};
}
Vec2 opacity(const Node* n) {
    return {static_cast<float>(n->getOpacity()), 0};
}
// Watches two properties at once, for the Spawn cases whose parts change different ones.
Vec2 xAndRotation(const Node* n) {
    return {n->getPositionX(), n->getRotation()};
}

// One row of the value table. The action is built by a function rather than stored, so it comes
// into being inside the running test and not while the static table is set up. `setup` may be
// null, which leaves the node as addNode made it.
struct ValueCase {
    const char* name;
    std::function<ActionPtr()> make;
    std::function<void(Node*)> setup;
    float elapsed;  // seconds after the first step
    Reader read;
    Vec2 expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class ActionValues : public EngineTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ActionValues, ValueAtElapsedTime) {
    const ValueCase& c = GetParam();
    Node* node = addNode();
    if (c.setup) c.setup(node);
    node->runAction(c.make());
    director()->step(kFrame);  // the first step counts no time
    // With an elapsed time of 0 the node is read after the first step alone, which is what shows
    // that zero-duration actions are done at once.
    if (c.elapsed > 0) director()->step(c.elapsed);
    EXPECT_TRUE(near(c.read(node), c.expected, 2e-3f)) << c.name;
}

// Fades round halves up: 255 to 0 gives 127.5 half way, expected as 128. For RotateTo the start is
// first reduced to within one turn, then a difference above 180 loses 360: from 0 to 190 becomes
// -170, from -30 to 300 is 330 and becomes -30, ending at -60, and 720 becomes one full turn,
// ending at 360. Composites add up their parts: three runs of 10 in 0.5 s each stand at 10 + 5 =
// 15 after 0.75 s, and a finished Spawn part holds its end while the longer one goes on.
const ValueCase kValueCases[] = {
    {"MoveToAtStart", [] { return MoveTo::create(1, Vec2(100, 50)); }, nullptr, 0, position, {0, 0}},
    {"MoveToQuarter", [] { return MoveTo::create(1, Vec2(100, 50)); }, nullptr, 0.25f, position, {25, 12.5f}},
    {"MoveToEnd", [] { return MoveTo::create(1, Vec2(100, 50)); }, nullptr, 1, position, {100, 50}},
    {"MoveToPastEndHolds", [] { return MoveTo::create(1, Vec2(100, 50)); }, nullptr, 3, position, {100, 50}},
    {"MoveToFromOffset",
     [] { return MoveTo::create(2, Vec2(0, 0)); },
     [](Node* n) { n->setPosition(40, -20); },
     1,
     position,
     {20, -10}},
    {"MoveByHalf",
     [] { return MoveBy::create(2, Vec2(-40, 80)); },
     [](Node* n) { n->setPosition(10, 10); },
     1,
     position,
     {-10, 50}},
    {"MoveByEnd",
     [] { return MoveBy::create(2, Vec2(-40, 80)); },
     [](Node* n) { n->setPosition(10, 10); },
     2,
     position,
     {-30, 90}},
    {"ScaleUniformHalf", [] { return ScaleTo::create(1, 3); }, nullptr, 0.5f, scales, {2, 2}},
    {"ScaleUniformFromCurrent",
     [] { return ScaleTo::create(1, 0); },
     [](Node* n) { n->setScale(2, 4); },
     0.5f,
     scales,
     {1, 2}},
    {"ScalePerAxisHalf", [] { return ScaleTo::create(1, 2, 0.5f); }, nullptr, 0.5f, scales, {1.5f, 0.75f}},
    {"ScalePerAxisEnd", [] { return ScaleTo::create(1, 2, 0.5f); }, nullptr, 1, scales, {2, 0.5f}},
    {"FadeToHalfRoundsHalfUp", [] { return FadeTo::create(1, 0); }, nullptr, 0.5f, opacity, {128, 0}},
    {"FadeToEnd", [] { return FadeTo::create(1, 0); }, nullptr, 1, opacity, {0, 0}},
    {"FadeToUpFromCurrent",
     [] { return FadeTo::create(1, 200); },
     [](Node* n) { n->setOpacity(100); },
     0.5f,
     opacity,
     {150, 0}},
    {"FadeInQuarter", [] { return FadeIn::create(1); }, [](Node* n) { n->setOpacity(0); }, 0.25f, opacity, {64, 0}},
    {"FadeOutHalf", [] { return FadeOut::create(2); }, nullptr, 1, opacity, {128, 0}},
    {"FadeOutEnd", [] { return FadeOut::create(2); }, nullptr, 2, opacity, {0, 0}},
    {"RotateTo720Mid", [] { return RotateTo::create(1, 720); }, nullptr, 0.5f, rotation, {180, 0}},
    {"RotateTo720Ends360", [] { return RotateTo::create(1, 720); }, nullptr, 1, rotation, {360, 0}},
    {"RotateTo720From360Mid",
     [] { return RotateTo::create(1, 720); },
     [](Node* n) { n->setRotation(360); },
     0.5f,
     rotation,
     {180, 0}},
    {"RotateTo720From360End",
     [] { return RotateTo::create(1, 720); },
     [](Node* n) { n->setRotation(360); },
     1,
     rotation,
     {360, 0}},
    {"RotateTo190GoesBackwards", [] { return RotateTo::create(1, 190); }, nullptr, 1, rotation, {-170, 0}},
    {"RotateTo190Mid", [] { return RotateTo::create(1, 190); }, nullptr, 0.5f, rotation, {-85, 0}},
    {"RotateTo300FromMinus30",
     [] { return RotateTo::create(1, 300); },
     [](Node* n) { n->setRotation(-30); },
     1,
     rotation,
     {-60, 0}},
    {"RotateTo300FromMinus30Mid",
     [] { return RotateTo::create(1, 300); },
     [](Node* n) { n->setRotation(-30); },
     0.5f,
     rotation,
     {-45, 0}},
    {"RotateToReducesStart",
     [] { return RotateTo::create(1, 10); },
     [](Node* n) { n->setRotation(730); },
     1,
     rotation,
     {10, 0}},
    {"RotateByKeepsTurning",
     [] { return RotateBy::create(1, 450); },
     [](Node* n) { n->setRotation(10); },
     1,
     rotation,
     {460, 0}},
    {"ZeroDurationMoveToDoneAtOnce", [] { return MoveTo::create(0, Vec2(5, 7)); }, nullptr, 0, position, {5, 7}},
    {"ZeroDurationFadeDoneAtOnce", [] { return FadeTo::create(0, 10); }, nullptr, 0, opacity, {10, 0}},
    {"SequenceSecondHalf",
     [] { return Sequence::create(MoveTo::create(1, Vec2(100, 0)), MoveBy::create(1, Vec2(0, 100))); },
     nullptr,
     1.5f,
     position,
     {100, 50}},
    {"SpawnShortOneHolds",
     [] { return Spawn::create(MoveTo::create(0.5f, Vec2(50, 0)), RotateBy::create(2, 90)); },
     nullptr,
     1,
     xAndRotation,
     {50, 45}},
    {"SpawnLongestSetsEnd",
     [] { return Spawn::create(MoveTo::create(0.5f, Vec2(50, 0)), RotateBy::create(2, 90)); },
     nullptr,
     2,
     xAndRotation,
     {50, 90}},
    {"RepeatMoveByMidway",
     [] { return Repeat::create(MoveBy::create(0.5f, Vec2(10, 0)), 3); },
     nullptr,
     0.75f,
     position,
     {15, 0}},
    {"RepeatMoveByAddsEachTime",
     [] { return Repeat::create(MoveBy::create(0.5f, Vec2(10, 0)), 3); },
     nullptr,
     10,
     position,
     {30, 0}},
    {"EaseBackOutOvershoots",
     [] { return EaseBackOut::create(MoveTo::create(1, Vec2(100, 0))); },
     nullptr,
     0.5f,
     position,
     {108.76975f, 0}},
    {"EaseBackOutSettles",
     [] { return EaseBackOut::create(MoveTo::create(1, Vec2(100, 0))); },
     nullptr,
     1,
     position,
     {100, 0}},
};

// The case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, ActionValues, ::testing::ValuesIn(kValueCases),
                         [](const auto& p) { return std::string(p.param.name); });

// ------------------------------------------------------------ timing

using ActionTiming = EngineTest;

// Sixty-one steps in all: one at time 0, thirty to reach the middle, twenty-nine that leave the
// action one frame short and still listed, and one that lands on the end and drops it.
TEST_F(ActionTiming, FirstStepCountsNoTimeAndDurationEndsSixtyFramesLater) {
    Node* node = addNode();
    node->runAction(MoveTo::create(1, {60, 0}));
    runFrames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    runFrames(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    runFrames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTiming, ZeroDurationActionsFinishInTheirFirstStep) {
    int calls = 0;
    // The two makers with callbacks share `calls`: the sequence adds 1 and the repeat adds 3,
    // which makes the 4 expected at the end. The others add nothing.
    const std::function<ActionPtr()> makers[] = {
        [] { return MoveBy::create(0, Vec2(3, 0)); },
        [] { return DelayTime::create(0); },
        [&] { return Sequence::create(CallFunc::create([&] { ++calls; }), Hide::create()); },
        [&] { return Repeat::create(CallFunc::create([&] { ++calls; }), 3); },
        [] { return Spawn::create(ScaleTo::create(0, 2), FadeTo::create(0, 0)); },
    };
    for (const auto& make : makers) {
        Node* node = addNode();
        node->runAction(make());
        runFrames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    }
    EXPECT_EQ(calls, 4);
}

// After the step at time 0 and 30 more, the move stands half way at x = 30. Stopping must neither
// jump to the end nor go back to the start, so both values are noted first and compared a second
// later.
TEST_F(ActionTiming, StopAllActionsLeavesTheTargetWhereItIs) {
    Node* node = addNode();
    node->runAction(MoveTo::create(1, {60, 0}));
    node->runAction(FadeTo::create(1, 0));
    runFrames(31);
    const Vec2 where = node->getPosition();
    const int alpha = node->getOpacity();
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    runFrames(60);
    EXPECT_EQ(node->getPosition(), where);
    EXPECT_EQ(node->getOpacity(), alpha);
    EXPECT_NEAR(where.x, 30, 1e-3);
}

TEST_F(ActionTiming, ActionsRunOnlyWhileTheNodeIsInTheRunningScene) {
    Node* node = Node::create();
    node->retain();  // kept alive off stage
    node->runAction(MoveBy::create(1, {60, 0}));
    runFrames(30);
    // The action was started before the node had a scene, so these 30 frames do not even use up
    // its step at time 0. That is why 31 frames are needed below to get half way.
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    scene_->addChild(node);
    runFrames(31);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->removeFromParent(false);  // paused, not cleaned up
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    scene_->addChild(node);
    // Here 30 frames are enough: the action goes on from its stored time, and the first frame
    // after the return counts in full.
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    node->release();
}

// Each node's actions are found through the node, also after other nodes'
// removed actions have been dropped and the survivors moved down.
TEST_F(ActionTiming, StoppingFindsTheNodesOwnActionsAfterOthersAreDropped) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 6; ++i) nodes.push_back(addNode());
    // Indexed like `nodes`, so that one action of one node can be stopped by its pointer later.
    std::vector<Action*> turns;
    // Interleaved: every node's move, then every node's turn and blink.
    for (Node* n : nodes) n->runAction(MoveBy::create(10, {100, 0}));
    // Eighteen actions are now listed, with the three of any one node not next to each other.
    // Stopping nodes 0, 2 and 4 therefore leaves gaps throughout the list.
    for (Node* n : nodes) {
        turns.push_back(n->runAction(RotateBy::create(10, 100)));
        n->runAction(Blink::create(10, 1));  // hidden in the first half; stopping shows it again
    }
    for (int i : {0, 2, 4}) nodes[static_cast<std::size_t>(i)]->stopAllActions();
    runFrames(2);  // the stopped entries are dropped
    // Node 1 loses its turn and keeps its move and blink; node 3 loses all three, by now from
    // entries that have changed places.
    nodes[1]->stopAction(turns[1]);
    nodes[3]->stopAllActions();
    EXPECT_EQ(nodes[1]->getNumberOfRunningActions(), 2);
    EXPECT_EQ(nodes[3]->getNumberOfRunningActions(), 0);
    EXPECT_EQ(nodes[5]->getNumberOfRunningActions(), 3);
    // The blink had node 3 hidden, as 5 s of its 10 s are the hidden half.
    EXPECT_TRUE(nodes[3]->isVisible());
    const float turned = nodes[1]->getRotation();
    runFrames(6);
    EXPECT_EQ(nodes[1]->getRotation(), turned);
    // Node 1 still moves while node 3 stands still, and it keeps level with the untouched node 5:
    // neither stop hit a neighbour's action.
    EXPECT_GT(nodes[1]->getPositionX(), nodes[3]->getPositionX());
    EXPECT_EQ(nodes[1]->getPositionX(), nodes[5]->getPositionX());
    EXPECT_GT(nodes[5]->getRotation(), turned);
    // Node 0 was stopped before any step, so its move never took effect.
    EXPECT_EQ(nodes[0]->getPositionX(), 0);
    // Two actions are left on node 1 and three on node 5.
    EXPECT_EQ(director()->getActionManager()->size(), 5u);
}

// ------------------------------------------------------------ blink

using BlinkTest = EngineTest;

TEST_F(BlinkTest, BlinksAndRestoresVisibilityAtTheEnd) {
    Node* node = addNode();
    node->runAction(Blink::create(1, 2));  // slices of 0.5 s, visible in the second half of each
    runFrames(1);
    EXPECT_FALSE(node->isVisible());
    const struct {
        float dt;
        // Elapsed times are 0.3, 0.6, 0.8 and 0.9 s. Within their 0.5 s slices these fall at 0.3,
        // 0.1, 0.3 and 0.4, and from 0.25 on the node is shown.
        bool visible;
    } steps[] = {{0.3f, true}, {0.3f, false}, {0.2f, true}, {0.1f, true}};
    for (const auto& s : steps) {
        director()->step(s.dt);
        EXPECT_EQ(node->isVisible(), s.visible);
    }
    director()->step(0.2f);  // past the end
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// Both start values are tried, because a blink that simply showed the node when stopped would pass
// with a visible one and fail with a hidden one.
TEST_F(BlinkTest, StoppedMidwayGivesBackTheStartVisibility) {
    for (const bool startVisible : {true, false}) {
        Node* node = addNode();
        node->setVisible(startVisible);
        Action* blink = node->runAction(Blink::create(1, 4));
        runFrames(1);
        // Four blinks in 1 s make slices of 0.25 s, hidden for the first 0.125 s. So 0.05 s finds
        // the node hidden and 0.2 s finds it shown.
        director()->step(startVisible ? 0.05f : 0.2f);  // the opposite of the start value
        EXPECT_NE(node->isVisible(), startVisible);
        node->stopAction(blink);
        EXPECT_EQ(node->isVisible(), startVisible);
    }
}

TEST_F(BlinkTest, StopAllActionsAlsoRestores) {
    Node* node = addNode();
    node->runAction(Blink::create(1, 2));
    runFrames(2);
    // One frame of time has passed, well inside the hidden first 0.25 s. The check makes sure
    // there is something to restore.
    ASSERT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

// ------------------------------------------------------------ composites

using CompositeTest = EngineTest;

// Hide acts in the step at time 0. Show and the first callback act in the very step that completes
// the move at 1 s, not one frame later, and the last callback waits for the delay to end at 2 s.
TEST_F(CompositeTest, InstantActionsTakeEffectInTheStepTheSequenceReachesThem) {
    Node* node = addNode();
    int middle = 0;
    int last = 0;
    node->runAction(Sequence::create(Hide::create(), MoveBy::create(1, {10, 0}), Show::create(),
                                     CallFunc::create([&] { ++middle; }), DelayTime::create(1),
                                     CallFunc::create([&] { ++last; })));
    runFrames(1);
    EXPECT_FALSE(node->isVisible());
    director()->step(0.5f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(middle, 0);
    director()->step(0.5f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(middle, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    // The delay is now 0.01 s short of its end, so the last callback must still be waiting.
    director()->step(0.99f);
    EXPECT_EQ(last, 0);
    director()->step(0.01f);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(middle, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// From (10, 0) the node goes to (20, 0), then (25, 5), and the last move takes it to (25, 0). Had
// each move taken its start when the sequence began, the last one would end at (10, -5).
TEST_F(CompositeTest, SequenceStartsEachActionFromWhereThePreviousLeftIt) {
    Node* node = addNode({10, 0});
    node->runAction(Sequence::create(MoveTo::create(0.5f, {20, 0}), MoveBy::create(0.5f, {5, 5}),
                                     ScaleTo::create(0.5f, 2), MoveBy::create(0.5f, {0, -5})));
    runFrames(1 + 120);
    EXPECT_TRUE(near(node->getPosition(), {25, 0}));
    EXPECT_FLOAT_EQ(node->getScale(), 2);
}

// One run is 0.5 s, so 60 frames of time hold two runs and 120 hold all four. The final 120 frames
// show that no fifth run follows.
TEST_F(CompositeTest, RepeatRunsItsCallbackExactlyNTimes) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })), 4));
    runFrames(1 + 60);
    EXPECT_EQ(calls, 2);
    runFrames(60);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    runFrames(120);
    EXPECT_EQ(calls, 4);
}

TEST_F(CompositeTest, RepeatRestartsFromCurrentValuesOverFrames) {
    Node* node = addNode({5, 0});
    node->runAction(Repeat::create(MoveBy::create(0.25f, {10, 2}), 5));
    // Five runs of 0.25 s are 75 frames. The 10 spare frames would reveal a sixth run: x must stay
    // at 5 + 5 * 10 = 55.
    runFrames(1 + 75 + 10);
    EXPECT_TRUE(near(node->getPosition(), {55, 10}));
}

TEST_F(CompositeTest, RepeatForeverKeepsMovingFromCurrentValues) {
    Node* node = addNode();
    int cycles = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++cycles; }))));
    // Three seconds hold six runs of 0.5 s, each adding 10 to where the last one ended. The
    // tolerance allows for small rounding of the frame times across the run boundaries.
    runFrames(1 + 180);
    EXPECT_NEAR(node->getPositionX(), 60, 0.05);
    EXPECT_EQ(cycles, 6);
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 70, 0.05);
    // An endless action stays listed until something stops it.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

TEST_F(CompositeTest, RepeatForeverRotateByTurnsEveryCycle) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(RotateBy::create(0.25f, 90)));
    runFrames(1 + 60);
    // Four quarter turns add up to 360; the angle is not wrapped back to 0.
    EXPECT_NEAR(node->getRotation(), 360, 0.05);
}

TEST_F(CompositeTest, EaseBackOutOvershootsThenSettlesExactly) {
    Node* node = addNode();
    node->runAction(EaseBackOut::create(MoveTo::create(1, {100, 0})));
    float highest = 0;
    // The peak lies somewhere between start and end, so the largest x over all 61 steps is kept.
    // The final x is compared exactly, because an overshooting curve must not leave a remainder.
    for (int i = 0; i < 61; ++i) {
        director()->step(kFrame);
        highest = std::max(highest, node->getPositionX());
    }
    EXPECT_GT(highest, 105);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(CompositeTest, OneActionRunsOnTwoNodesEachWithItsOwnState) {
    Node* first = addNode();
    Node* second = addNode({100, 0});
    // The same action object is run on both nodes at different times, so progress and start values
    // must belong to the run and not to the object. If they were shared, starting it on the second
    // node would disturb the first.
    const ActionPtr action = Sequence::create(Spawn::create(MoveBy::create(0.5f, {10, 0}), FadeTo::create(0.5f, 55)),
                                              Repeat::create(MoveBy::create(0.25f, {0, 10}), 2));
    first->runAction(action);
    runFrames(1);
    director()->step(0.25f);
    second->runAction(action);  // a quarter of a second behind
    runFrames(1);
    director()->step(0.25f);
    // The first node is 0.5 s and one frame along. The spawn is done, and one frame of the 0.25 s
    // move gives 10 * (1/60) / 0.25 = 0.6667.
    EXPECT_TRUE(near(first->getPosition(), {10, 0.6667f}, 1e-3f));
    EXPECT_EQ(first->getOpacity(), 55);
    EXPECT_TRUE(near(second->getPosition(), {105, 0}));
    // The second node is 0.25 s along, half way from 255 to 55.
    EXPECT_EQ(second->getOpacity(), 155);
    director()->step(0.5f);
    EXPECT_TRUE(near(first->getPosition(), {10, 20}));
    EXPECT_EQ(first->getNumberOfRunningActions(), 0);
    // At 0.75 s the second node has finished the spawn and one of two upward moves, so its action
    // is still listed.
    EXPECT_TRUE(near(second->getPosition(), {110, 10}));
    EXPECT_EQ(second->getNumberOfRunningActions(), 1);
}

// ------------------------------------------------------------ removal from within an action

TEST_F(CompositeTest, CallFuncRemovingItsNodeStopsTheRestOfTheSequence) {
    bool destroyed = false;
    Node* parent = addNode();
    Node* node = TrackedNode::create(&destroyed);
    parent->addChild(node);
    int after = 0;
    // The callback takes out the node and then its parent while the node's own sequence is being
    // stepped. Neither the next callback nor the move may run afterwards.
    node->runAction(Sequence::create(CallFunc::create([node, parent] {
                                         node->removeFromParent();
                                         parent->removeFromParent();
                                     }),
                                     CallFunc::create([&] { ++after; }), MoveBy::create(1, {10, 0})));
    // A second action on the same node checks that all of its actions go, not just the one whose
    // callback removed it.
    node->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    runFrames(3);
    // Nothing in the test retains the node, so it must be gone once the step has let go of it.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(director()->getActionManager()->size(), 0u);
}

// Removal without cleanup pauses the sequence between two instant actions. The second callback
// would normally run in the same step; here it has to wait, and it runs in the first frame after
// the node is back. The extra retain keeps the node alive while it has no parent.
TEST_F(CompositeTest, SequenceTakenOffTheStageByItsCallFuncWaitsForTheNextEntry) {
    Node* node = addNode();
    node->retain();
    int after = 0;
    node->runAction(Sequence::create(CallFunc::create([node] { node->removeFromParent(false); }),
                                     CallFunc::create([&] { ++after; })));
    runFrames(3);
    EXPECT_EQ(after, 0);
    scene_->addChild(node);
    runFrames(1);
    EXPECT_EQ(after, 1);
    node->release();
}

// ------------------------------------------------------------ animate and progress

using AnimateTest = EngineTest;

TEST_F(AnimateTest, ShowsEachFrameAtItsTimeWithItsOwnSize) {
    TempAssets assets;
    assets.png("a.png", 10, 20);
    assets.png("b.png", 30, 40);
    assets.png("c.png", 5, 6);
    Sprite* sprite = Sprite::create();
    scene_->addChild(sprite);
    sprite->runAction(Animate::create({"a.png", "b.png", "c.png"}, 0.1f));
    // The frame counts add up to 1, 6, 7, 13 and 73. Less the step at time 0, that is 0, 5, 6, 12
    // and 72 frames of time, and a picture lasts 6: the seventh step is the first to show b.png,
    // the thirteenth the first to show c.png. The last picture stays after the end.
    const struct {
        int frames;
        const char* file;
        Size size;
    } expect[] = {{1, "a.png", {10, 20}},
                  {5, "a.png", {10, 20}},
                  {1, "b.png", {30, 40}},
                  {6, "c.png", {5, 6}},
                  {60, "c.png", {5, 6}}};
    for (const auto& e : expect) {
        runFrames(e.frames);
        EXPECT_EQ(sprite->getFileName(), e.file);
        EXPECT_EQ(sprite->getContentSize(), e.size);
        EXPECT_EQ(sprite->getTextureRect().size, e.size);
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
}

TEST_F(AnimateTest, AnimateFramesReplaceACroppedRectangle) {
    TempAssets assets;
    assets.png("big.png", 64, 64);
    assets.png("small.png", 8, 4);
    Sprite* sprite = Sprite::create("big.png");
    scene_->addChild(sprite);
    // Leaves a 16 x 16 crop of the larger picture; the animation has to replace this rectangle
    // with the new picture's full 8 x 4, and do so in its first step.
    sprite->setTextureRect({0, 0, 16, 16});
    sprite->runAction(Animate::create({"small.png"}, 0.1f));
    runFrames(1);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
}

TEST_F(AnimateTest, ProgressActionsMoveThePercentage) {
    ProgressBar* bar = ProgressBar::create("");
    scene_->addChild(bar);
    bar->setPercentage(40);
    bar->runAction(ProgressTo::create(1, 100));
    runFrames(1);
    director()->step(0.5f);
    // Half way from the current 40 to 100.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 70);
    bar->stopAllActions();
    bar->runAction(ProgressFromTo::create(1, 20, 80));
    runFrames(1);
    // ProgressFromTo sets its own start of 20 in the first step, whatever the bar showed before;
    // the stopped action had left it at 70.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 20);
    director()->step(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80);
}

// ------------------------------------------------------------ regression cases

// Whole timelines frame by frame: uneven frames (none, short, ones that cross
// several steps or runs), a stretch off the stage, and calls that stop, start or
// remove actions and nodes in the middle of a step. Durations and frames are
// binary fractions, so every expected value below is worked out by hand exactly.
struct Seen {
    // `actions` is the number still running on the node and `calls` the number of callbacks so
    // far. Together with the drawn values they show when an action ended, not just where it left
    // the node.
    Vec2 position;
    Vec2 scale;
    float rotation;
    int opacity;
    bool visible;
    int actions;
    int calls;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "position (" << s.position.x << ", " << s.position.y << ") scale (" << s.scale.x << ", " << s.scale.y
              << ") rotation " << s.rotation << " opacity " << s.opacity << " visible " << s.visible << " actions "
              << s.actions << " calls " << s.calls;
}

// Floats may differ by less than 1e-4; opacity, visibility and the two counts must match exactly,
// so a rounding change in a fade shows up here.
bool same(const Seen& a, const Seen& b) {
    return near(a.position, b.position, 1e-4f) && near(a.scale, b.scale, 1e-4f) &&
           std::abs(a.rotation - b.rotation) < 1e-4f && a.opacity == b.opacity && a.visible == b.visible &&
           a.actions == b.actions && a.calls == b.calls;
}

/// One frame of `dt` (negative: take the node off the stage, or put it back, first).
struct Frame {
    // Seconds for one step. In a row that holds kToggleStage no step is made and `after` is
    // ignored, which is why those rows leave it empty.
    float dt;
    Seen after;
};
// Compared for equality, which works because rows use this constant itself. No real step can be
// negative.
constexpr float kToggleStage = -1;

struct TimelineCase {
    const char* name;
    // Sets up the node and starts its actions before the first frame. Callbacks keep a reference
    // to `calls`, which lives in the test body for as long as the frames are stepped.
    std::function<void(Node* node, int& calls)> start;
    std::vector<Frame> frames;
};

void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

class Timelines : public EngineTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(Timelines, StateAfterEveryFrame) {
    Node* node = addNode();
    node->retain();  // outlives a removal from within its own action
    int calls = 0;
    GetParam().start(node, calls);
    int frame = 0;
    for (const Frame& f : GetParam().frames) {
        if (f.dt == kToggleStage) {
            // The node's parent decides the direction, so the same row also brings back a node
            // that a callback has taken off. Removal without cleanup keeps the actions: in
            // StageToggledByTheTest a 2 s step off the stage leaves x at 4, and 0.125 s after the
            // return gives 6.
            if (node->getParent()) {
                node->removeFromParent(false);
            } else {
                scene_->addChild(node);
            }
            continue;
        }
        director()->step(f.dt);
        // Read after the step is complete, so callbacks and removals within it are already
        // included.
        const Seen seen{node->getPosition(),
                        {node->getScaleX(), node->getScaleY()},
                        node->getRotation(),
                        node->getOpacity(),
                        node->isVisible(),
                        node->getNumberOfRunningActions(),
                        calls};
        EXPECT_TRUE(same(seen, f.after)) << "frame " << frame << ": " << seen << "\n expected " << f.after;
        // Toggles are skipped above, so the number in a failure message counts steps and not rows
        // of the table.
        ++frame;
    }
    node->release();
}

// Holds a reference to the counter, not a copy, so the test sees the calls made during the steps.
std::shared_ptr<CallFunc> counting(int& calls) {
    return CallFunc::create([&calls] { ++calls; });
}

// A row reads dt, then position, scale, rotation, opacity, visible, running actions and calls.
// Each case opens with a kFrame step that counts no time; times after it add up from row to row.
const TimelineCase kTimelines[] = {
    // Start rotation 400 (reduced to 40 for RotateTo), opacity 200; one run lasts 1.25 s.
    {"LoopOfFiveSteps",
     [](Node* n, int& calls) {
         // The rotation reads 400 until RotateTo starts at 0.5 s. From then on the turn runs from
         // 40 to 90. The fade is half way from 200 at 0.875 s, hence 160, and in later runs it
         // stays at 120 because it starts there.
         n->setRotation(400);
         n->setOpacity(200);
         n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {8, 4}), RotateTo::create(0.25f, 90),
                                                             FadeTo::create(0.25f, 120), DelayTime::create(0.25f),
                                                             counting(calls))));
     },
     {{kFrame, {{0, 0}, {1, 1}, 400, 200, true, 1, 0}},
      {0.25f, {{4, 2}, {1, 1}, 400, 200, true, 1, 0}},
      {0.5f, {{8, 4}, {1, 1}, 90, 200, true, 1, 0}},  // the turn ends as the fade starts
      {0.125f, {{8, 4}, {1, 1}, 90, 160, true, 1, 0}},
      {0, {{8, 4}, {1, 1}, 90, 160, true, 1, 0}},
      {0.375f, {{8, 4}, {1, 1}, 90, 120, true, 1, 1}},  // the run ends; the next starts from here
      // 2.5 s: the rest of the second run and all of the third, carried over.
      {2.5f, {{24, 12}, {1, 1}, 90, 120, true, 1, 3}},
      // The third run ended in the last frame: the fourth starts now with the 0.25 s past its end.
      {0.25f, {{28, 14}, {1, 1}, 90, 120, true, 1, 3}}}},
    {"EveryKindInOneSequence",
     [](Node* n, int& calls) {
         // The run lasts 1.5 s and its rows cross several boundaries. At 0.25 s the move ends and
         // Hide acts in the same step; at 0.5 s the scale ends and Show acts. The 0.3125 s row
         // finishes the turn at 1 s and spends the remaining 0.0625 s on half the fade out.
         n->runAction(Sequence::create(MoveTo::create(0.25f, {100, 50}), Hide::create(),
                                       ScaleTo::create(0.25f, 2, 0.5f), Show::create(), RotateBy::create(0.5f, -270),
                                       FadeOut::create(0.125f), FadeIn::create(0.125f), ScaleTo::create(0.25f, 1),
                                       counting(calls)));
     },
     {{kFrame, {{0, 0}, {1, 1}, 0, 255, true, 1, 0}},
      {0.125f, {{50, 25}, {1, 1}, 0, 255, true, 1, 0}},
      {0.125f, {{100, 50}, {1, 1}, 0, 255, false, 1, 0}},
      {0.125f, {{100, 50}, {1.5f, 0.75f}, 0, 255, false, 1, 0}},
      {0.125f, {{100, 50}, {2, 0.5f}, 0, 255, true, 1, 0}},
      {0.25f, {{100, 50}, {2, 0.5f}, -135, 255, true, 1, 0}},
      {0.3125f, {{100, 50}, {2, 0.5f}, -270, 128, true, 1, 0}},  // 127.5 rounds up
      {0.125f, {{100, 50}, {2, 0.5f}, -270, 128, true, 1, 0}},   // out to 0, then in half way
      {0.0625f, {{100, 50}, {2, 0.5f}, -270, 255, true, 1, 0}},
      {0.125f, {{100, 50}, {1.5f, 0.75f}, -270, 255, true, 1, 0}},
      {0.125f, {{100, 50}, {1, 1}, -270, 255, true, 0, 1}}}},
    {"ZeroDurationStepsAllInTheFirstStep",
     [](Node* n, int& calls) {
         // Everything up to the last move has no length, so the first step carries out all of it
         // and also starts that move, which then needs its full 0.125 s.
         n->runAction(Sequence::create(MoveBy::create(0, {3, 3}), DelayTime::create(0), counting(calls),
                                       RotateTo::create(0, 45), MoveBy::create(0.125f, {1, 0})));
     },
     {{kFrame, {{3, 3}, {1, 1}, 45, 255, true, 1, 1}}, {0.125f, {{4, 3}, {1, 1}, 45, 255, true, 0, 1}}}},
    {"LoneTweensTogether",
     [](Node* n, int&) {
         // Four independent actions that end at different times: scale and fade at 0.5 s, the move
         // at 1 s, the turn never. The count of running actions falls from 4 to 2 to 1
         // accordingly.
         n->runAction(MoveTo::create(1, {-20, 40}));
         n->runAction(ScaleTo::create(0.5f, 3));
         n->runAction(FadeTo::create(0.5f, 55));
         n->runAction(RepeatForever::create(RotateBy::create(0.25f, 90)));
     },
     {{kFrame, {{0, 0}, {1, 1}, 0, 255, true, 4, 0}},
      {0.25f, {{-5, 10}, {2, 2}, 90, 155, true, 4, 0}},
      {0.25f, {{-10, 20}, {3, 3}, 180, 55, true, 2, 0}},
      // A turn and a half: one run ends and is restarted, the next ends within the frame.
      {0.5f, {{-20, 40}, {3, 3}, 360, 55, true, 1, 0}},
      {0, {{-20, 40}, {3, 3}, 360, 55, true, 1, 0}},
      {0.125f, {{-20, 40}, {3, 3}, 405, 55, true, 1, 0}}}},
    // A run of length 0 ends in the step that starts it, and so does each restart:
    // two runs in the first frame (the run and its restart), one a frame after it.
    {"EndlessZeroLengthLoop",
     [](Node* n, int& calls) {
         // A step of 0.5 s adds one call just as a step of 0 s does. The restarts within a step
         // have to be bounded, as a run without length never uses up any time.
         n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0), counting(calls))));
     },
     {{kFrame, {{0, 0}, {1, 1}, 0, 255, true, 1, 2}},
      {0, {{0, 0}, {1, 1}, 0, 255, true, 1, 3}},
      {0.5f, {{0, 0}, {1, 1}, 0, 255, true, 1, 4}}}},
    // The call adds 20 actions while the manager steps; they start stepping in the next frame.
    {"CallStartsManyActions",
     [](Node* n, int& calls) {
         n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([n, &calls] {
                                                                 ++calls;
                                                                 for (int i = 0; i < 20; ++i) {
                                                                     // Each is started at scale 1, and the 20 run alike:
                                                                     // 1.5 half way, 2 at the end, when they drop out
                                                                     // together and the count returns to 1. The second
                                                                     // call comes 0.25 s into the next run, 0.625 s from
                                                                     // the start.
                                                                     n->runAction(ScaleTo::create(0.125f, 2));
                                                                 }
                                                             }),
                                                             MoveBy::create(0.125f, {0, -2}))));
     },
     {{kFrame, {{0, 0}, {1, 1}, 0, 255, true, 1, 0}},
      {0.25f, {{0, 0}, {1, 1}, 0, 255, true, 21, 1}},
      {0.0625f, {{0, -1}, {1, 1}, 0, 255, true, 21, 1}},
      {0.0625f, {{0, -2}, {1.5f, 1.5f}, 0, 255, true, 21, 1}},
      {0.0625f, {{0, -2}, {2, 2}, 0, 255, true, 1, 1}},
      {0.1875f, {{0, -2}, {2, 2}, 0, 255, true, 21, 2}}}},
    {"CallStopsEverythingAndStartsAnother",
     [](Node* n, int& calls) {
         n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.25f, {4, 0}), CallFunc::create([n, &calls] {
                                                                 ++calls;
                                                                 // This stops the loop that is making the call as
                                                                 // well as the turn beside it. It must come before
                                                                 // the new scale is run, or that would be stopped
                                                                 // too. Afterwards the loop may not restart, so
                                                                 // `calls` stays at 1 and x at 4.
                                                                 n->stopAllActions();
                                                                 n->runAction(ScaleTo::create(0.25f, 2));
                                                             }))));
         // Added second and stepped second: it makes 30 * 0.125 = 3.75 degrees in the first timed
         // row, then is stopped before its turn comes in the next.
         n->runAction(RepeatForever::create(RotateBy::create(1, 30)));
     },
     {{kFrame, {{0, 0}, {1, 1}, 0, 255, true, 2, 0}},
      {0.125f, {{2, 0}, {1, 1}, 3.75f, 255, true, 2, 0}},
      {0.125f, {{4, 0}, {1, 1}, 3.75f, 255, true, 1, 1}},  // the turn was stopped before its step
      {0.125f, {{4, 0}, {1, 1}, 3.75f, 255, true, 1, 1}},
      {0.125f, {{4, 0}, {1.5f, 1.5f}, 3.75f, 255, true, 1, 1}},
      {0.125f, {{4, 0}, {2, 2}, 3.75f, 255, true, 0, 1}}}},
    {"CallRemovesItsNode",
     [](Node* n, int& calls) {
         n->runAction(Sequence::create(MoveBy::create(0.25f, {8, 0}), CallFunc::create([n, &calls] {
                                           ++calls;
                                           // Removal with cleanup ends both actions at once: the
                                           // count drops to 0, the second move never adds its 8,
                                           // and the rotation stays 0 because the turn had not
                                           // been stepped yet in that frame. The test's own retain
                                           // lets the state still be read.
                                           n->removeFromParent();
                                       }),
                                       MoveBy::create(0.25f, {8, 0})));
         n->runAction(RepeatForever::create(RotateBy::create(1, 10)));
     },
     {{kFrame, {{0, 0}, {1, 1}, 0, 255, true, 2, 0}},
      {0.25f, {{8, 0}, {1, 1}, 0, 255, true, 0, 1}},
      {0.25f, {{8, 0}, {1, 1}, 0, 255, true, 0, 1}}}},
    // Off the stage, a node's actions wait: the frames in between count for nothing.
    {"CallTakesItsNodeOffTheStage",
     [](Node* n, int& calls) {
         // The sequence stays listed while the node is off the stage, so the count remains 1.
         // After the return the upward move takes its 0.125 s in full and stands at y = 4; the
         // counter runs only when the whole sequence is over.
         n->runAction(Sequence::create(MoveBy::create(0.25f, {8, 0}),
                                       CallFunc::create([n] { n->removeFromParent(false); }),
                                       MoveBy::create(0.25f, {0, 8}), counting(calls)));
     },
     {{kFrame, {{0, 0}, {1, 1}, 0, 255, true, 1, 0}},
      {0.25f, {{8, 0}, {1, 1}, 0, 255, true, 1, 0}},
      {1, {{8, 0}, {1, 1}, 0, 255, true, 1, 0}},
      {kToggleStage, {}},
      {0.125f, {{8, 4}, {1, 1}, 0, 255, true, 1, 0}},
      {0.125f, {{8, 8}, {1, 1}, 0, 255, true, 0, 1}}}},
    {"StageToggledByTheTest",
     [](Node* n, int&) { n->runAction(Sequence::create(DelayTime::create(0.25f), MoveBy::create(0.5f, {8, 0}))); },
     {{kFrame, {{0, 0}, {1, 1}, 0, 255, true, 1, 0}},
      {0.5f, {{4, 0}, {1, 1}, 0, 255, true, 1, 0}},
      {kToggleStage, {}},
      {2, {{4, 0}, {1, 1}, 0, 255, true, 1, 0}},
      {kToggleStage, {}},
      {0.125f, {{6, 0}, {1, 1}, 0, 255, true, 1, 0}},
      {0.125f, {{8, 0}, {1, 1}, 0, 255, true, 0, 0}}}},
    // A spawn and a blink inside a sequence, beside an endless sequence of scales.
    {"NestedComposites",
     [](Node* n, int& calls) {
         // The spawn lasts as long as its longer part, 0.25 s, so the blink covers 0.25 to 0.75 s.
         // Two blinks make slices of half its length, shown in the second half of each: fractions
         // 0.375 and 0.875 are shown, 0 and 0.625 hidden.
         n->runAction(Sequence::create(Spawn::create(MoveBy::create(0.25f, {4, 4}), FadeTo::create(0.125f, 55)),
                                       Blink::create(0.5f, 2), counting(calls)));
         // The first run starts from scale 1, later ones from 1.5 where the last ended. That is
         // why 1.25 is expected twice in a row: once on the way up to 1.5, then on the way down
         // again.
         n->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.25f, 0.5f), ScaleTo::create(0.25f, 1.5f))));
     },
     {{kFrame, {{0, 0}, {1, 1}, 0, 255, true, 2, 0}},
      {0.0625f, {{1, 1}, {0.875f, 0.875f}, 0, 155, true, 2, 0}},
      {0.0625f, {{2, 2}, {0.75f, 0.75f}, 0, 55, true, 2, 0}},  // the fade has ended and holds
      {0.125f, {{4, 4}, {0.5f, 0.5f}, 0, 55, false, 2, 0}},     // blink fraction 0: hidden
      {0.1875f, {{4, 4}, {1.25f, 1.25f}, 0, 55, true, 2, 0}},   // 0.375: shown
      // 0.625: hidden; the scales' second run has started, 0.0625 s into it.
      {0.125f, {{4, 4}, {1.25f, 1.25f}, 0, 55, false, 2, 0}},
      {0.125f, {{4, 4}, {0.75f, 0.75f}, 0, 55, true, 2, 0}},  // 0.875: shown
      {0.0625f, {{4, 4}, {0.5f, 0.5f}, 0, 55, true, 1, 1}}}},  // ended: visible again
};

// The prefix may repeat that of the value table, since the two belong to different fixtures.
INSTANTIATE_TEST_SUITE_P(Table, Timelines, ::testing::ValuesIn(kTimelines),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace fq::test
