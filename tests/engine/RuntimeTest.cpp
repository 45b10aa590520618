// The runtime every host drives: the launch over a platform's pieces, the one frame step
// (its cap and the background rule) and the window loop.
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/audio/RecordingSound.h"
#include "engine/backend/Platform.h"
#include "tests/engine/EngineFixture.h"

namespace fq::test {
namespace {

// States a design size of its own and sets up the view with it; keeps running in the
// background (it does not stop the director), so only the runtime can hold time still.
class DesignApp : public Application {
public:
    // Differs from the 1600 x 1200 and 1920 x 1080 targets used below, so a test can tell which of
    // the two sizes the view was given.
    Size designSize() const override { return {800, 600}; }
    SurfaceAttributes surfaceAttributes() override { return {}; }
    bool launchFinished() override {
        director()->setView(std::make_unique<View>("runtime"));
        director()->getView()->setDesignResolutionSize(800, 600, View::Policy::ExactFit);
        director()->runWithScene(Scene::create());
        return true;
    }
    void enteredBackground() override {}
    void willEnterForeground() override {}
};

class FixedTarget : public RenderTarget {
public:
    explicit FixedTarget(Size pixels) : pixels_(pixels) {}
    Size pixelSize() const override { return pixels_; }
    // Records the scene without drawing, so the length of the list is the number of frames drawn
    // so far.
    void drawFrame(const Node* scene) override { drawn.push_back(scene); }

    std::vector<const Node*> drawn;

private:
    Size pixels_;
};

// Open for `frames` polls, then closed by the user.
class CountingWindow : public Window {
public:
    bool open(const std::string&, Size size) override {
        opened = size;
        return true;
    }
    void close() override { ++closes; }
    // The count goes up on the refusing poll too: with three frames, polls 0, 1 and 2 answer true
    // and the fourth call answers false.
    bool pollEvents(Application&) override { return polls++ < frames; }
    RenderTarget* target() override { return &screen; }
    // Stores how many frames were drawn by now. Presenting before drawing would record 0 first
    // instead of 1.
    void present() override { presented.push_back(screen.drawn.size()); }

