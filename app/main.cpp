// The felquist program: play in a window, or run a scenario or the demo headless.
#include "game/Main.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Demo.h"
#include "app/DesktopKeys.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "app/TempDir.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/host/HostBridge.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/store/SettingsStore.h"

namespace {

using felquist::runner::Options;

// True when play was asked for, SDL was left to choose its video driver, and what it
// chose shows no window (an ssh session's stale DISPLAY ends on the offscreen driver).
bool nothingToShowAWindowOn(std::string& driver) {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (named && *named) return false;  // chosen on purpose, as the tests do
    driver = fq::SdlWindow::probeVideoDriver();
    return driver.empty() || fq::SdlWindow::driverShowsNothing(driver);
}

// Windowed play on this machine: the user's store (or, for a new game, one of this
// run only), a clock seed, and the desktop stand-ins for the host (host calls are
// logged; with --host-keys, B and M set the host's keys for this run).
int play(const Options& options) {
    std::string storePath = options.store.empty() ? felquist::runner::userStorePath() : options.store;
    std::unique_ptr<felquist::runner::TempDir> newGameStore;
    if (options.newGame) {
        newGameStore = std::make_unique<felquist::runner::TempDir>("felquist-new-game-");
        if (newGameStore->path().empty()) {
            std::cerr << "felquist: cannot create a temporary folder for the new game's store\n";
            return 1;
        }
        storePath = (newGameStore->path() / "settings.json").string();
    }
    fq::SettingsStore::shared().open(storePath);
    if (options.seed) {
        fq::Random::seed(*options.seed);
    } else {
        fq::Random::seedFromClock();
    }
    fq::Assets::setRoot(options.assets.empty() ? felquist::runner::defaultAssetDir() : options.assets);
    fq::HostBridge::setShared(std::make_unique<fq::DesktopHost>());

    std::unique_ptr<fq::Application> app(felquist::nativeEntryPoint());
    fq::SdlWindow window;
    window.useGles = options.renderer != Options::Renderer::Sdl;
    if (options.hostKeys) {  // B and M stand in for the host only when asked for
        window.onKey = [](int keyCode) { felquist::runner::handleDesktopKey(keyCode, fq::SettingsStore::shared()); };
    }
    const fq::Platform desktop = fq::sdlPlatform(window);
    if (!fq::Runtime::launch(*app, desktop)) {
        std::cerr << "felquist: the game did not start\n";
        return 1;
    }
    const int status = fq::Runtime::runLoop(*app, desktop);
    fq::SettingsStore::shared().close();  // before its folder goes, for a new game
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = "felquist";
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const felquist::runner::ParsedOptions parsed = felquist::runner::parseOptions(args);
    if (!parsed.options) {
        std::cerr << program << ": " << parsed.error << "\nTry '" << program << " --help'.\n";
        return felquist::runner::kExitBadInput;
    }
    const Options& options = *parsed.options;
    switch (options.mode) {
        case Options::Mode::Help:
            std::cout << felquist::runner::usage(program);
            return 0;
        case Options::Mode::Headless:
            if (options.monkeyEvents > 0) {
                return felquist::runner::runMonkey(options, felquist::runner::gameMonkeyRules(), std::cout, std::cerr,
                                                   felquist::runner::makeGameApp);
            }
            return felquist::runner::runScenario(options, std::cerr, felquist::runner::makeGameApp);
        case Options::Mode::Demo:
            return felquist::runner::runDemo(options, std::cout, std::cerr, felquist::runner::makeGameApp);
        case Options::Mode::Play:
            break;
    }
    // Normal play is watched by a parent: the terminal shows only real problems, each once,
    // as "felquist: ...". --verbose shows every line as a developer reads it: debug lines (a
    // touch on some screens, the libraries' start-up chatter), the host calls, the renderer.
    if (options.verbose) {
        fq::Log::setEchoThreshold(fq::LogPriority::Verbose);
    } else {
        fq::Log::setEchoThreshold(fq::LogPriority::Warn);
        fq::Log::setPlainEcho(program);
    }
    if (std::string driver; nothingToShowAWindowOn(driver)) {
        std::cerr << program << ": no display to open a window on (SDL found "
                  << (driver.empty() ? std::string("no video driver") : "only its \"" + driver + "\" driver")
                  << "); running the demo headless instead\n";
        Options demo = options;
        demo.mode = Options::Mode::Demo;
        // One folder per user, its previous demo replaced; runDemo says where it is.
        demo.demoDir = felquist::runner::playDemoFolder();
        felquist::runner::clearDemoFolder(demo.demoDir);
        return felquist::runner::runDemo(demo, std::cout, std::cerr, felquist::runner::makeGameApp);
    }
    return play(options);
}
