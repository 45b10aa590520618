// The game in a web page: the entry point of the web build. The page (index.html, felquist-page.js)
// mounts the persistent folder, then runs main(), which puts the store, the assets and the
// canvas in place and launches the game; the browser's animation frames then step and draw it.
//
// The page's address may ask for the test mode ("?test=1&seed=N"): the device pixel ratio is
// 1, nothing runs by itself, and the page's tests step the game a whole number of 1/60 s frames
// at a time (felquist_frames) between the pointer events they send, as the scenario runner does.
#include "game/Main.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RecordClock.h"
#include "engine/director/Director.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/platform/web/WebSound.h"
#include "engine/scene/Layer.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr const char* kStorePath = "/persist/settings.json";
constexpr const char* kAssetFolder = "/assets";
constexpr float kTestFrame = 1.0f / 60.0f;

struct Page {
    fq::WebCanvas canvas{"#canvas"};
    fq::Platform platform;
    fq::WebSound* sound = nullptr;
    std::unique_ptr<fq::Application> app;
    bool test = false;
    bool ended = false;
    double lastSeconds = 0;
    unsigned long long testFrames = 0;   // frames the tests ran, counted in the background too
    unsigned long long storeWrites = 0;  // the store's writes already copied to the browser's storage
};

Page& page() {
    static Page p;
    return p;
}

// The store is written through the page's file system; after each write the file is copied to
// the browser's storage (IndexedDB), so progress survives a reload or a closed tab. The store
// counts its writes, so a frame need not read the file to see whether it changed.
void saveStoreIfChanged() {
    const unsigned long long written = fq::SettingsStore::shared().filesWritten();
    if (written == page().storeWrites) return;
    page().storeWrites = written;
    EM_ASM({
        if (Module.felquistSaveStore) Module.felquistSaveStore();
    });
}

// One frame: the page's events, the step, the drawing. False once the game has ended.
bool frame(float seconds, bool draw) {
    Page& p = page();
    if (p.ended) return false;
    p.canvas.pollEvents(*p.app);
    fq::Runtime::syncFrameSize(p.platform);
    if (!fq::Runtime::step(seconds)) {
        p.ended = true;
        EM_ASM({
            if (Module.felquistEnded) Module.felquistEnded();
        });
        return false;
    }
    if (draw && !fq::Runtime::inBackground()) {
        if (fq::RenderTarget* target = p.platform.frameTarget())
            target->drawFrame(fq::Director::getInstance()->getRunningScene());
    }
    saveStoreIfChanged();
    return true;
}

void animationFrame() {
    const double now = emscripten_get_now() / 1000.0;
    const double seconds = page().lastSeconds > 0 ? now - page().lastSeconds : 0.0;
    page().lastSeconds = now;
    if (!frame(static_cast<float>(seconds), true)) emscripten_cancel_main_loop();
}

}  // namespace

extern "C" {

// What the page's listeners call (felquist-page.js): pointer phases 0 began, 1 moved, 2 ended, 3
// cancelled, positions in CSS pixels of the canvas.
EMSCRIPTEN_KEEPALIVE void felquist_pointer(int phase, int slot, double x, double y) {
    static constexpr fq::TouchPhase kPhases[] = {fq::TouchPhase::Began, fq::TouchPhase::Moved, fq::TouchPhase::Ended,
                                                 fq::TouchPhase::Cancelled};
    if (phase < 0 || phase > 3 || page().ended) return;
    page().canvas.pointer(kPhases[phase], slot, x, y);
}

EMSCRIPTEN_KEEPALIVE void felquist_key(const char* code, int pressed) {
    if (!page().ended) page().canvas.key(code, pressed != 0);
}

// Taken at once, not at the next frame: a hidden page gets no animation frames, so the music
// would play on in a hidden tab.
EMSCRIPTEN_KEEPALIVE void felquist_visibility(int hidden) {
    Page& p = page();
    p.canvas.visibility(hidden != 0);
    if (p.app && !p.ended) p.canvas.pollEvents(*p.app);
}

// The test mode's clock: `count` frames of 1/60 s, the last one drawn if `draw`. Returns the
// frames run.
EMSCRIPTEN_KEEPALIVE int felquist_frames(int count, int draw) {
    int run = 0;
    for (; run < count; ++run) {
        ++page().testFrames;
        if (!frame(kTestFrame, draw != 0 && run + 1 == count)) break;
    }
    return run;
}

// Draws the current frame without stepping, as the scenario runner's shot does.
EMSCRIPTEN_KEEPALIVE void felquist_draw() {
    Page& p = page();
    if (p.ended || fq::Runtime::inBackground()) return;
    if (fq::RenderTarget* target = p.platform.frameTarget())
        target->drawFrame(fq::Director::getInstance()->getRunningScene());
}

// What the test mode reads: the running screen's class, the frames run, the music, the effect
// calls and the stored progress.
EMSCRIPTEN_KEEPALIVE const char* felquist_state() {
    static std::string json;
    const fq::Director* director = fq::Director::getInstance();
    const fq::Node* scene = director->getRunningScene();
    std::string screen;
    if (scene) {
        for (const fq::Node* child : scene->getChildren()) {
            if (child->getLocalZOrder() == 0) {
                screen = child->className();
                break;
            }
        }
    }
    static constexpr const char* kMusicStates[] = {"none", "playing", "paused", "stopped"};
    const char* musicState = page().sound ? kMusicStates[static_cast<int>(page().sound->musicState())] : "none";
    json = "{\"frame\":" + std::to_string(director->getFrameCount()) +
           ",\"testFrames\":" + std::to_string(page().testFrames) + ",\"scene\":\"" + screen + "\",\"music\":\"" +
           (page().sound ? page().sound->musicFile() : std::string()) + "\",\"musicState\":\"" + musicState +
           "\",\"sounds\":" + (page().sound ? page().sound->effectsJson() : std::string("[]")) +
           ",\"totalLevel\":" + std::to_string(fq::SettingsStore::shared().getInt("Total_Level")) + "}";
    return json.c_str();
}

}  // extern "C"

int main() {
    Page& p = page();
    p.test = EM_ASM_INT({ return Module.felquistTest ? 1 : 0; }) != 0;
    const unsigned seed = static_cast<unsigned>(EM_ASM_INT({ return Module.felquistSeed || 0; }));
    fq::SettingsStore::shared().open(kStorePath);
    fq::Assets::setRoot(kAssetFolder);
    if (p.test || seed != 0) {
        fq::Random::seed(seed != 0 ? seed : 1);
    } else {
        fq::Random::seedFromClock();
    }
    // The tests' calls carry the runner's clock: whole frames of 1/60 s.
    if (p.test) fq::RecordClock::set([] { return static_cast<double>(page().testFrames) * (1.0 / 60.0); });
    // The tests read the canvas back after a frame.
    p.canvas.keepDrawnFrame(p.test);
    p.platform = fq::webPlatform(p.canvas, kAssetFolder, &p.sound);
    p.app.reset(felquist::nativeEntryPoint());
    if (!fq::Runtime::launch(*p.app, p.platform)) {
        fq::Log::error("the game did not launch");
        return 1;
    }
    saveStoreIfChanged();
    EM_ASM({
        if (Module.felquistStarted) Module.felquistStarted();
    });
    if (!p.test) emscripten_set_main_loop(animationFrame, 0, false);
    return 0;
}