    int frames = 3;
    int polls = 0;
    int closes = 0;
    Size opened;
    FixedTarget screen{{1600, 1200}};
    std::vector<std::size_t> presented;  // frames drawn when each was shown
};

class RuntimeTest : public EngineTest {
protected:
    // Both the background state and the shared sound engine outlive a test, so they are put back
    // before the base fixture tears down its part.
    void TearDown() override {
        Runtime::enterForeground(app_);
        SoundEngine::setShared(nullptr);
        EngineTest::TearDown();
    }
    bool launch(const Platform& platform) {
        // The fixture has already set up the director, so it is reset first and the launch starts
        // with a frame count of zero.
        director()->reset();
        return Runtime::launch(app_, platform);
    }
    DesignApp app_;
};

TEST_F(RuntimeTest, FrameStepCapsBadAndLongFrames) {
    struct Case {
        float seconds;
        double stepped;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Steps above 0.1 s are cut to 0.1, so 0.25 and 30 advance time equally. Negative and
    // non-finite values count as 0, and that includes positive infinity, which is not treated as a
    // long frame.
    const Case cases[] = {{1.0f / 60.0f, 1.0 / 60.0},
                          {0.1f, 0.1},
                          {0.25f, 0.1},
                          {30.0f, 0.1},
                          {0.0f, 0.0},
                          {-0.5f, 0.0},
                          {inf, 0.0},
                          {-inf, 0.0},
                          {std::nanf(""), 0.0}};
    ASSERT_TRUE(launch(Platform{}));
    for (const Case& c : cases) {
        const double before = director()->getTotalTime();
        const unsigned long long frames = director()->getFrameCount();
        EXPECT_TRUE(Runtime::step(c.seconds));
        EXPECT_NEAR(director()->getTotalTime() - before, c.stepped, 1e-6) << c.seconds;
        // Even a step of zero seconds is a full frame: time stands still but the frame count goes
        // up.
        EXPECT_EQ(director()->getFrameCount(), frames + 1) << c.seconds;
    }
}

TEST_F(RuntimeTest, FrameStepHoldsStillInTheBackgroundAndSaysWhenTheAppEnded) {
    ASSERT_TRUE(launch(Platform{}));
    Runtime::step(kFrame);
    const unsigned long long frames = director()->getFrameCount();
    Runtime::enterBackground(app_);
    // The result says whether the application is still going, not whether a frame ran. In the
    // background it stays true while the count is unchanged, and it turns false after the
    // director's end.
    EXPECT_TRUE(Runtime::step(kFrame));
    EXPECT_EQ(director()->getFrameCount(), frames);
    Runtime::enterForeground(app_);
    EXPECT_TRUE(Runtime::step(kFrame));
    EXPECT_EQ(director()->getFrameCount(), frames + 1);
    director()->end();
    EXPECT_FALSE(Runtime::step(kFrame));
}

TEST_F(RuntimeTest, LaunchGivesTheViewTheTargetsPixelsOrTheDesignSize) {
    struct Case {
        Size target;  // 0 x 0: no target
        Size frame;
    };
    // A target with one side zero, such as 0 x 1080, is passed to the launch but has no usable
    // area, so the view falls back to the design size as if there were no target.
    const Case cases[] = {{{}, {800, 600}}, {{1920, 1080}, {1920, 1080}}, {{0, 1080}, {800, 600}}};
    for (const Case& c : cases) {
        FixedTarget target(c.target);
        Platform platform;
        if (c.target.width > 0 || c.target.height > 0) platform.target = &target;
        ASSERT_TRUE(launch(platform));
        EXPECT_EQ(director()->getView()->frameSize(), c.frame);
    }
}

TEST_F(RuntimeTest, EachLaunchInstallsANewSoundEngineOfThePlatform) {
    int made = 0;
    Platform platform;
    // Captures the counter by reference, so each call the runtime makes to the factory shows up in
    // `made`.
    platform.makeSound = [&made] {
        ++made;
        return std::make_unique<RecordingSound>();
    };
    ASSERT_TRUE(launch(platform));
    const SoundEngine* first = &SoundEngine::shared();
    EXPECT_NE(dynamic_cast<const RecordingSound*>(first), nullptr);
    ASSERT_TRUE(launch(platform));
    // The count proves the second engine is new. Comparing addresses would not, since a new object
    // may be placed where the old one was.
    EXPECT_EQ(made, 2);
}

TEST_F(RuntimeTest, WindowLoopDrawsAndShowsEachFrameUntilTheWindowCloses) {
    CountingWindow window;
    Platform platform;
    platform.window = &window;
    ASSERT_TRUE(launch(platform));
    EXPECT_EQ(window.opened, (Size{800, 600}));  // the application's design size
    // The window opens at the design size, but the view takes the target's pixels, here twice as
    // many each way, as on a dense display.
    EXPECT_EQ(director()->getView()->frameSize(), (Size{1600, 1200}));

    // Three polls succeed and each leads to one draw and one present. The fourth ends the loop,
    // which closes the window once and returns 0.
    EXPECT_EQ(Runtime::runLoop(app_, platform), 0);
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(window.presented, (std::vector<std::size_t>{1, 2, 3}));  // drawn, then shown
    for (const Node* scene : window.screen.drawn) EXPECT_EQ(scene, director()->getRunningScene());
    EXPECT_EQ(director()->getFrameCount(), 3u);
}

// With no window there is nothing to poll, so the loop must return without stepping a frame even
// though the launch succeeded.
TEST_F(RuntimeTest, WindowLoopWithoutAWindowReturnsAtOnce) {
    ASSERT_TRUE(launch(Platform{}));
    EXPECT_EQ(Runtime::runLoop(app_, Platform{}), 0);
    EXPECT_EQ(director()->getFrameCount(), 0u);
}

}  // namespace
}  // namespace fq::test
