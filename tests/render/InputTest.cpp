// The SDL window backend's input: window points to design points, and SDL
// events to touches, keys and background/foreground (dummy video driver).
#include <SDL.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/sdl/Offscreen.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/render/RenderFixture.h"

namespace fq::test {
namespace {

TEST(WindowMapping, WindowPointsStretchOntoTheDesign) {
    struct Case {
        Size window, output;
        Vec2 point, design;
    };
    // Sizes are the window in points and its output in pixels. The design stays 1024x768 and each
    // axis stretches by itself, with y turned upwards. For the 800x600 window, x is 400 * 1024 /
    // 800 = 512 and y is 768 - 150 * 768 / 600 = 576.
    const Case cases[] = {
        {{1024, 768}, {1024, 768}, {0, 0}, {0, 768}},  // top-left is the design's top
        {{1024, 768}, {1024, 768}, {1024, 768}, {1024, 0}},
        {{1024, 768}, {1024, 768}, {100, 700}, {100, 68}},
        {{2048, 768}, {2048, 768}, {1024, 0}, {512, 768}},  // wide: x halves
        {{800, 600}, {800, 600}, {400, 150}, {512, 576}},
        {{1024, 1536}, {1024, 1536}, {256, 384}, {256, 576}},  // tall: y halves
        {{1024, 768}, {2048, 1536}, {512, 192}, {512, 576}},   // high DPI: points, not pixels
    };
    for (const Case& c : cases) {
        View view("test");
        view.setDesignResolutionSize(1024, 768, View::Policy::ExactFit);
        // The view's frame is measured in pixels, so a point must pass through windowToPixels
        // before windowToDesign. In the high DPI row (512, 192) becomes pixel (1024, 384), then
        // design (512, 576).
        view.setFrameSize(c.output);
        const Vec2 got = view.windowToDesign(SdlWindow::windowToPixels(c.point, c.window, c.output));
        EXPECT_NEAR(got.x, c.design.x, 1e-3) << c.window.width << "x" << c.window.height << " at " << c.point.x;
        EXPECT_NEAR(got.y, c.design.y, 1e-3) << c.window.width << "x" << c.window.height << " at " << c.point.y;
    }
}

// Counts the background and foreground callbacks, so a test can tell one notification from a
// repeated one.
class CountingApp : public Application {
public:
    Size designSize() const override { return {1024, 768}; }
    SurfaceAttributes surfaceAttributes() override { return {}; }
    bool launchFinished() override { return true; }
    void enteredBackground() override { ++background; }
    void willEnterForeground() override { ++foreground; }
    int background = 0;
    int foreground = 0;
};

// One touch as the listener received it, with its location already in design points.
struct Heard {
    TouchPhase phase;
    int id;
    Vec2 at;
};

// Opens a real backend window and hands made-up SDL events straight to its handler. What comes out
// at the scene's listeners is recorded in heard_ and keys_; tests run frame() between sending
// events and checking those lists.
class SdlInputTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // If the window does not open, the fatal assert leaves SetUp and googletest skips the test
        // body, though TearDown still runs.
        ASSERT_TRUE(backend_.open("Felquist", {1024, 768}));
        auto view = std::make_unique<View>("test");
        view->setDesignResolutionSize(1024, 768, View::Policy::ExactFit);
        Director::getInstance()->setView(std::move(view));
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        auto touches = TouchAllAtOnceListener::create();
        // Builds one callback per phase. The inner lambda copies `phase`, since the parameter is
        // gone by the time a touch arrives. An event with several touches adds one entry for each.
        auto record = [this](TouchPhase phase) {
            return [this, phase](const Touches& ts) {
                for (const Touch& t : ts) heard_.push_back({phase, t.id, t.location});
            };
        };
        touches->onTouchesBegan = record(TouchPhase::Began);
        touches->onTouchesMoved = record(TouchPhase::Moved);
        touches->onTouchesEnded = record(TouchPhase::Ended);
        auto keys = KeyboardListener::create();
        keys->onKeyPressed = [this](int code) { keys_.push_back(code); };
        // Releases are stored negated, so a single list shows both kinds of key event and their
        // order.
        keys->onKeyReleased = [this](int code) { keys_.push_back(-code); };
        auto* events = Director::getInstance()->getEventDispatcher();
        events->addEventListenerWithSceneGraphPriority(touches, scene);
        events->addEventListenerWithSceneGraphPriority(keys, scene);
    }
    void TearDown() override {
        // The background state belongs to Runtime, not to this fixture, so a test that ended in
        // the background would otherwise pass it on to the next one.
        Runtime::enterForeground(app_);
        backend_.close();
        BackendTest::TearDown();
    }

