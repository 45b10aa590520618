// The scenario script reader and runner on any text, against a small application of
// one screen that listens to touches and keys. Runs are capped at a few thousand
// frames. Inputs that name "dump" or "shot" are skipped: those write files wherever
// the script says.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string_view>

#include "app/ScenarioRunner.h"
#include "engine/app/Application.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "fuzz/FuzzScratch.h"

namespace {

// Gives scripts one target for each kind of input: a lifted touch moves the layer, and releasing
// key 99 ends the director. Both listeners are registered against this node, and the touch handler
// captures `this`.
class FuzzScreen : public fq::Layer {
public:
    static FuzzScreen* create() { return fq::createWithInit<FuzzScreen>(); }
    bool init() override {
        if (!Layer::init()) return false;
        auto touches = fq::TouchAllAtOnceListener::create();
        touches->onTouchesEnded = [this](const fq::Touches& t) {
            if (!t.empty()) setPosition(t.front().getLocation());
        };
        fq::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
        auto keys = fq::KeyboardListener::create();
        keys->onKeyReleased = [](int code) {
            if (code == 99) fq::Director::getInstance()->end();
        };
        fq::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
        return true;
    }
};

// The smallest application the runner can launch. Its design size and the view's resolution are
// both 1024 x 768 and must be changed together.
class FuzzApp : public fq::Application {
public:
    fq::Size designSize() const override { return {1024, 768}; }
    fq::SurfaceAttributes surfaceAttributes() override { return {}; }
    bool launchFinished() override {
        fq::Director* director = fq::Director::getInstance();
        // The view has to be set first, because the next line reaches it through the director. The
        // scene is run last, once its layer is attached.
        director->setView(std::make_unique<fq::View>("fuzz"));
        director->getView()->setDesignResolutionSize(1024, 768, fq::View::Policy::ExactFit);
        fq::Scene* scene = fq::Scene::create();
        scene->addChild(FuzzScreen::create(), 0);
        director->runWithScene(scene);
        return true;
    }
    void enteredBackground() override { fq::Director::getInstance()->stopAnimation(); }
    void willEnterForeground() override { fq::Director::getInstance()->startAnimation(); }
};

}  // namespace

// The input has no terminating zero, so the text is carried with its length. Script errors go into
// `err`, which is dropped, so a rejected script is an ordinary result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The search matches inside longer words too, so a script with "snapshot" in it is also
    // skipped.
    if (text.find("dump") != std::string_view::npos || text.find("shot") != std::string_view::npos) return 0;
    felquist::runner::Options options;
    options.mode = felquist::runner::Options::Mode::Headless;
    options.assets = felquist::fuzz::scratchFolder().string();
    options.out = felquist::fuzz::scratchFolder().string();
    // The cap that stops a script with very long waits from holding up the run.
    options.frameLimit = 5000;
    std::ostringstream err;
    felquist::runner::runScript("fuzz.script", text, options, err, [] { return new FuzzApp; });
    return 0;
}
