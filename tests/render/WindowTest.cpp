// The window's size and fullscreen switch, and start-up chatter of C libraries kept
// off the terminal. The window on a real screen is checked where the suite runs under
// Xvfb, with and without a window manager (the render.WindowOnASmallScreen tests): there
// the X server itself is asked where the window is and what the screen shows, not SDL,
// whose idea of the window can differ from it. Elsewhere those cases skip.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdl/StderrToLog.h"
#include "engine/platform/sdl/X11Frame.h"
#include "engine/scene/Layer.h"
#include "tests/render/RenderFixture.h"

// Last: Xlib's macros (None, Success, Bool) would clash with names above.
#ifdef FELQUIST_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace fq::test {
namespace {

TEST(WindowFit, LargestFourByThreeCentredInTheArea) {
    struct Case {
        Rect area, window;
    };
    const Case cases[] = {
        {{0, 0, 1280, 720}, {160, 0, 960, 720}},    // a laptop screen: the height decides
        {{0, 27, 1280, 693}, {178, 27, 924, 693}},  // a panel on top; 4:3 exactly, not 924 x 693.33
        {{0, 0, 1920, 1080}, {240, 0, 1440, 1080}},     {{0, 0, 1024, 768}, {0, 0, 1024, 768}},
        {{0, 0, 2560, 1600}, {214, 0, 2132, 1599}},      // larger than the design size: it grows
        {{0, 0, 768, 1024}, {0, 224, 768, 576}},         // portrait: the width decides
        {{1920, 0, 1280, 1024}, {1920, 32, 1280, 960}},  // a second screen's coordinates
        {{0, 0, 3, 2}, {-510, -383, 1024, 768}},         // no room for one step: the size asked for
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlWindow::fitWindow({1024, 768}, c.area), c.window)
            << c.area.size.width << " x " << c.area.size.height;
    }
}

class NoApp : public Application {
public:
    Size designSize() const override { return {1024, 768}; }
    SurfaceAttributes surfaceAttributes() override { return {}; }
    bool launchFinished() override { return true; }
    void enteredBackground() override {}
    void willEnterForeground() override {}
};

SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Rect usableBounds() {
    SDL_Rect r{};
    SDL_GetDisplayUsableBounds(0, &r);
    return r;
}

#ifdef FELQUIST_X11
// The window's inside as the X server has it, in screen coordinates.
Rect placeOnScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    Display* display = info.info.x11.display;
    XSync(display, False);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, info.info.x11.window, &attributes);
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(attributes.width),
            static_cast<float>(attributes.height)};
}

// One row of the screen as it shows, left to right.
std::vector<Color4B> screenRow(SDL_Window* window, int y, int width) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    std::vector<Color4B> row;
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return row;
    Display* display = info.info.x11.display;
    XSync(display, False);
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), 0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
    if (!image) return row;
    for (int x = 0; x < width; ++x) {
        const unsigned long p = XGetPixel(image, x, 0);  // a 24-bit TrueColor screen
        row.push_back(
            {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p), 255});
    }
    XDestroyImage(image);
    return row;
}
#endif