    bool send(const SDL_Event& e) { return backend_.handleEvent(e, app_); }
    // SDL_Event is a union, so motion and button events must each fill their own member.
    // Coordinates are window points with y downwards, and `which` lets a test pose as SDL's
    // touch-made mouse.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        send(e);
    }
    // Unlike the mouse, SDL gives finger positions as fractions of the window from 0 to 1, so x =
    // 0.25 lands at 256 in a design 1024 wide.
    void finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
    void key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        send(e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        send(e);
    }
    void frame() { Director::getInstance()->step(1.0f / 60.0f); }

    SdlWindow backend_;
    CountingApp app_;
    std::vector<Heard> heard_;
    std::vector<int> keys_;
};

// Five events go in and three come out: motion counts only while the button is held, so the first
// and last moves leave no trace.
TEST_F(SdlInputTest, LeftMouseIsTouchZero) {
    EXPECT_EQ(backend_.frameSize(), (Size{1024, 768}));
    mouse(SDL_MOUSEMOTION, 10, 10);  // no button: nothing
    mouse(SDL_MOUSEBUTTONDOWN, 100, 700);
    mouse(SDL_MOUSEMOTION, 200, 600);
    mouse(SDL_MOUSEBUTTONUP, 300, 500);
    mouse(SDL_MOUSEMOTION, 10, 10);
    frame();
    // Fatal on purpose: the loop below indexes three entries and must not run on a shorter list.
    ASSERT_EQ(heard_.size(), 3u);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
    // Window and design are the same size, so only y changes: 768 - 700 = 68, 768 - 600 = 168 and
    // 768 - 500 = 268.
    const Vec2 at[] = {{100, 68}, {200, 168}, {300, 268}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(heard_[i].phase, phases[i]);
        EXPECT_EQ(heard_[i].id, 0);
        EXPECT_NEAR(heard_[i].at.x, at[i].x, 1e-3);
        EXPECT_NEAR(heard_[i].at.y, at[i].y, 1e-3);
    }
}

// Finger ids start at 1, because the mouse uses 0. SDL's large finger ids 501 and 502 become 1 and
// 2, and 503 gets 1 again once 501 is lifted. Of the eight events, the two copies and the unknown
// finger are dropped, leaving five.
TEST_F(SdlInputTest, FingersGetSmallIdsAndMouseCopiesAreDropped) {
    finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f);
    mouse(SDL_MOUSEBUTTONDOWN, 256, 384, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of the finger
    finger(SDL_FINGERDOWN, 502, 0.75f, 0.5f);
    finger(SDL_FINGERMOTION, 502, 0.75f, 0.25f);
    finger(SDL_FINGERUP, 501, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 503, 0.5f, 0.5f);                     // takes the freed id 1
    finger(SDL_FINGERDOWN, 504, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);  // a touch copy of the mouse
    finger(SDL_FINGERUP, 999, 0.5f, 0.5f);                       // never went down
    frame();
    ASSERT_EQ(heard_.size(), 5u);
    EXPECT_EQ(heard_[0].id, 1);
    EXPECT_NEAR(heard_[0].at.x, 256, 1e-3);
    EXPECT_NEAR(heard_[0].at.y, 384, 1e-3);
    EXPECT_EQ(heard_[1].id, 2);
    EXPECT_EQ(heard_[2].phase, TouchPhase::Moved);
    EXPECT_EQ(heard_[2].id, 2);
    // A quarter of the way down from the top is 768 - 0.25 * 768 = 576.
    EXPECT_NEAR(heard_[2].at.y, 576, 1e-3);
    EXPECT_EQ(heard_[3].phase, TouchPhase::Ended);
    EXPECT_EQ(heard_[3].id, 1);
    EXPECT_EQ(heard_[4].phase, TouchPhase::Began);
    EXPECT_EQ(heard_[4].id, 1);
}

