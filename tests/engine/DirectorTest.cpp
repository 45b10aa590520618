#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scheduler.h"
#include "tests/engine/EngineFixture.h"

namespace fq::test {
namespace {

EventDispatcher* events() {
    return director()->getEventDispatcher();
}

/// Counts its per-frame updates.
class Ticker : public Node {
public:
    // The node keeps the caller's pointer, so the counter must outlive the node's last update.
    static Ticker* create(int* count) {
        auto* t = createWithInit<Ticker>();
        t->count_ = count;
        t->scheduleUpdate();
        return t;
    }
    void update(float) override { ++*count_; }

private:
    int* count_ = nullptr;
};

// ------------------------------------------------------------ replaceScene

enum class ReplaceFrom { Timer, TouchHandler, CallFunc };

// Runs one test body for three places a replace can be asked for: a timer, a touch handler and an
// action. The old scene is already running, and has lived through a frame, before the body starts.
class ReplaceScene : public EngineTest, public ::testing::WithParamInterface<ReplaceFrom> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        old_ = TrackedScene::create(&oldGone_);
        director()->replaceScene(old_);  // outside a frame: at once
        ASSERT_EQ(director()->getRunningScene(), old_);
        runFrames(1);
    }
    bool oldGone_ = false;
    Scene* old_ = nullptr;
};

