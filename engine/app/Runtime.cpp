#include "engine/app/Runtime.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/app/Application.h"
#include "engine/audio/SoundEngine.h"
#include "engine/backend/Backend.h"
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

bool Runtime::launch(Application& app, Backend& backend) {
    background = false;
    if (!backend.open(app.displayName(), {1024, 768})) {
        Log::error("cannot open the display backend");
        return false;
    }
    SoundEngine::setShared(backend.createSoundEngine());
    // Asked for in the platform's order; SDL's default RGBA8 target already meets them.
    (void)app.surfaceAttributes();
    Director* director = Director::getInstance();
    // A flush that found another program writing the settings file is retried after each frame.
    director->setFrameEndHook([] { SettingsStore::shared().flushIfPending(); });
    const bool launched = app.launchFinished();
    if (View* view = director->getView()) view->setFrameSize(backend.frameSize());
    return launched;
}

void Runtime::enterBackground(Application& app) {
    if (background) return;
    background = true;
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

int Runtime::runLoop(Application& app, Backend& backend) {
    using Clock = std::chrono::steady_clock;
    Director* director = Director::getInstance();
    auto last = Clock::now();
    auto next = last;
    while (!director->hasEnded()) {
        if (!backend.pollEvents(app)) break;
        const auto now = Clock::now();
        const float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        if (View* view = director->getView()) view->setFrameSize(backend.frameSize());
        director->step(dt);
        if (director->hasEnded()) break;
        // Minimised or in the background nothing is drawn, and the loop only
        // listens for the way back, a few times a second.
        if (background) {
            std::this_thread::sleep_for(kBackgroundPoll);
            next = Clock::now();
            continue;
        }
        backend.present(director->getRunningScene());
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
    backend.close();
    return 0;
}

}  // namespace fq
