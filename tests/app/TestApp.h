// A tiny application for the runner's tests, independent of the game: a scene
// holding a screen of known nodes that logs every touch and key it hears.
//   key 50: one host call and one sound effect
//   key 99: ends the application
#pragma once

#include <memory>
#include <string>

#include "engine/action/Interval.h"
#include "engine/app/Application.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/host/HostBridge.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/shell/GameState.h"

namespace felquist::test {

// Launching the app creates a view, starts music and runs a scene with one screen, whose listeners
// turn touches and keys into log lines under the "test" tag. Pausing and resuming stop and restart
// both animation and music, logging each change. This counter is the one piece of state declared
// here: being inline, it is shared by every source that includes the header, and it grows by one
// per screen update without being reset here.
inline int updatesSeen = 0;

class TestScreen : public fq::Layer {
public:
    static TestScreen* create() { return fq::createWithInit<TestScreen>(); }
    const char* className() const override { return "TestScreen"; }

    bool init() override {
        if (!Layer::init()) return false;
        // A box inside a scaled, moved holder, so its world box differs from its box.
        fq::Node* holder = fq::Node::create();
        // Position and scale combine for the child box: its (100, 200) lands at 10 + 0.5 * 100 =
        // 60 and 20 + 0.5 * 200 = 120 in this screen's space, before the action below shifts x
        // over time.
        holder->setPosition(10, 20);
        holder->setScale(0.5f);
        holder->setTag(7);
        addChild(holder, 2);
        holder->runAction(fq::MoveBy::create(100.0f, {100.0f, 0.0f}));  // 1 point a second
        fq::Sprite* box = fq::Sprite::create("box.png");                // 40 x 20
        box->setPosition(100, 200);
        // A quarter turn swaps the sides, so the 40 x 20 box spans 20 x 40 in the holder and 10 x
        // 20 once the holder halves it.
        box->setRotation(90);
        box->setOpacity(128);
        holder->addChild(box);

        fq::ProgressBar* bar = fq::ProgressBar::create("box.png");
        bar->setPercentage(40);
        // The two axes differ on purpose of coverage: a third has no exact float value, so
        // anything that prints or compares it must allow for rounding.
        bar->setScale(1.0f / 3.0f, 2.0f);
        addChild(bar, -1);
        fq::ParticleSystem* fx = fq::ParticleSystem::create("none.plist");
        fx->setVisible(false);
        // The children are added with orders 2, -1 and 1, so insertion order and sorted order
        // differ.
        addChild(fx, 1);

        auto touches = fq::TouchAllAtOnceListener::create();
        // The handlers capture nothing and call static functions, so they hold no pointer to the
        // screen.
        touches->onTouchesBegan = [](const fq::Touches& t) { logTouches("began", t); };
        touches->onTouchesMoved = [](const fq::Touches& t) { logTouches("moved", t); };
        touches->onTouchesEnded = [](const fq::Touches& t) { logTouches("ended", t); };
        touches->onTouchesCancelled = [](const fq::Touches& t) { logTouches("cancelled", t); };
        fq::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
        auto keys = fq::KeyboardListener::create();
        keys->onKeyPressed = [](int code) { onKey(code); };
        keys->onKeyReleased = [](int code) { fq::Log::write(fq::LogPriority::Info, "test", "released %d", code); };
        fq::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
        // Without this request update() would not be called each frame and updatesSeen would stay
        // at 0.
        scheduleUpdate();
        return true;
    }
    void update(float) override { ++updatesSeen; }

private:
    // Builds one line per event: touch 0 at (12.7, 30.2) and touch 1 at (5, 6) give "began 0:12,30
    // 1:5,6". The casts drop the fraction toward zero, and an empty list leaves just the phase.
    static void logTouches(const char* phase, const fq::Touches& touches) {
        std::string line = phase;
        for (const fq::Touch& t : touches) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + string.
            line += ' ';
            line += std::to_string(t.id);
            line += ':';
            line += std::to_string(static_cast<int>(t.location.x));
            line += ',';
            line += std::to_string(static_cast<int>(t.location.y));
        }
        fq::Log::write(fq::LogPriority::Info, "test", "%s", line.c_str());
    }
    // The key is logged before it is acted on, so its line precedes whatever the action causes.
    static void onKey(int code) {
        fq::Log::write(fq::LogPriority::Info, "test", "pressed %d", code);
        if (code == 50) {
            fq::HostBridge::shared().callStaticVoid("org/example/Host", "showAd");
            fq::SoundEngine::shared().playEffect("pop.mp3");
        }
        if (code == 99) fq::Director::getInstance()->end();
    }
};

class TestApp : public fq::Application {
public:
    fq::Size designSize() const override { return {1024, 768}; }
    fq::SurfaceAttributes surfaceAttributes() override { return {}; }
    bool launchFinished() override {
        fq::Director* director = fq::Director::getInstance();
        // The director takes ownership of the view, which must be set before getView() is used on
        // the next line.
        director->setView(std::make_unique<fq::View>("test"));
        director->getView()->setDesignResolutionSize(1024, 768, fq::View::Policy::ExactFit);
        whichLevel = 3;
        // Logging the number also consumes one draw, so later draws start one step further along.
        fq::Log::write(fq::LogPriority::Info, "test", "random %u", fq::Random::next());
        fq::SoundEngine::shared().playBackgroundMusic("tune.mp3", true);
        fq::SoundEngine::shared().setBackgroundMusicVolume(0.25f);
        fq::Scene* scene = fq::Scene::create();
        scene->addChild(TestScreen::create(), 0);
        director->runWithScene(scene);
        return true;
    }
    void enteredBackground() override {
        fq::Director::getInstance()->stopAnimation();
        fq::SoundEngine::shared().pauseBackgroundMusic();
        fq::Log::write(fq::LogPriority::Info, "test", "background");
    }
    void willEnterForeground() override {
        fq::Director::getInstance()->startAnimation();
        fq::SoundEngine::shared().resumeBackgroundMusic();
        fq::Log::write(fq::LogPriority::Info, "test", "foreground");
    }
};

// The caller receives a raw heap pointer; no reference to it is kept here.
inline fq::Application* makeTestApp() {
    return new TestApp();
}

}  // namespace felquist::test