TEST_F(SdlInputTest, BackKeysAndOtherKeys) {
    std::vector<int> hooked;
    // The hook is set next to the scene's listener so that both views of the same key presses can
    // be compared.
    backend_.onKey = [&hooked](int code) { hooked.push_back(code); };
    for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        key(SDL_KEYDOWN, back);
        key(SDL_KEYDOWN, back, true);  // held: no repeats
        key(SDL_KEYUP, back);
    }
    key(SDL_KEYDOWN, SDLK_b);
    key(SDL_KEYUP, SDLK_b);
    frame();
    // All three back keys reach the scene as code 6, while b keeps its SDL code. The held repeats
    // add nothing, so each key leaves one press and one release.
    EXPECT_EQ(keys_, (std::vector<int>{6, -6, 6, -6, 6, -6, SDLK_b, -SDLK_b}));
    // The hook hears presses only, without repeats, and gets SDL's own codes rather than the
    // shared 6.
    EXPECT_EQ(hooked, (std::vector<int>{SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_b}));
}

TEST_F(SdlInputTest, BackgroundForegroundAndQuit) {
    window(SDL_WINDOWEVENT_MINIMIZED);
    SDL_Event e{};
    e.type = SDL_APP_DIDENTERBACKGROUND;
    // The window is already minimized, so this second background signal must not notify the app
    // again: the count stays at 1.
    send(e);
    EXPECT_EQ(app_.background, 1);
    EXPECT_TRUE(Runtime::inBackground());
    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(app_.foreground, 1);
    // The same round trip again, this time with application events alone; each counter goes up by
    // exactly one.
    e.type = SDL_APP_WILLENTERBACKGROUND;
    send(e);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    send(e);
    EXPECT_EQ(app_.background, 2);
    EXPECT_EQ(app_.foreground, 2);

    // pollEvents returns true while the app should keep running. The quit event goes through SDL's
    // queue, unlike the events above, because it is the polling result that is checked.
    EXPECT_TRUE(backend_.pollEvents(app_));
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(backend_.pollEvents(app_));
}

TEST_F(SdlInputTest, PresentsAFrame) {
    Scene* scene = Director::getInstance()->getRunningScene();
    Sprite* s = Sprite::create();
    s->setTexture(solid(10, 10, kRed));
    scene->addChild(s);
    // Draws once with the scene and once with no node at all, since a frame may come without a
    // scene. The casts give both list entries one type, which the loop needs.
    for (const Node* frame : {static_cast<const Node*>(scene), static_cast<const Node*>(nullptr)}) {
        ASSERT_NE(backend_.target(), nullptr);
        backend_.target()->drawFrame(frame);
        backend_.present();
    }
    Image image;
    // Opened while the window is still open, to show that the two kinds of target can exist side
    // by side.
    const std::unique_ptr<SoftwareImageTarget> offscreen = SoftwareImageTarget::open({1024, 768});
    ASSERT_NE(offscreen, nullptr);
    EXPECT_TRUE(offscreen->shoot(scene, image));  // the offscreen path beside a window
}

}  // namespace
}  // namespace fq::test