TEST_P(ReplaceScene, NothingOfTheOldSceneRunsAfterwards) {
    bool replaced = false;
    int afterwards = 0;
    // Counts a call only once the replace has been asked for, so old callbacks may run freely in
    // the frames before it.
    auto late = [&] { afterwards += replaced ? 1 : 0; };

    int newTimer = 0;
    Scene* next = nullptr;
    auto doReplace = [&] {
        // Keeps a repeated trigger from replacing the scene a second time.
        if (replaced) return;
        replaced = true;
        next = Scene::create();
        // Scheduled before the scene is running, to show that its timers wait for the swap and
        // then start.
        next->scheduleOnce([&](float) { ++newTimer; }, 0, "start");
        director()->replaceScene(next);
    };

    Node* trigger = addNode({}, old_);
    trigger->setLocalZOrder(1);  // hears before the others
    switch (GetParam()) {
        case ReplaceFrom::Timer:
            trigger->scheduleOnce([&](float) { doReplace(); }, 0.05f, "replace");
            break;
        case ReplaceFrom::TouchHandler: {
            auto l = TouchAllAtOnceListener::create();
            l->onTouchesBegan = [&](const Touches&) { doReplace(); };
            events()->addEventListenerWithSceneGraphPriority(l, trigger);
            break;
        }
        case ReplaceFrom::CallFunc:
            // The delay is used up in the third frame: the steps count 0, 1 and 2 frames. The
            // second CallFunc is due in the same step as the replace, so the sequence itself must
            // stop midway.
            trigger->runAction(
                Sequence::create(DelayTime::create(2 * kFrame), CallFunc::create(doReplace), CallFunc::create(late)));
            break;
    }

    // The rest of the old scene: a listener later in the same event, a timer due in the same
    // frame, actions, a per-frame update and a particle-free node tree below.
    Node* other = addNode({}, old_);
    auto l = TouchAllAtOnceListener::create();
    // Listening for the end of the touch too catches a listener that survives into the frames
    // after the swap.
    l->onTouchesBegan = l->onTouchesEnded = [&](const Touches&) { late(); };
    events()->addEventListenerWithSceneGraphPriority(l, other);
    other->scheduleOnce([&](float) { late(); }, 0.05f, "same-frame");
    other->schedule([&](float) { late(); }, 0, "every-frame");
    other->runAction(RepeatForever::create(Sequence::create(DelayTime::create(kFrame), CallFunc::create(late))));
    int updates = 0;
    old_->addChild(Ticker::create(&updates));
    old_->scheduleOnce([&](float) { late(); }, 0.05f, "scene-timer");

    // The replace comes in the third frame from here: timers are due after 0.05 s, the
    // action's first step counts no time, and the touch arrives with that frame.
    runFrames(2);
    // Queued after two frames, so the touch handler case replaces in the same frame as the timer
    // and the action.
    events()->queueTouches(TouchPhase::Began, {{0, {0, 0}}});
    runFrames(1);
    ASSERT_TRUE(replaced);
    // The old scene may update up to the frame of the replace; this snapshot lets the later check
    // demand that no update follows.
    const int updatesAtReplace = updates;
    EXPECT_TRUE(oldGone_) << "the old scene is destroyed by the end of the frame";
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_FALSE(director()->isSceneLeaving());

    events()->queueTouches(TouchPhase::Ended, {{0, {0, 0}}});
    runFrames(3);
    EXPECT_EQ(afterwards, 0);
    EXPECT_EQ(updates, updatesAtReplace);
    // Three more frames have run by now, so this also shows that a one-time timer does not repeat.
    EXPECT_EQ(newTimer, 1) << "the new scene's timers start";
    // Nothing was removed by hand: the endless action and the listeners must go with their nodes.
    EXPECT_EQ(director()->getActionManager()->size(), 0u);
    EXPECT_EQ(events()->listenerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(From, ReplaceScene,
                         ::testing::Values(ReplaceFrom::Timer, ReplaceFrom::TouchHandler, ReplaceFrom::CallFunc),
                         [](const auto& p) {
                             // The names become part of the test names, which gtest requires to be
                             // unique and made of letters, digits or underscores.
                             switch (p.param) {
                                 case ReplaceFrom::Timer:
                                     return std::string("Timer");
                                 case ReplaceFrom::TouchHandler:
                                     return std::string("TouchHandler");
                                 case ReplaceFrom::CallFunc:
                                     return std::string("CallFunc");
                             }
                             return std::string();
                         });

using Scenes = EngineTest;

// The first replacement is dropped before it can become the running scene for good, and must be
// destroyed like the old one. The second lives on until reset lets go of it.
TEST_F(Scenes, TwoReplacesInOneFrameTheLastWinsAndNoneLeaks) {
    bool oldGone = false, firstGone = false, secondGone = false;
    director()->replaceScene(TrackedScene::create(&oldGone));
    Node* n = addNode({}, director()->getRunningScene());
    Scene* second = nullptr;
    // The delay of 0 makes this fire in the very next frame, so both replaces fall inside one
    // frame.
    n->scheduleOnce(
        [&](float) {
            director()->replaceScene(TrackedScene::create(&firstGone));
            second = TrackedScene::create(&secondGone);
            director()->replaceScene(second);
        },
        0, "swap");
    runFrames(1);
    EXPECT_TRUE(oldGone);
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
    director()->reset();
    EXPECT_TRUE(secondGone);
}

TEST_F(Scenes, ReplaceOutsideAFrameSwapsAtOnce) {
    bool gone = false;
    Scene* first = TrackedScene::create(&gone);
    director()->replaceScene(first);
    Scene* next = Scene::create();
    director()->replaceScene(next);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    // Leaving the stage and being destroyed are separate: the old scene has stopped here, while
    // its destruction is checked after the next frame.
    EXPECT_FALSE(first->isRunning());
    runFrames(1);
    EXPECT_TRUE(gone);
}

TEST_F(Scenes, SceneAndLayerCoverTheWindow) {
    EXPECT_EQ(scene_->getContentSize(), director()->getWinSize());
    EXPECT_EQ(Layer::create()->getContentSize(), Size(1024, 768));
    EXPECT_TRUE(scene_->isIgnoreAnchorPointForPosition());
}

TEST_F(Scenes, ExactFitStretchesEachAxis) {
    auto view = std::make_unique<View>("Felquist");
    // The window is 2048 by 768 and the design 1024 by 768, so x is halved and y keeps its scale.
    view->setFrameSize({2048, 1536 / 2});
    view->setDesignResolutionSize(1024, 768, View::Policy::ExactFit);
    director()->setView(std::move(view));
    EXPECT_EQ(director()->getWinSize(), Size(1024, 768));
    const View* v = director()->getView();
    EXPECT_TRUE(near(v->windowToDesign({0, 0}), {0, 768}));
    EXPECT_TRUE(near(v->windowToDesign({2048, 768}), {1024, 0}));
    // Window y runs down and design y runs up: x is 1024 / 2 = 512 and y is 768 - 192 = 576.
    EXPECT_TRUE(near(v->windowToDesign({1024, 192}), {512, 576}));
}

// Keeping proportions, the design shows in the largest centred area of its shape, in whole
// pixels; a touch maps through that area, so one on a bar lands outside the design space,
// and the design size, which screens read, stays as it was.
TEST_F(Scenes, KeepingProportionsShowsTheDesignCentredWithBars) {
    struct Case {
        Size frame;
        Rect viewport;
        Vec2 pixel, design;
    };
    const Case cases[] = {
        {{1280, 720}, {160, 0, 960, 720}, {160, 0}, {0, 768}},      // a wide screen: bars at the sides
        {{1280, 720}, {160, 0, 960, 720}, {1120, 720}, {1024, 0}},  // the far corner
        {{1280, 720}, {160, 0, 960, 720}, {640, 360}, {512, 384}},  // the middle stays the middle
        {{1280, 720}, {160, 0, 960, 720}, {40, 360}, {-128, 384}},  // on the left bar
        {{768, 1024}, {0, 224, 768, 576}, {384, 224}, {512, 768}},  // portrait: bars above and below
        {{960, 720}, {0, 0, 960, 720}, {480, 360}, {512, 384}},     // already 4:3: no bars
        {{1367, 768}, {171, 0, 1024, 768}, {171, 768}, {0, 0}},     // the odd pixel of margin goes right
        {{1281, 721}, {160, 0, 961, 721}, {160, 0}, {0, 768}},      // rounded to whole pixels
    };
    for (const Case& c : cases) {
        auto view = std::make_unique<View>("Felquist");
        view->setFrameSize(c.frame);
        view->setDesignResolutionSize(1024, 768, View::Policy::ExactFit);
        view->setKeepsProportions(true);
        director()->setView(std::move(view));
        const View* v = director()->getView();
        SCOPED_TRACE(std::to_string(c.frame.width) + " x " + std::to_string(c.frame.height));
        EXPECT_EQ(v->viewport(), c.viewport);
        EXPECT_TRUE(near(v->windowToDesign(c.pixel), c.design))
            << v->windowToDesign(c.pixel).x << ", " << v->windowToDesign(c.pixel).y;
        EXPECT_EQ(director()->getWinSize(), Size(1024, 768));
    }
    // Without it, the phone's way: the whole frame, stretched.
    director()->getView()->setKeepsProportions(false);
    director()->getView()->setFrameSize({1280, 720});
    EXPECT_EQ(director()->getView()->viewport(), Rect(0, 0, 1280, 720));
    EXPECT_TRUE(near(director()->toDesign({160, 0}), {128, 768}));
}

// ------------------------------------------------------------ animation and end

using Animation = EngineTest;

TEST_F(Animation, StopAnimationStopsTimeStartAnimationResumesWithZero) {
    Node* node = addNode();
    // 60 units in one second is one unit per frame, which is the step checked after the restart.
    node->runAction(MoveBy::create(1, {60, 0}));
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0, "tick");
    runFrames(31);
    const Vec2 where = node->getPosition();
    const double time = director()->getTotalTime();
    const auto frames = director()->getFrameCount();
    const int firedBefore = fired;

    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    runFrames(30);
    EXPECT_EQ(node->getPosition(), where);
    EXPECT_EQ(director()->getTotalTime(), time);
    EXPECT_EQ(director()->getFrameCount(), frames);
    EXPECT_EQ(fired, firedBefore);

    director()->startAnimation();
    // The first step after the restart counts as zero time however long it is, so neither the
    // clock nor the action moves by the 5 seconds.
    director()->step(5.0f);  // a long pause must not jump
    EXPECT_EQ(director()->getTotalTime(), time);
    EXPECT_EQ(node->getPosition(), where);
    runFrames(1);
    EXPECT_NEAR(node->getPositionX(), where.x + 1, 1e-3);
}

// A call to end inside a frame is held back until that frame's callbacks are done, so the second
// timer still fires. Later frames are ignored, as the unchanged frame count shows.
TEST_F(Animation, EndFinishesTheFrameThenTearsTheSceneDown) {
    bool gone = false;
    director()->replaceScene(TrackedScene::create(&gone));
    Node* node = addNode({}, director()->getRunningScene());
    int later = 0;
    node->scheduleOnce([&](float) { director()->end(); }, 0, "end");
    node->scheduleOnce([&](float) { ++later; }, 0, "same-frame");  // the frame still finishes
    runFrames(1);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_TRUE(gone);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    const auto frames = director()->getFrameCount();
    runFrames(3);
    EXPECT_EQ(director()->getFrameCount(), frames);
}

TEST_F(Animation, EndOutsideAFrameEndsAtOnce) {
    bool gone = false;
    director()->replaceScene(TrackedScene::create(&gone));
    director()->end();
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_TRUE(gone);
}

TEST_F(Animation, TotalTimeIsTheSumOfFrames) {
    runFrames(120);
    // 120 frames of 1/60 s make 2 s; the tolerance absorbs the rounding of the added steps.
    EXPECT_NEAR(director()->getTotalTime(), 2.0, 1e-4);
    EXPECT_EQ(director()->getFrameCount(), 120u);
}

// Nodes reach the director through what it installs before main, so a scene may be
// built before anything asked for the director (ctest runs each test in a process
// of its own, where this one comes first).
TEST(Seams, NodesMayBeBuiltBeforeAnythingAsksForTheDirector) {
    Scene* scene = Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    bool fired = false;
    // The timer and the action are both registered while the node is in no running scene, and must
    // be served in the first frame after runWithScene.
    node->scheduleOnce([&fired](float) { fired = true; }, 0.0f, "fire");
    node->runAction(MoveTo::create(0.0f, {5, 6}));

    director()->runWithScene(scene);
    runFrames(1);
    EXPECT_EQ(scene->getContentSize().width, 1024);
    EXPECT_EQ(scene->getContentSize().height, 768);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(near(node->getPosition(), {5, 6}));
    // This test uses no fixture, so it has to leave the director clean by itself.
    director()->reset();
}

}  // namespace
}  // namespace fq::test
