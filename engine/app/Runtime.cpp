#include "engine/app/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/app/Application.h"
#include "engine/audio/SoundEngine.h"
#include "engine/backend/Platform.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/store/SettingsStore.h"

namespace fq {
namespace {
bool background = false;
// How often a loop in the background looks for the way back to the foreground.
constexpr std::chrono::milliseconds kBackgroundPoll{50};
}  // namespace

bool Runtime::launch(Application& app, const Platform& platform) {
    background = false;
    if (platform.window && !platform.window->open(app.displayName(), app.designSize())) {
        Log::error("cannot open the display backend");
        return false;
    }
    SoundEngine::setShared(platform.makeSound ? platform.makeSound() : nullptr);
    // Asked for in the platform's order; SDL's default RGBA8 target already meets them.
    (void)app.surfaceAttributes();
    // Screens save as they start; the disk's wait is kept out of the frame where a worker can take it.
    SettingsStore::shared().setBackgroundWrites(platform.threads);
    // A flush that found another program writing the settings file is retried after each frame.
    Director::getInstance()->setFrameEndHook([] { SettingsStore::shared().flushIfPending(); });
    const bool launched = app.launchFinished();
    syncFrameSize(platform);
    return launched;
}

bool Runtime::step(float seconds) {
    Director* director = Director::getInstance();
    const float dt = std::isfinite(seconds) && seconds > 0.0f ? std::min(seconds, kMaxFrameSeconds) : 0.0f;
    SettingsStore::shared().takeFinishedWrite();
    if (!background) director->step(dt);
    return !director->hasEnded();
}

void Runtime::syncFrameSize(const Platform& platform) {
    View* view = Director::getInstance()->getView();
    if (!view) return;
    const RenderTarget* target = platform.frameTarget();
    const Size pixels = target ? target->pixelSize() : Size{};
    view->setFrameSize(pixels.width > 0 && pixels.height > 0 ? pixels : Director::getInstance()->getWinSize());
}

void Runtime::enterBackground(Application& app) {
    if (background) return;
    background = true;
    SettingsStore::shared().finishWrite();  // a process in the background may be ended
    app.enteredBackground();
}

void Runtime::enterForeground(Application& app) {
    if (!background) return;
    background = false;
    app.willEnterForeground();
}

bool Runtime::inBackground() {
    return background;
}

int Runtime::runLoop(Application& app, const Platform& platform) {
    using Clock = std::chrono::steady_clock;
    Window* window = platform.window;
    if (!window) return 0;
    Director* director = Director::getInstance();
    auto last = Clock::now();
    auto next = last;
    while (!director->hasEnded()) {
        if (!window->pollEvents(app)) break;
        const auto now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        syncFrameSize(platform);
        if (!step(elapsed)) break;
        // Minimised or in the background nothing is drawn, and the loop only
        // listens for the way back, a few times a second.
        if (background) {
            std::this_thread::sleep_for(kBackgroundPoll);
            next = Clock::now();
            continue;
        }
        if (RenderTarget* target = window->target()) {
            target->drawFrame(director->getRunningScene());
            window->present();
        }
        // Frames keep to a fixed schedule (vsync may already have waited): the
        // loop sleeps until the next one is due and never spins. After a stall it
        // starts the schedule again rather than racing to catch up.
        const auto frame = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(director->getAnimationInterval()));
        next += frame;
        const auto after = Clock::now();
        if (after > next + frame) next = after;
        if (after < next) std::this_thread::sleep_until(next);
    }
    window->close();
    return 0;
}

}  // namespace fq
