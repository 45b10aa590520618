/*
 * Tests how queued touches and keys reach listeners bound to nodes. The helpers only queue events;
 * runFrames delivers them in queue order, and the fixture's listeners append names to one shared
 * list, so comparing that list checks both who heard an event and in which order. The tests cover
 * tree order, touch history, the cap on remembered touches, listeners added or removed by a
 * handler, and the global switch. The last suite has a node remove itself and its parent from a
 * touch, a timer or an action, and counts callbacks that come too late.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/event/EventDispatcher.h"
#include "tests/engine/EngineFixture.h"

namespace fq::test {
namespace {

EventDispatcher* events() {
    return director()->getEventDispatcher();
}

// Nothing is heard until the next runFrames, so several calls before it put several events into
// one frame.
void touch(TouchPhase phase, Vec2 at, int id = 0) {
    events()->queueTouches(phase, {{id, at}});
}

class DispatchTest : public EngineTest {
protected:
    /// A touch listener on `node` that logs `name` for every phase.
    std::shared_ptr<TouchAllAtOnceListener> listen(Node* node, const std::string& name) {
        // A began touch is logged as the bare name and the other phases with a suffix, as in "a"
        // and then "a:moved". The lambdas copy the name because the argument may be a temporary.
        auto l = TouchAllAtOnceListener::create();
        l->onTouchesBegan = [this, name](const Touches&) { heard.push_back(name); };
        l->onTouchesMoved = [this, name](const Touches&) { heard.push_back(name + ":moved"); };
        l->onTouchesEnded = [this, name](const Touches&) { heard.push_back(name + ":ended"); };
        l->onTouchesCancelled = [this, name](const Touches&) { heard.push_back(name + ":cancelled"); };
        events()->addEventListenerWithSceneGraphPriority(l, node);
        // Returned so that a test can remove this very listener later.
        return l;
    }
    // The code is part of the entry: pressing key 42 on "k" logs "k:down42".
    std::shared_ptr<KeyboardListener> listenKeys(Node* node, const std::string& name) {
        auto l = KeyboardListener::create();
        l->onKeyPressed = [this, name](int code) { heard.push_back(name + ":down" + std::to_string(code)); };
        l->onKeyReleased = [this, name](int code) { heard.push_back(name + ":up" + std::to_string(code)); };
        events()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // Empties the list as it hands it over, so each check sees only what was heard since the one
    // before.
    std::vector<std::string> takeHeard() {
        std::vector<std::string> out;
        out.swap(heard);
        return out;
    }
    using Names = std::vector<std::string>;
    std::vector<std::string> heard;
};

// ------------------------------------------------------------ order

TEST_F(DispatchTest, TopMostFirstChildrenBeforeParentsNegativeZAfter) {
    // Drawing order: back, scene, a0, a, a1, b.
    Node* back = Node::create();
    // A negative z puts a child behind its parent in drawing order, so it hears after the parent;
    // the same holds for a0 under a.
    scene_->addChild(back, -1);
    Node* a = addNode();
    Node* a0 = Node::create();
    a->addChild(a0, -1);
    Node* a1 = Node::create();
    a->addChild(a1, 1);
    Node* b = Node::create();
    scene_->addChild(b, 1);
    // Registered out of order on purpose: only the tree decides.
    for (auto [node, name] :
         {std::pair{a, "a"}, {back, "back"}, {a1, "a1"}, {b, "b"}, {a0, "a0"}, {static_cast<Node*>(scene_), "scene"}}) {
        listen(node, name);
        listenKeys(node, name);
    }
    touch(TouchPhase::Began, {1, 1});
    events()->queueKey(KeyCode::Back, true);
    runFrames(1);
    // Listeners hear in the reverse of the drawing order. The touch was queued before the key, so
    // every node hears the touch before any node hears the key.
    EXPECT_EQ(takeHeard(), (Names{"b", "a1", "a", "a0", "scene", "back", "b:down6", "a1:down6", "a:down6", "a0:down6",
                                  "scene:down6", "back:down6"}));

    // Re-sorting the tree changes the order on the next event.
    b->setLocalZOrder(-2);
    touch(TouchPhase::Ended, {1, 1});
    runFrames(1);
    // With z -2, b now lies behind back at -1 and moves from first to last, without registering
    // its listener again.
    EXPECT_EQ(takeHeard(), (Names{"a1:ended", "a:ended", "a0:ended", "scene:ended", "back:ended", "b:ended"}));
}

// Among equal z the later sibling is drawn on top, so it hears first.
TEST_F(DispatchTest, SiblingsOfOneZHearTheLaterAddedFirst) {
    Node* first = addNode();
    Node* second = addNode();
    listen(first, "first");
    listen(second, "second");
    touch(TouchPhase::Began, {0, 0});
    runFrames(1);
    EXPECT_EQ(takeHeard(), (Names{"second", "first"}));
}

TEST_F(DispatchTest, NothingSwallowsEveryListenerHearsEveryPhase) {
    Node* a = addNode();
    Node* b = addNode();
    listen(a, "a");
    listen(b, "b");
    // Listeners on the same node are heard in the order they were added, unlike sibling nodes,
    // where the later one comes first.
    listen(b, "b2");  // two listeners on one node both hear
    touch(TouchPhase::Began, {5, 5});
    touch(TouchPhase::Moved, {6, 5});
    touch(TouchPhase::Ended, {6, 5});
    runFrames(1);
    // Each event goes to all its listeners before the next one starts, even though all three share
    // a frame.
    EXPECT_EQ(takeHeard(), (Names{"b", "b2", "a", "b:moved", "b2:moved", "a:moved", "b:ended", "b2:ended", "a:ended"}));
}

TEST_F(DispatchTest, KeysReachPressedAndReleased) {
    listenKeys(addNode(), "k");
    events()->queueKey(KeyCode::Back, true);
    events()->queueKey(KeyCode::Back, false);
    events()->queueKey(42, true);
    runFrames(1);
    EXPECT_EQ(takeHeard(), (Names{"k:down6", "k:up6", "k:down42"}));
}

TEST_F(DispatchTest, CancelledTouchesReachOnTouchesCancelled) {
    listen(addNode(), "n");
    touch(TouchPhase::Began, {1, 1});
    touch(TouchPhase::Cancelled, {2, 2});
    runFrames(1);
    EXPECT_EQ(takeHeard(), (Names{"n", "n:cancelled"}));
}

// A touch's start stays fixed from its begin to its end, while its previous location is where the
// same id was at its last event. Two ids are interleaved to show that their histories do not mix.
TEST_F(DispatchTest, MovedTouchesCarryStartAndPreviousLocations) {
    Node* node = addNode();
    auto l = TouchAllAtOnceListener::create();
    std::vector<Touch> seen;
    // Copies each touch out, so the list can be checked after the frames are over.
    auto keep = [&](const Touches& touches) { seen.insert(seen.end(), touches.begin(), touches.end()); };
    l->onTouchesBegan = l->onTouchesMoved = l->onTouchesEnded = keep;
    events()->addEventListenerWithSceneGraphPriority(l, node);

    touch(TouchPhase::Began, {10, 10}, 1);
    touch(TouchPhase::Began, {500, 500}, 2);
    runFrames(1);
    touch(TouchPhase::Moved, {20, 20}, 1);
    runFrames(1);
    touch(TouchPhase::Moved, {30, 25}, 1);
    touch(TouchPhase::Moved, {510, 490}, 2);
    runFrames(1);
    touch(TouchPhase::Ended, {35, 25}, 1);
    runFrames(1);
    touch(TouchPhase::Began, {70, 70}, 1);  // the same id starts afresh
    runFrames(1);

    struct Expect {
        int id;
        Vec2 location, start, previous;
    };
    // Follow id 1: it begins at (10, 10), and its moves to (20, 20) and (30, 25) report (10, 10)
    // and then (20, 20) as previous. It ends at (35, 25) with previous (30, 25) and start still
    // (10, 10). Beginning again at (70, 70) resets all three.
    const Expect expect[] = {
        {1, {10, 10}, {10, 10}, {10, 10}}, {2, {500, 500}, {500, 500}, {500, 500}}, {1, {20, 20}, {10, 10}, {10, 10}},
        {1, {30, 25}, {10, 10}, {20, 20}}, {2, {510, 490}, {500, 500}, {500, 500}}, {1, {35, 25}, {10, 10}, {30, 25}},
        {1, {70, 70}, {70, 70}, {70, 70}},
    };
    ASSERT_EQ(seen.size(), std::size(expect));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].id, expect[i].id);
        EXPECT_EQ(seen[i].getLocation(), expect[i].location);
        EXPECT_EQ(seen[i].getStartLocation(), expect[i].start);
        EXPECT_EQ(seen[i].getPreviousLocation(), expect[i].previous);
    }
}

// A host that begins touches and never ends them: only the newest ten are kept, so the
// oldest is forgotten (its next move starts afresh) and the list never grows.
TEST_F(DispatchTest, AtMostTenTouchesAreKeptDroppingTheOldest) {
    Node* node = addNode();
    auto l = TouchAllAtOnceListener::create();
    std::vector<Touch> moved;
    l->onTouchesMoved = [&](const Touches& touches) { moved.insert(moved.end(), touches.begin(), touches.end()); };
    events()->addEventListenerWithSceneGraphPriority(l, node);

    // The <= is deliberate: ids 0 to 10 make eleven touches, one more than is kept, so id 0 is
    // pushed out.
    for (int id = 0; id <= static_cast<int>(EventDispatcher::kMaxActiveTouches); ++id) {
        touch(TouchPhase::Began, {static_cast<float>(id), 0}, id);
    }
    runFrames(1);
    EXPECT_EQ(events()->activeTouchCount(), EventDispatcher::kMaxActiveTouches);
    touch(TouchPhase::Moved, {100, 100}, 1);
    touch(TouchPhase::Moved, {100, 100}, 0);  // the oldest, dropped
    runFrames(1);
    ASSERT_EQ(moved.size(), 2u);
    // Each touch began at x equal to its id, so a start of (1, 0) proves that id 1 was still
    // remembered, while id 0 takes its move's own location as its start.
    EXPECT_EQ(moved[0].getStartLocation(), (Vec2{1, 0}));
    EXPECT_EQ(moved[1].getStartLocation(), (Vec2{100, 100}));

    // 200,000 begins in one frame show that the cap holds while events are delivered, not just
    // between frames.
    for (int id = 1000; id < 201000; ++id) touch(TouchPhase::Began, {0, 0}, id);
    runFrames(1);
    EXPECT_EQ(events()->activeTouchCount(), EventDispatcher::kMaxActiveTouches);
}

// ------------------------------------------------------------ the set of listeners is fixed per event

TEST_F(DispatchTest, ListenerAddedDuringAnEventHearsOnlyTheNext) {
    // One listener is added to a node whose turn is still to come and one to the node being
    // served. Neither may hear the current event, which shows that the set was fixed before the
    // first handler ran.
    Node* top = addNode();
    Node* below = Node::create();
    scene_->addChild(below, -1);
    auto l = TouchAllAtOnceListener::create();
    l->onTouchesBegan = [&](const Touches&) {
        heard.push_back("top");
        listen(below, "late");
        listen(top, "late-top");
    };
    events()->addEventListenerWithSceneGraphPriority(l, top);
    touch(TouchPhase::Began, {0, 0});
    runFrames(1);
    EXPECT_EQ(takeHeard(), (Names{"top"}));
    touch(TouchPhase::Ended, {0, 0});
    runFrames(1);
    // The original listener handles only the begin, so it adds nothing here and registers no
    // further listeners.
    EXPECT_EQ(takeHeard(), (Names{"late-top:ended", "late:ended"}));
}

// The victim lies behind the top node, so its turn comes after the handler that removes it. Its
// listener was already in the set for this event and must still be skipped.
TEST_F(DispatchTest, ListenerWhoseNodeWasRemovedDuringTheEventHearsNothingMore) {
    bool destroyed = false;
    Node* top = addNode();
    Node* victim = TrackedNode::create(&destroyed);
    scene_->addChild(victim, -1);
    listen(victim, "victim");
    auto l = TouchAllAtOnceListener::create();
    l->onTouchesBegan = [&](const Touches&) {
        heard.push_back("top");
        victim->removeFromParent();
    };
    events()->addEventListenerWithSceneGraphPriority(l, top);
    touch(TouchPhase::Began, {0, 0});
    runFrames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(takeHeard(), (Names{"top"}));
}

TEST_F(DispatchTest, ListenerRemovedByAnEarlierHandlerIsSkipped) {
    Node* top = addNode();
    Node* below = Node::create();
    scene_->addChild(below, -1);
    auto lower = listen(below, "below");
    auto l = TouchAllAtOnceListener::create();
    // The test holds a shared pointer to the listener, so the raw pointer passed here is valid.
    // Removal counts at once, for the rest of this event as well as for the queued end.
    l->onTouchesBegan = [&](const Touches&) { events()->removeEventListener(lower.get()); };
    events()->addEventListenerWithSceneGraphPriority(l, top);
    touch(TouchPhase::Began, {0, 0});
    touch(TouchPhase::Ended, {0, 0});
    runFrames(1);
    EXPECT_TRUE(takeHeard().empty());
}

TEST_F(DispatchTest, OnlyNodesInTheRunningSceneHear) {
    Node* off = Node::create();
    // The extra reference keeps a node without a parent alive across frames; the releases at the
    // end balance it.
    off->retain();
    listen(off, "off");
    Node* paused = addNode();
    listen(paused, "paused");
    paused->retain();
    paused->removeFromParent(false);  // keeps its listener, off stage
    touch(TouchPhase::Began, {0, 0});
    runFrames(1);
    EXPECT_TRUE(takeHeard().empty());
    // Going back on stage is enough to hear again: the listener was kept and is not registered a
    // second time.
    scene_->addChild(paused);
    touch(TouchPhase::Ended, {0, 0});
    runFrames(1);
    EXPECT_EQ(takeHeard(), (Names{"paused:ended"}));
    paused->release();
    off->release();
}

// ------------------------------------------------------------ the global switch

TEST_F(DispatchTest, EventsArrivingWhileDisabledAreDropped) {
    listen(addNode(), "n");
    listenKeys(addNode(), "k");
    touch(TouchPhase::Began, {0, 0});  // queued while on, dropped when off by the frame
    events()->setEnabled(false);
    touch(TouchPhase::Moved, {1, 0});
    events()->queueKey(KeyCode::Back, true);
    runFrames(2);
    EXPECT_TRUE(takeHeard().empty());
    // Switching back on must not replay anything that was queued before or during the pause.
    events()->setEnabled(true);
    runFrames(1);
    EXPECT_TRUE(takeHeard().empty());
    // The begin of this touch was dropped, yet its end is still delivered: a listener can get an
    // end without a begin.
    touch(TouchPhase::Ended, {2, 0});
    events()->queueKey(KeyCode::Back, false);
    runFrames(1);
    EXPECT_EQ(takeHeard(), (Names{"n:ended", "k:up6"}));
}

TEST_F(DispatchTest, DisablingInsideAHandlerStopsTheRestOfTheEvent) {
    Node* bottom = Node::create();
    scene_->addChild(bottom, -1);
    listen(bottom, "bottom");
    auto l = TouchAllAtOnceListener::create();
    l->onTouchesBegan = [&](const Touches&) {
        heard.push_back("top");
        // Stops the event at this listener and also drops the end already queued behind it, so the
        // bottom node hears neither.
        events()->setEnabled(false);
    };
    events()->addEventListenerWithSceneGraphPriority(l, addNode());
    touch(TouchPhase::Began, {0, 0});
    touch(TouchPhase::Ended, {0, 0});
    runFrames(1);
    EXPECT_EQ(takeHeard(), (Names{"top"}));
}

// ------------------------------------------------------------ a node removing itself and its parent

enum class Trigger { TouchHandler, Timer, CallFunc };

// Runs the same removal from each kind of callback, because each kind has its own list that is
// being walked when the nodes go away.
class SelfRemoval : public DispatchTest, public ::testing::WithParamInterface<Trigger> {};

// `child` removes itself and then `parent`; nothing of either may run afterwards.
TEST_P(SelfRemoval, NothingOfTheRemovedNodesRunsAfterwards) {
    bool parentGone = false;
    bool childGone = false;
    auto* parent = TrackedNode::create(&parentGone);
    scene_->addChild(parent);
    auto* child = TrackedNode::create(&childGone);
    parent->addChild(child);
    Node* bystander = addNode();

    bool removed = false;
    int afterwards = 0;
    int bystanderCalls = 0;
    auto removeBoth = [&removed, child, parent] {
        // The trigger may fire again, and by then both pointers could be dangling.
        if (removed) return;
        removed = true;
        child->removeFromParent();
        parent->removeFromParent();
        child->setPosition(1, 1);  // still alive for the rest of its own call
    };
    // Calls made before the removal are allowed; only those after it count as failures.
    auto late = [&] { afterwards += removed ? 1 : 0; };

    switch (GetParam()) {
        case Trigger::TouchHandler: {
            auto l = TouchAllAtOnceListener::create();
            l->onTouchesBegan = [&](const Touches&) { removeBoth(); };
            // Added before the child's late listener, and a child hears before its parent, so both
            // late listeners come after the removal.
            events()->addEventListenerWithSceneGraphPriority(l, child);
            break;
        }
        case Trigger::Timer:
            // A repeating timer is used, so the removal has to cancel the timer that is running at
            // that moment.
            child->schedule([&](float) { removeBoth(); }, 0, "remove");
            break;
        case Trigger::CallFunc:
            // The second CallFunc is due straight after the first in the same step, so the
            // sequence must stop between its own parts.
            child->runAction(Sequence::create(CallFunc::create(removeBoth), CallFunc::create(late)));
            break;
    }
    // Everything the two nodes own, set up after the trigger so each would come later in its frame.
    for (Node* n : {static_cast<Node*>(child), static_cast<Node*>(parent)}) {
        auto l = TouchAllAtOnceListener::create();
        // The begin checks the frame of the removal, and the end, queued after it, checks the
        // frames that follow.
        l->onTouchesBegan = l->onTouchesEnded = [&](const Touches&) { late(); };
        events()->addEventListenerWithSceneGraphPriority(l, n);
        n->schedule([&](float) { late(); }, 0, "late");
        n->scheduleOnce([&](float) { late(); }, 0, "once");
        n->runAction(RepeatForever::create(Sequence::create(CallFunc::create(late), DelayTime::create(0))));
    }
    bystander->schedule([&](float) { ++bystanderCalls; }, 0, "tick");

    touch(TouchPhase::Began, {0, 0});
    runFrames(1);
    ASSERT_TRUE(removed);
    EXPECT_TRUE(childGone);
    EXPECT_TRUE(parentGone);
    touch(TouchPhase::Ended, {0, 0});
    runFrames(5);
    EXPECT_EQ(afterwards, 0);
    // One frame with the removal plus five more: the neighbour's timer must neither skip a turn
    // nor run twice while the lists shrink.
    EXPECT_EQ(bystanderCalls, 6);
    // The bystander has a timer but no action or listener, so anything still counted here would
    // belong to the removed nodes.
    EXPECT_EQ(director()->getActionManager()->size(), 0u);
    EXPECT_EQ(events()->listenerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Triggers, SelfRemoval,
                         ::testing::Values(Trigger::TouchHandler, Trigger::Timer, Trigger::CallFunc),
                         [](const auto& p) {
                             // Turns each trigger into a readable test name; the return after the
                             // switch covers a value outside the enum.
                             switch (p.param) {
                                 case Trigger::TouchHandler:
                                     return std::string("TouchHandler");
                                 case Trigger::Timer:
                                     return std::string("Timer");
                                 case Trigger::CallFunc:
                                     return std::string("CallFunc");
                             }
                             return std::string();
                         });

}  // namespace
}  // namespace fq::test
