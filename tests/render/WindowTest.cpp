// The window's size and fullscreen switch, and start-up chatter of C libraries kept
// off the terminal. The size on a real screen is checked where the suite runs under
// Xvfb (the render.WindowOnASmallScreen test); elsewhere those cases skip.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/app/Application.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdl/StderrToLog.h"
#include "tests/render/RenderFixture.h"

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

// Opens at the largest 4:3 in the screen's usable area; F11 and Alt+Enter switch
// fullscreen to the whole screen and back, and neither reaches the game.
TEST_F(BackendTest, WindowFitsTheScreenAndSwitchesFullscreen) {
    SdlWindow backend;
    ASSERT_TRUE(backend.open("Felquist", {1024, 768}));
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11") {
        GTEST_SKIP() << "needs a real screen (run under Xvfb by render.WindowOnASmallScreen)";
    }
    const SDL_Rect usable = usableBounds();
    const Rect fit =
        SdlWindow::fitWindow({1024, 768}, Rect(static_cast<float>(usable.x), static_cast<float>(usable.y),
                                               static_cast<float>(usable.w), static_cast<float>(usable.h)));
    EXPECT_EQ(backend.frameSize(), fit.size);
    if (const char* expected = std::getenv("FELQUIST_EXPECT_WINDOW")) {  // the size the screen was made for
        EXPECT_EQ(
            std::to_string(static_cast<int>(fit.size.width)) + "x" + std::to_string(static_cast<int>(fit.size.height)),
            expected);
    }

    std::vector<int> heard;
    backend.onKey = [&heard](int code) { heard.push_back(code); };
    NoApp app;
    SDL_DisplayMode screen{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &screen), 0);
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
        backend.handleEvent(step.press, app);
        const Size want = step.fullscreen ? Size(static_cast<float>(screen.w), static_cast<float>(screen.h)) : fit.size;
        for (int i = 0; i < 50 && backend.frameSize() != want; ++i) {  // the X server answers in its own time
            SDL_PumpEvents();
            SDL_Delay(10);
        }
        EXPECT_EQ(backend.isFullscreen(), step.fullscreen);
        EXPECT_EQ(backend.frameSize(), want);
    }
    backend.handleEvent(keyDown(SDLK_RETURN), app);  // Enter alone is the game's
    EXPECT_FALSE(backend.isFullscreen());
    EXPECT_EQ(heard, std::vector<int>{SDLK_RETURN});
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
