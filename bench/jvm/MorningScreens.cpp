// The screen of every frame of the whole morning, played headless, for the JVM frame record:
// the library shows a host nothing of its scenes, so the record takes each frame's screen from
// this run of the same script (the frames are the same, one director step per host frame).
// Prints one line per frame: the script line that ran it, 1 if a loading screen shows after it
// (else 0), and the class name of the screen at the scene's bottom ("-" without one).
//
//   jvm_morning_screens [--script FILE] [--assets DIR] [--seed N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/store/SettingsStore.h"

namespace {

bool holdsLoadingScreen(const fq::Node* node, int depth) {
    for (const fq::Node* child : node->getChildren()) {
        if (std::strcmp(child->className(), "LoadingScreen") == 0) return true;
        if (depth > 0 && holdsLoadingScreen(child, depth - 1)) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string script = std::string(FELQUIST_SOURCE_DIR) + "/tests/scenarios/whole_morning.script";
    felquist::runner::Options options;
    options.mode = felquist::runner::Options::Mode::Headless;
    options.out = "/tmp";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--script") {
            script = argv[i + 1];
        } else if (arg == "--assets") {
            options.assets = argv[i + 1];
        } else if (arg == "--seed") {
            options.seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        } else {
            std::cerr << "usage: jvm_morning_screens [--script FILE] [--assets DIR] [--seed N]\n";
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::cerr << "usage: jvm_morning_screens [--script FILE] [--assets DIR] [--seed N]\n";
        return 2;
    }
    std::string text;
    if (!felquist::runner::readScript(script, text, std::cerr)) return 2;

    felquist::runner::ScriptRun run("morning", options);
    if (run.launch(felquist::runner::makeGameApp, std::cerr) != 0) return 1;
    std::size_t line = 0;
    fq::Director::getInstance()->setFrameEndHook([&] {
        fq::SettingsStore::shared().flushIfPending();  // as the runtime's own hook
        const fq::Scene* scene = fq::Director::getInstance()->getRunningScene();
        const bool empty = !scene || scene->getChildren().empty();
        std::printf("%zu %d %s\n", line, !empty && holdsLoadingScreen(scene, 1) ? 1 : 0,
                    empty ? "-" : scene->getChildren().front()->className());
    });
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) {
        ++line;
        if (l.rfind("shot", 0) == 0 || l.rfind("dump", 0) == 0) continue;
        if (run.play(l, std::cerr) != 0) return 1;
    }
    fq::Director::getInstance()->setFrameEndHook({});
    return 0;
}