bool sameColour(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Opens at the largest 4:3 that fits the screen's usable area with the window manager's
// frame; F11 and Alt+Enter switch fullscreen to the whole screen and back, and neither
// reaches the game. In fullscreen on a wide screen the picture is 4:3, centred between
// bars, and a click lands on the design point drawn under it. Both renderers.
TEST_F(BackendTest, WindowFitsTheScreenAndSwitchesFullscreen) {
#ifndef FELQUIST_X11
    GTEST_SKIP() << "built without Xlib";
#else
    for (const bool gles : {true, false}) {
        SCOPED_TRACE(gles ? "GL ES" : "SDL_Renderer");
        auto view = std::make_unique<View>("test");
        view->setDesignResolutionSize(1024, 768, View::Policy::ExactFit);
        Director::getInstance()->setView(std::move(view));
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        std::vector<Vec2> touched;
        auto touches = TouchAllAtOnceListener::create();
        touches->onTouchesBegan = [&touched](const Touches& ts) {
            for (const Touch& t : ts) touched.push_back(t.location);
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);

        SdlWindow backend;
        backend.useGles = gles;
        ASSERT_TRUE(backend.open("Felquist", {1024, 768})) << [] {
            std::string lines;
            for (const std::string& line : Log::captured()) lines += line + "\n";
            return lines;
        }();
        if (std::string(SDL_GetCurrentVideoDriver()) != "x11") {
            GTEST_SKIP() << "needs a real screen (run under Xvfb by render.WindowOnASmallScreen)";
        }
        SDL_Window* window = backend.sdlWindow();
        const char* expectManager = std::getenv("FELQUIST_EXPECT_WINDOW_MANAGER");
        const bool managed = x11::windowManagerRuns(window);
        if (expectManager) {
            EXPECT_EQ(managed, std::string(expectManager) == "1");
        }
        const x11::FrameExtents frame = x11::frameExtents(window).value_or(x11::FrameExtents{});
        if (managed) {
            EXPECT_GT(frame.top, 0) << "the window manager's title bar";
        }

        // Windowed: the window and its frame inside the usable area, as large as 4:3 allows.
        const SDL_Rect usable = usableBounds();
        const Rect fit = SdlWindow::fitWindow(
            {1024, 768}, Rect(static_cast<float>(usable.x + frame.left), static_cast<float>(usable.y + frame.top),
                              static_cast<float>(usable.w - frame.left - frame.right),
                              static_cast<float>(usable.h - frame.top - frame.bottom)));
        EXPECT_EQ(backend.frameSize(), fit.size);
        EXPECT_EQ(placeOnScreen(window), fit);
        if (const char* expected = std::getenv("FELQUIST_EXPECT_WINDOW")) {  // the size the screen was made for
            EXPECT_EQ(std::to_string(static_cast<int>(fit.size.width)) + "x" +
                          std::to_string(static_cast<int>(fit.size.height)),
                      expected);
        }

        std::vector<int> heard;
        backend.onKey = [&heard](int code) { heard.push_back(code); };
        NoApp app;
        SDL_DisplayMode mode{};
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
        const Rect screen(0, 0, static_cast<float>(mode.w), static_cast<float>(mode.h));
        const struct {
            SDL_Event press;
            bool fullscreen;
        } steps[] = {
            {keyDown(SDLK_F11), true},
            {keyDown(SDLK_F11), false},
            {keyDown(SDLK_RETURN, KMOD_LALT), true},
            {keyDown(SDLK_RETURN, KMOD_RALT), false},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.fullscreen ? "into fullscreen" : "out of fullscreen");
            backend.handleEvent(step.press, app);
            const Rect want = step.fullscreen ? screen : fit;
            for (int i = 0; i < 200 && (placeOnScreen(window) != want || backend.frameSize() != want.size); ++i) {
                SDL_PumpEvents();  // the X server and the window manager answer in their own time
                SDL_Delay(10);
            }
            EXPECT_EQ(backend.isFullscreen(), step.fullscreen);
            EXPECT_EQ(placeOnScreen(window), want);
            EXPECT_EQ(backend.frameSize(), want.size);
            if (!step.fullscreen) continue;

            // What the screen shows across its middle row: bars, then the picture (black, the
            // scene is empty) 4:3 and centred, then bars.
            const int pictureWidth = mode.h * 4 / 3;
            const int left = (mode.w - pictureWidth) / 2;
            ASSERT_GT(left, 0) << "a screen wider than 4:3";
            const int samples[] = {0,         left - 1, left, mode.w / 2, left + pictureWidth - 1, left + pictureWidth,
                                   mode.w - 1};
            const auto expectedAt = [&](int x) { return x >= left && x < left + pictureWidth ? kBlack : kBarColour; };
            const auto showsRight = [&](const std::vector<Color4B>& row) {
                return row.size() == static_cast<std::size_t>(mode.w) &&
                       std::all_of(std::begin(samples), std::end(samples),
                                   [&](int x) { return sameColour(row[static_cast<std::size_t>(x)], expectedAt(x)); });
            };
            std::vector<Color4B> row;
            for (int i = 0; i < 100 && !showsRight(row); ++i) {  // a frame or two until the screen shows it
                backend.pollEvents(app);
                backend.target()->drawFrame(Director::getInstance()->getRunningScene());
                backend.present();
                SDL_Delay(10);
                row = screenRow(window, mode.h / 2, mode.w);
            }
            ASSERT_EQ(row.size(), static_cast<std::size_t>(mode.w));
            for (const int x : samples) {
                const Color4B got = row[static_cast<std::size_t>(x)];
                EXPECT_TRUE(sameColour(got, expectedAt(x)))
                    << "x " << x << ": " << int(got.r) << ", " << int(got.g) << ", " << int(got.b);
            }

            // A click lands where the design point it is on is drawn; one on a bar is off the design.
            touched.clear();
            const struct {
                int x, y;
                Vec2 design;
            } clicks[] = {
                {left, 0, {0, 768}},
                {mode.w / 2, mode.h / 2, {512, 384}},
                {left + pictureWidth * 3 / 4, mode.h / 4, {768, 576}},
                {left / 2, mode.h / 2, {-static_cast<float>(left / 2) * 1024 / static_cast<float>(pictureWidth), 384}},
            };
            for (const auto& click : clicks) {
                for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                    SDL_Event e{};
                    e.type = type;
                    e.button.button = SDL_BUTTON_LEFT;
                    e.button.x = click.x;
                    e.button.y = click.y;
                    backend.handleEvent(e, app);
                }
                Director::getInstance()->step(1.0f / 60.0f);
            }
            ASSERT_EQ(touched.size(), std::size(clicks));
            for (std::size_t i = 0; i < touched.size(); ++i) {
                EXPECT_NEAR(touched[i].x, clicks[i].design.x, 0.01f) << "click " << i;
                EXPECT_NEAR(touched[i].y, clicks[i].design.y, 0.01f) << "click " << i;
            }
        }
        backend.handleEvent(keyDown(SDLK_RETURN), app);  // Enter alone is the game's
        EXPECT_FALSE(backend.isFullscreen());
        EXPECT_EQ(heard, std::vector<int>{SDLK_RETURN});
        backend.close();
        Director::getInstance()->reset();
    }
#endif
}

TEST_F(BackendTest, StderrOfLibrariesBecomesDebugLines) {
    Log::setEcho(true);
    Log::setEchoThreshold(LogPriority::Info);
    testing::internal::CaptureStderr();
    {
        const StderrToLog chatter("lib");
        std::fprintf(stderr, "ALSA lib one\r\n\ntwo");
        ::write(STDERR_FILENO, " three\n", 7);
    }
    std::fprintf(stderr, "after\n");
    const std::string terminal = testing::internal::GetCapturedStderr();
    Log::setEchoThreshold(LogPriority::Verbose);
    EXPECT_EQ(terminal, "after\n");
    EXPECT_EQ(Log::captured(), (std::vector<std::string>{"ALSA lib one", "two three"}));
}

}  // namespace
}  // namespace fq::test
