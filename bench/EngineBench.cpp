// Frame-step costs of the engine on the headless backend: a busy scene of
// animated sprites with particle systems, and frames with many timers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/action/ActionManager.h"
#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace fq;

constexpr float kFrame = 1.0f / 60.0f;

/// A particle file in a scratch folder that becomes the asset root.
class ParticleAssets {
public:
    ParticleAssets() {
        dir_ = std::filesystem::temp_directory_path() / "felquist-engine-bench";
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "sparks.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>maxParticles</key><integer>100</integer>"
               "<key>duration</key><real>-1</real>"
               "<key>particleLifespan</key><real>1.0</real>"
               "<key>particleLifespanVariance</key><real>0</real>"
               "<key>angle</key><real>90</real><key>angleVariance</key><real>40</real>"
               "<key>speed</key><real>120</real><key>speedVariance</key><real>30</real>"
               "<key>gravityx</key><real>0</real><key>gravityy</key><real>-200</real>"
               "<key>sourcePositionVariancex</key><real>10</real>"
               "<key>startParticleSize</key><real>12</real><key>finishParticleSize</key><real>2</real>"
               "<key>rotationStart</key><real>0</real><key>rotationEnd</key><real>180</real>"
               "<key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>"
               "<key>finishColorAlpha</key><real>0</real>"
               "</dict></plist>";
        previous_ = Assets::root();
        Assets::setRoot(dir_.string());
    }
    ~ParticleAssets() {
        Assets::setRoot(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::filesystem::path dir_;
    std::string previous_;
};

Scene* freshScene() {
    Log::setEcho(false);
    Director* director = Director::getInstance();
    director->reset();
    Random::seed(7);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    return scene;
}

// One frame over 1,000 sprites each running a looping five-step sequence, plus
// 8 particle systems holding about 100 live particles each.
void BM_BusySceneFrame(benchmark::State& state) {
    ParticleAssets assets;
    Scene* scene = freshScene();
    Director* director = Director::getInstance();
    long calls = 0;
    for (int i = 0; i < 1000; ++i) {
        Sprite* sprite = Sprite::create();
        sprite->setPosition(static_cast<float>(i % 40) * 25.0f, static_cast<float>(i / 40) * 30.0f);
        scene->addChild(sprite);
        sprite->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.5f, {8, 4}), RotateTo::create(0.3f, static_cast<float>(i % 360)),
            FadeTo::create(0.2f, 120), DelayTime::create(0.1f), CallFunc::create([&calls] { ++calls; }))));
    }
    ParticleSystem* systems[8] = {};
    for (int i = 0; i < 8; ++i) {
        systems[i] = ParticleSystem::create("sparks.plist");
        systems[i]->setPosition(100.0f + 100.0f * static_cast<float>(i), 300.0f);
        scene->addChild(systems[i]);
    }
    for (int i = 0; i < 120; ++i) director->step(kFrame);  // fill the systems

    for (auto _ : state) director->step(kFrame);

    std::size_t live = 0;
    for (ParticleSystem* p : systems) live += p->getParticleCount();
    state.counters["live_particles"] = static_cast<double>(live);
    state.counters["actions"] = static_cast<double>(director->getActionManager()->size());
    benchmark::DoNotOptimize(calls);
    director->reset();
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMicrosecond);

// One frame with 10,000 timers pending (none due): 1,000 nodes with 10 each.
void BM_PendingTimersFrame(benchmark::State& state) {
    Scene* scene = freshScene();
    Director* director = Director::getInstance();
    for (int i = 0; i < 1000; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        for (int k = 0; k < 10; ++k) node->scheduleOnce([](float) {}, 1e9f, std::to_string(k));
    }
    director->step(kFrame);
    for (auto _ : state) director->step(kFrame);
    state.counters["timers"] = static_cast<double>(director->getScheduler()->timerCount());
    director->reset();
}
BENCHMARK(BM_PendingTimersFrame)->Unit(benchmark::kMicrosecond);

// One frame in which 10,000 repeating timers all fire.
void BM_FiringTimersFrame(benchmark::State& state) {
    Scene* scene = freshScene();
    Director* director = Director::getInstance();
    long fired = 0;
    for (int i = 0; i < 1000; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        for (int k = 0; k < 10; ++k) node->schedule([&fired](float) { ++fired; }, 0, std::to_string(k));
    }
    director->step(kFrame);
    for (auto _ : state) director->step(kFrame);
    benchmark::DoNotOptimize(fired);
    director->reset();
}
BENCHMARK(BM_FiringTimersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
