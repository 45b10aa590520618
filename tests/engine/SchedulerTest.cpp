/*
 * Checks when node timers and updates fire, counted in frames of the fixed step, and when they
 * must stay silent. Callbacks bump counters or append to lists while the director advances, and
 * the tests compare these with frame numbers worked out from the delay. Timers are keyed within
 * their node, pause while it is outside the running scene and end with cleanup or destruction.
 * Several tests change timers from inside a callback, so the scheduler has to cope with its own
 * list changing during a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scheduler.h"
#include "tests/engine/EngineFixture.h"

namespace fq::test {
namespace {

class Timers : public EngineTest {
protected:
    /// Runs frames until `done()` or `limit` frames; returns the frame it became true on (0 = never).
    template <class F>
    int framesUntil(F done, int limit = 600) {
        // Counts from 1, so the result is the number of frames run and 0 is free to mean never.
        // The default limit of 600 frames is ten seconds.
        for (int i = 1; i <= limit; ++i) {
            runFrames(1);
            if (done()) return i;
        }
        return 0;
    }
};

// ------------------------------------------------------------ one-shot timers

TEST_F(Timers, OnceFiresOnceAfterItsDelay) {
    const struct {
        float delay;
        int frame;
    } cases[] = {{0.5f, 30}, {1.0f, 60}, {kFrame, 1}, {0.0f, 1}, {0.1f, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        Node* node = addNode();
        int fired = 0;
        node->scheduleOnce([&](float) { ++fired; }, c.delay, "once");
        EXPECT_EQ(framesUntil([&] { return fired > 0; }), c.frame);
        // Two more seconds, twice the longest delay in the table, would reveal a timer that
        // wrongly repeats.
        runFrames(120);
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(node->timerCount(), 0);
    }
}

TEST_F(Timers, OnceCountsFromTheFrameAfterADirectorResetThatFollowedAFrame) {
    // Frame numbers start over after a reset; a timer scheduled before the first frame
    // must not be taken for one scheduled during it.
    for (int warmup : {0, 1, 2}) {
        SCOPED_TRACE(warmup);
        director()->reset();
        director()->runWithScene(Scene::create());
        // Leaves the old director at frame 0, 1 or 2. The run without warm-up is the plain case
        // the other two must match.
        runFrames(warmup);
        director()->reset();
        Scene* scene = Scene::create();
        director()->runWithScene(scene);
        int fired = 0;
        scene->scheduleOnce([&](float) { ++fired; }, 0.5f, "once");
        EXPECT_EQ(framesUntil([&] { return fired > 0; }), 30);
    }
}

TEST_F(Timers, ScheduledInsideAFrameStartsCountingInTheNext) {
    Node* node = addNode();
    int firedOn = 0;
    int frame = 0;
    node->scheduleOnce([&](float) { node->scheduleOnce([&](float) { firedOn = frame; }, 0.5f, "inner"); }, 0, "outer");
    for (frame = 1; frame <= 40 && !firedOn; ++frame) runFrames(1);
    // The outer timer fires on frame 1 and the inner one starts counting on frame 2, so its 30
    // frames end on frame 31.
    EXPECT_EQ(firedOn, 31);
}

TEST_F(Timers, SameKeyReplacesThePendingTimer) {
    Node* node = addNode();
    std::vector<int> fired;
    node->scheduleOnce([&](float) { fired.push_back(1); }, 0.1f, "k");
    node->scheduleOnce([&](float) { fired.push_back(2); }, 0.2f, "k");
    node->scheduleOnce([&](float) { fired.push_back(3); }, 0.1f, "other");
    runFrames(30);
    // The first timer on "k" was replaced and never fires. "other" comes due on frame 6 and the
    // replacement on frame 12.
    EXPECT_EQ(fired, (std::vector<int>{3, 2}));
}

TEST_F(Timers, OnceCanRescheduleItsOwnKeyFromItsCallback) {
    Node* node = addNode();
    int fired = 0;
    // Captures itself by reference in order to schedule itself again, so the variable must outlive
    // every pending timer.
    std::function<void(float)> again = [&](float) {
        if (++fired < 3) node->scheduleOnce(again, 0.1f, "again");
    };
    node->scheduleOnce(again, 0.1f, "again");
    runFrames(60);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(node->timerCount(), 0);
}

// ------------------------------------------------------------ repeating timers

TEST_F(Timers, RepeatingFiresAtItsIntervalAtMostOnceAFrame) {
    const struct {
        float interval;
        int frames;
        int expected;
    } cases[] = {{0.1f, 60, 10}, {0.25f, 60, 4}, {0.0f, 60, 60}, {0.001f, 60, 60}, {0.5f, 29, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        Node* node = addNode();
        int fired = 0;
        node->schedule([&](float) { ++fired; }, c.interval, "tick");
        runFrames(c.frames);
        EXPECT_EQ(fired, c.expected);
        node->removeFromParent();
    }
}

TEST_F(Timers, RepeatingAfterALongFrameFiresOnceWithoutABacklog) {
    Node* node = addNode();
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.1f, "tick");
    // One step covers ten intervals yet makes one call. The next interval starts from there, so
    // five frames stay silent and the sixth fires.
    director()->step(1.0f);
    EXPECT_EQ(fired, 1);
    runFrames(5);
    EXPECT_EQ(fired, 1);
    runFrames(1);
    EXPECT_EQ(fired, 2);
}

TEST_F(Timers, RepeatingPassesTheTimeSinceItsLastCall) {
    Node* node = addNode();
    std::vector<float> dts;
    node->schedule([&](float dt) { dts.push_back(dt); }, 0.1f, "tick");
    runFrames(12);
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 0.1, 1e-4);
    EXPECT_NEAR(dts[1], 0.1, 1e-4);
}

TEST_F(Timers, UnscheduleInsideItsOwnCallback) {
    Node* node = addNode();
    int fired = 0;
    int victim = 0;
    node->schedule(
        [&](float) {
            if (++fired == 3) {
                node->unschedule("tick");
                node->unschedule("victim");  // due in this same frame, later
            }
        },
        0, "tick");
    node->schedule([&](float) { ++victim; }, 0, "victim");
    runFrames(10);
    EXPECT_EQ(fired, 3);
    // Both timers fire every frame, tick first because it was scheduled first. The victim runs on
    // frames 1 and 2 and is cancelled on the third before its turn.
    EXPECT_EQ(victim, 2);
    EXPECT_EQ(node->timerCount(), 0);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
}

TEST_F(Timers, UnscheduleAllCallbacksInsideACallback) {
    Node* node = addNode();
    int a = 0, b = 0;
    node->schedule(
        [&](float) {
            ++a;
            // Drops the timer whose callback is running as well as b, which is due later in this
            // same frame and so never fires.
            node->unscheduleAllCallbacks();
        },
        0, "a");
    node->schedule([&](float) { ++b; }, 0, "b");
    runFrames(5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

// ------------------------------------------------------------ due order

TEST_F(Timers, TimersDueInOneFrameFireInTheOrderTheyCameDue) {
    Node* a = addNode();
    Node* b = addNode();
    std::vector<std::string> order;
    a->scheduleOnce([&](float) { order.push_back("a0.3"); }, 0.3f, "1");
    b->scheduleOnce([&](float) { order.push_back("b0.1"); }, 0.1f, "2");
    a->scheduleOnce([&](float) { order.push_back("a0.2"); }, 0.2f, "3");
    b->scheduleOnce([&](float) { order.push_back("b0.2"); }, 0.2f, "4");  // tie: scheduled later
    b->scheduleOnce([&](float) { order.push_back("b0.6"); }, 0.6f, "5");  // not due yet
    // A single step of 0.5 s brings four timers due together. They run by due time, whatever their
    // node or scheduling order, and the one at 0.6 s stays pending.
    director()->step(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"b0.1", "a0.2", "b0.2", "a0.3"}));
}

TEST_F(Timers, SameDelayFiresInSchedulingOrder) {
    std::vector<int> order;
    std::vector<Node*> nodes;
    for (int i = 0; i < 5; ++i) nodes.push_back(addNode());
    // Scheduled in a different order from the one the nodes were added in, to show which of the
    // two decides. All five share the key "t", which is no clash because keys count per node.
    for (int i : {3, 0, 4, 1, 2})
        nodes[static_cast<std::size_t>(i)]->scheduleOnce([&, i](float) { order.push_back(i); }, 0.25f, "t");
    runFrames(15);
    EXPECT_EQ(order, (std::vector<int>{3, 0, 4, 1, 2}));
}

// ------------------------------------------------------------ timers belong to their node

TEST_F(Timers, PausedWhileTheNodeIsNotInTheRunningScene) {
    Node* node = Node::create();
    // Off the scene nothing else holds the node, so without this it would die at the end of the
    // first frame.
    node->retain();
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.1f, "tick");
    runFrames(60);
    EXPECT_EQ(fired, 0);
    scene_->addChild(node);
    runFrames(3);
    // Without cleanup the timer survives together with the 0.05 s it has already counted; the 60
    // frames that follow add nothing to it.
    node->removeFromParent(false);
    runFrames(60);
    EXPECT_EQ(fired, 0);
    scene_->addChild(node);
    runFrames(3);  // 3 + 3 frames make one interval
    EXPECT_EQ(fired, 1);
    node->release();
}

TEST_F(Timers, RemovedWithCleanupNeverFiresAgain) {
    Node* node = addNode();
    node->retain();
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0, "tick");
    node->scheduleOnce([&](float) { ++fired; }, 0.5f, "once");
    runFrames(1);
    // Makes sure the timer was really running, so the silence afterwards can be put down to the
    // removal.
    ASSERT_EQ(fired, 1);
    node->removeFromParent();
    scene_->addChild(node);
    runFrames(60);
    EXPECT_EQ(fired, 1);
    node->release();
}

TEST_F(Timers, DestroyedNodeLeavesNoTimerBehind) {
    bool gone = false;
    auto* node = TrackedNode::create(&gone);
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0, "tick");  // never added: dies with the frame
    runFrames(3);
    EXPECT_TRUE(gone);
    EXPECT_EQ(fired, 0);
    // Looks at the scheduler as a whole, because the node can no longer be asked.
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
}

// ------------------------------------------------------------ updates

class Counter : public Node {
public:
    void update(float dt) override {
        ++calls;
        total += dt;
    }
    int calls = 0;
    // Kept in double so that summing many small steps adds little rounding error of its own.
    double total = 0;
};

TEST_F(Timers, UpdateRunsEveryFrameWhileRunning) {
    auto* node = createWithInit<Counter>();
    scene_->addChild(node);
    node->scheduleUpdate();
    node->scheduleUpdate();  // twice is once
    runFrames(30);
    EXPECT_EQ(node->calls, 30);
    EXPECT_NEAR(node->total, 0.5, 1e-4);
    node->unscheduleUpdate();
    runFrames(5);
    EXPECT_EQ(node->calls, 30);
    node->scheduleUpdate();
    node->retain();
    // Removal without cleanup only pauses the updates. Once the node is back they resume without
    // another scheduleUpdate, so the last five frames bring 30 calls to 35.
    node->removeFromParent(false);
    runFrames(5);
    EXPECT_EQ(node->calls, 30);
    scene_->addChild(node);
    node->release();
    runFrames(5);
    EXPECT_EQ(node->calls, 35);
}

}  // namespace
}  // namespace fq::test
