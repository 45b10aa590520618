#include "engine/app/Runtime.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/app/Application.h"
#include "engine/audio/SoundEngine.h"
#include "engine/backend/Backend.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace fq {
namespace {
bool background = false;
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

bool Runtime::inBackground() { return background; }

int Runtime::runLoop(Application& app, Backend& backend) {
    using Clock = std::chrono::steady_clock;
    Director* director = Director::getInstance();
    auto last = Clock::now();
    while (!director->hasEnded()) {
        if (!backend.pollEvents(app)) break;
        const auto now = Clock::now();
        const float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        if (View* view = director->getView()) view->setFrameSize(backend.frameSize());
        director->step(dt);
        if (director->hasEnded()) break;
        if (!background) backend.present(director->getRunningScene());
        // Sleep out the rest of the frame interval (vsync may already have).
        const auto frame = std::chrono::duration<float>(director->getAnimationInterval());
        const auto spent = Clock::now() - now;
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
    backend.close();
    return 0;
}

}  // namespace fq
