// The felquist program: play in a window, or run a scenario or the demo headless.
#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Demo.h"
#include "app/DesktopKeys.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/host/HostBridge.h"
#include "engine/store/SettingsStore.h"
#include "game/shell/Main.h"

namespace {

using felquist::runner::Options;

// Windowed play on this machine: the user's store, a clock seed, and the desktop
// stand-ins for the host (host calls are logged; B and M act as the host would).
int play(const Options& options) {
    fq::SettingsStore::shared().open(options.store.empty() ? fq::SettingsStore::defaultPath("felquist") : options.store);
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    fq::Random::seed(options.seed.value_or(static_cast<std::uint32_t>(now ^ (now >> 32))));
    fq::Assets::setRoot(options.assets.empty() ? felquist::runner::defaultAssetDir() : options.assets);
    fq::HostBridge::setShared(std::make_unique<fq::DesktopHost>());

    std::unique_ptr<fq::Application> app(felquist::nativeEntryPoint());
    fq::SdlBackend window;
    if (options.hostKeys) {  // B and M stand in for the host only when asked for
        window.onKey = [](int keyCode) { felquist::runner::handleDesktopKey(keyCode, fq::SettingsStore::shared()); };
    }
    if (!fq::Runtime::launch(*app, window)) {
        std::cerr << "felquist: the game did not start\n";
        return 1;
    }
    return fq::Runtime::runLoop(*app, window);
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
    return play(options);
}
