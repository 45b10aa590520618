// Frame-step costs of the engine on the headless platform: a busy scene of
// animated sprites with particle systems, frames with many timers, and tearing
// scenes down. Each engine figure has a baseline measured in the same run: the
// same work done by a hand-written loop over plain structs (checked to end in
// the same positions, angles, opacities and callback count).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleEmitter.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace fq;

// The engine benchmarks build a scene through the director, step it at a fixed frame time and time
// only the stepping or the teardown. Before an engine frame is timed, compareWithBaseline runs the
// same work through the engine and through PlainScene and stops the benchmark when they disagree,
// so the paired timings stand for equal work. The director and the random source are shared by all
// benchmarks, so each run starts from a reset and a known seed, and resets the director again
// before the objects its callbacks refer to go away.
constexpr float kFrame = 1.0f / 60.0f;

/// A particle file in a scratch folder that becomes the asset root.
class ParticleAssets {
public:
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before the folder becomes the asset root. An object of this class must be alive whenever
    // sparks.plist is loaded, by ParticleSystem::create or by sparksConfig.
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
        // Kept so that the destructor can put the root back and a later benchmark does not look
        // for its files in a removed folder.
        previous_ = Assets::root();
        Assets::setRoot(dir_.string());
    }
    ~ParticleAssets() {
        Assets::setRoot(previous_);
        // With an error code remove_all does not throw, which matters in a destructor; a folder
        // that cannot be removed is simply left behind.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::filesystem::path dir_;
    std::string previous_;
};

// The reset drops what an earlier benchmark left on the stage, and the seed is set before any node
// exists, so the emitters draw from the very start of the sequence. The baseline uses the same
// seed, 7; changing one without the other makes the particles differ.
Scene* freshScene() {
    Log::setEcho(false);
    Director* director = Director::getInstance();
    director->reset();
    Random::seed(7);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    return scene;
}

// The busy scene: sprites each running a looping five-step sequence, and (with
// particles) 8 systems holding about 100 live particles each.
constexpr int kSystems = 8;
// Two seconds of frames, twice the particle lifespan of 1.0 in sparks.plist, so the number of live
// particles has settled before timing starts.
constexpr int kFillFrames = 120;

// A grid of 40 columns: sprite 45 is in column 5 of row 1, at (125, 30). The engine scene and the
// baseline both take their starting places from here.
Vec2 spritePosition(int i) {
    return {static_cast<float>(i % 40) * 25.0f, static_cast<float>(i / 40) * 30.0f};
}
Vec2 systemPosition(int i) {
    return {100.0f + 100.0f * static_cast<float>(i), 300.0f};
}
float spriteAngle(int i) {
    return static_cast<float>(i % 360);
}

// The running actions hold a reference to this object and count in `calls`, so it must stay where
// it is until the director has been reset. The node pointers are for reading results only and are
// not released here.
struct EngineScene {
    std::vector<Sprite*> sprites;
    std::vector<ParticleSystem*> systems;
    long calls = 0;
};

// Adds to `out`, which is expected to be empty. One round of the sequence lasts 0.5 + 0.3 + 0.2 +
// 0.1 = 1.1 seconds, as the call takes no time; these numbers and the move and fade targets are
// repeated in PlainScene and must be changed in both places.
void buildEngineScene(EngineScene& out, int sprites, bool particles) {
    Scene* scene = freshScene();
    for (int i = 0; i < sprites; ++i) {
        Sprite* sprite = Sprite::create();
        sprite->setPosition(spritePosition(i));
        scene->addChild(sprite);
        sprite->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.5f, {8, 4}), RotateTo::create(0.3f, spriteAngle(i)), FadeTo::create(0.2f, 120),
            DelayTime::create(0.1f), CallFunc::create([&out] { ++out.calls; }))));
        out.sprites.push_back(sprite);
    }
    for (int i = 0; particles && i < kSystems; ++i) {
        ParticleSystem* system = ParticleSystem::create("sparks.plist");
        system->setPosition(systemPosition(i));
        scene->addChild(system);
        out.systems.push_back(system);
    }
}

// The baseline: the same sequence written out by hand over plain structs, with
// the engine's own arithmetic (double elapsed time, the same time slack and
// rounding), and bare particle emitters with no node around them.
class PlainScene {
public:
    // Sums the durations into the start time of each step: 0, 0.5, 0.8, 1.0 and 1.1, with a total
    // of 1.1. The sums are kept as float on purpose, since the results are compared with the
    // engine's for exact equality. Without a config there are no emitters.
    PlainScene(int sprites, bool particles, const ParticleConfig* config) {
        float start = 0.0f;
        for (int k = 0; k < kSteps; ++k) {
            starts_[k] = start;
            start += kDurations[k];
        }
        total_ = start;
        sprites_.resize(static_cast<std::size_t>(sprites));
        for (int i = 0; i < sprites; ++i) {
            Plain& s = sprites_[static_cast<std::size_t>(i)];
            s.position = spritePosition(i);
            s.rotateEnd = spriteAngle(i);
        }
        for (int i = 0; particles && config && i < kSystems; ++i) emitters_.emplace_back(*config);
    }

    // The emitters share one random source, so they are updated in index order; another order
    // would hand the same draws to different emitters and their particles would no longer match.
    void step(float dt) {
        for (Plain& s : sprites_) stepSprite(s, dt);
        for (int i = 0; i < static_cast<int>(emitters_.size()); ++i) {
            emitters_[static_cast<std::size_t>(i)].update(dt, systemPosition(i));
        }
    }

    struct Plain {
        Vec2 position;
        float rotation = 0.0f;
        int opacity = 255;
        float rotateEnd = 0.0f;
        double elapsed = 0.0;
        // Set at the start of each round: the next advance then shows time 0 and ignores its dt.
        bool first = true;
        // The step of the sequence in progress, from 0 to kSteps; kSteps means the round has run
        // to its end.
        int current = 0;
        bool started = false;
        bool called = false;
        Vec2 moveStart;
        float rotateStart = 0.0f, rotateDiff = 0.0f;
        int fadeStart = 255;
    };
    const std::vector<Plain>& sprites() const { return sprites_; }
    const std::vector<ParticleEmitter>& emitters() const { return emitters_; }
    long calls() const { return calls_; }

private:
    static constexpr int kSteps = 5;  // move, rotate, fade, delay, call
    static constexpr float kDurations[kSteps] = {0.5f, 0.3f, 0.2f, 0.1f, 0.0f};

    // Takes the values a step starts from, at the moment it starts. They can't be taken earlier,
    // because each round carries on from where the last one left the sprite.
    void begin(Plain& s, int k) {
        switch (k) {
            case 0:
                s.moveStart = s.position;
                break;
            case 1:
                // Turns the shorter way round. From 0 to 350 the difference is 350, which becomes
                // -10, so the sprite ends at -10; in the next round the difference is 360, which
                // becomes 0, and it stays there.
                s.rotateStart = std::fmod(s.rotation, 360.0f);
                s.rotateDiff = s.rotateEnd - s.rotateStart;
                if (s.rotateDiff > 180.0f) s.rotateDiff -= 360.0f;
                if (s.rotateDiff < -180.0f) s.rotateDiff += 360.0f;
                break;
            case 2:
                s.fadeStart = s.opacity;
                break;
            case 4:
                s.called = false;
                break;
            default:
                break;
        }
    }
    // Sets the value for progress t from the stored start rather than adding to the current one,
    // so rounding errors do not build up within a step. Halfway through the move the sprite is (4,
    // 2) from its start.
    void apply(Plain& s, int k, float t) {
        switch (k) {
            case 0:
                s.position = s.moveStart + Vec2{8, 4} * t;
                break;
            case 1:
                s.rotation = s.rotateStart + s.rotateDiff * t;
                break;
            case 2: {
                // Rounded to the nearest whole opacity: from 255 to 120, halfway gives 187.5 and
                // so 188. The clamp keeps the result within 0 to 255.
                const long v = std::lround(static_cast<float>(s.fadeStart) + static_cast<float>(120 - s.fadeStart) * t);
                s.opacity = static_cast<int>(v < 0 ? 0 : (v > 255 ? 255 : v));
                break;
            }
            case 4:
                // Counts once per round; begin clears the flag when the next round reaches this
                // step.
                if (!s.called) {
                    s.called = true;
                    ++calls_;
                }
                break;
            default:
                break;
        }
    }
    // One step of the sequence, as an interval action steps.
    void advance(Plain& s, float dt) {
        // The first advance of a round only sets the clock to 0, so its dt is lost. stepSprite
        // allows for this when it carries time over.
        if (s.first) {
            s.first = false;
            s.elapsed = 0.0;
        } else {
            s.elapsed += dt;
        }
        // Within the time slack of the end the fraction is exactly 1, so a sum of frame times that
        // falls just short of the total still finishes the round.
        const double fraction = (s.elapsed + kTimeEpsilon) >= total_ ? 1.0 : s.elapsed / total_;
        const float t = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
        // Worked back from the float t instead of using `elapsed`, so that it carries the same
        // rounding as the engine's time; compareWithBaseline allows no tolerance.
        const double now = static_cast<double>(t) * total_;
        // One advance can end a step and enter the next. At 0.52 seconds the move is set to its
        // full (8, 4), then the rotation begins and is set to 0.02 / 0.3, about 7 percent. Ended
        // steps get exactly 1, so none stops short of its target and the following step starts
        // from the final value.
        while (s.current < kSteps) {
            const int k = s.current;
            if (!s.started) {
                begin(s, k);
                s.started = true;
            }
            const double end = static_cast<double>(starts_[k]) + kDurations[k];
            if (now + kTimeEpsilon >= end) {
                apply(s, k, 1.0f);
                ++s.current;
                s.started = false;
                continue;
            }
            const double local = (now - starts_[k]) / kDurations[k];
            apply(s, k, static_cast<float>(std::clamp(local, 0.0, 1.0)));
            break;
        }
    }
    // Position, rotation and opacity are left alone, so the next round continues from them and the
    // sprite drifts by (8, 4) each time.
    void restart(Plain& s) {
        s.elapsed = 0.0;
        s.first = true;
        s.current = 0;
        s.started = false;
    }
    // The loop around it: a finished run restarts at once and takes the time
    // that ran past its end.
    void stepSprite(Plain& s, float dt) {
        advance(s, dt);
        const bool done = !s.first && s.elapsed + kTimeEpsilon >= total_ && s.current >= kSteps;
        if (!done) return;
        const double overshoot = std::max(0.0, s.elapsed - static_cast<double>(total_));
        // The advance by 0 uses up the first call of the round, which would otherwise swallow the
        // overshoot. If a round ends 0.01 seconds late, the second advance then moves the sprite
        // by (0.16, 0.08) in the same frame.
        restart(s);
        advance(s, 0.0f);
        if (overshoot > kTimeEpsilon) advance(s, static_cast<float>(overshoot));
    }

    float starts_[kSteps] = {};
    float total_ = 0.0f;
    std::vector<Plain> sprites_;
    std::vector<ParticleEmitter> emitters_;
    long calls_ = 0;
};

// The path is resolved against the current asset root, so this works only while a ParticleAssets
// is alive.
std::optional<ParticleConfig> sparksConfig() {
    return ParticleConfig::load(Assets::path("sparks.plist"));
}

/// Runs both for `frames` and reports the first difference, or "" when they agree.
std::string compareWithBaseline(int sprites, bool particles, int frames) {
    // The engine runs all its frames first and the baseline follows after a new seed. Stepping
    // them in turn would mix their draws from the one random source. At 600 frames the sequence
    // passes through about nine rounds, so restarts are covered as well.
    EngineScene engine;
    buildEngineScene(engine, sprites, particles);  // seeds the random source
    Director* director = Director::getInstance();
    for (int f = 0; f < frames; ++f) director->step(kFrame);
    // The same draws again for the baseline's emitters.
    Random::seed(7);
    const auto config = sparksConfig();
    PlainScene plain(sprites, particles, config ? &*config : nullptr);
    for (int f = 0; f < frames; ++f) plain.step(kFrame);
    std::string problem;
    for (int i = 0; i < sprites && problem.empty(); ++i) {
        const Sprite* e = engine.sprites[static_cast<std::size_t>(i)];
        const PlainScene::Plain& p = plain.sprites()[static_cast<std::size_t>(i)];
        // Compared exactly, without a tolerance: any difference in the arithmetic, even in the
        // last bit, is reported.
        if (e->getPosition() != p.position || e->getRotation() != p.rotation || e->getOpacity() != p.opacity) {
            problem = "sprite " + std::to_string(i) + " differs from the baseline";
        }
    }
    if (problem.empty() && engine.calls != plain.calls()) problem = "callback counts differ";
    for (std::size_t i = 0; problem.empty() && i < engine.systems.size(); ++i) {
        const auto& a = engine.systems[i]->emitter().particles();
        const auto& b = plain.emitters()[i].particles();
        // The sizes are compared first because the loop below indexes both lists by the count of
        // one.
        if (a.size() != b.size()) problem = "particle counts differ";
        for (std::size_t k = 0; problem.empty() && k < a.size(); ++k) {
            if (a[k].position != b[k].position) problem = "particle positions differ";
        }
    }
    // Ends the actions that refer to `engine` while it still exists.
    director->reset();
    return problem;
}

// Time per item of an iteration over `count` items, as counter `name`.
void reportPer(benchmark::State& state, const char* name, int count) {
    // The flags multiply the count by the iterations, divide by the time and invert the result,
    // which leaves seconds per item. With 1,000 sprites and 50 microseconds a frame the counter is
    // 0.00000005, or 50 nanoseconds per sprite.
    state.counters[name] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One frame of the engine over the busy scene.
void engineFrame(benchmark::State& state, bool particles) {
    ParticleAssets assets;
    const int sprites = static_cast<int>(state.range(0));
    // The check is held to 2,000 sprites and 600 frames to keep it short, so the larger runs rest
    // on a check of their first 2,000 sprites. After SkipWithError the function must return
    // without entering the timing loop.
    if (const std::string problem = compareWithBaseline(std::min(sprites, 2000), particles, 600); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    // Declared after `assets`, so the particle file outlasts it. The director is reset at the end
    // of the function, before this object goes and leaves the callbacks without their counter.
    EngineScene scene;
    buildEngineScene(scene, sprites, particles);
    Director* director = Director::getInstance();
    for (int i = 0; i < kFillFrames; ++i) director->step(kFrame);  // fill the systems

    for (auto _ : state) director->step(kFrame);

    std::size_t live = 0;
    for (ParticleSystem* p : scene.systems) live += p->getParticleCount();
    state.counters["live_particles"] = static_cast<double>(live);
    // Read before the reset, which would take the actions away.
    state.counters["actions"] = static_cast<double>(director->getActionManager()->size());
    reportPer(state, "ns_per_sprite", sprites);
    director->reset();
}

// The same frame by the hand-written baseline.
void plainFrame(benchmark::State& state, bool particles) {
    // This side has no check of its own; engineFrame compares the two. It also has to set the seed
    // itself, as freshScene is not called here.
    ParticleAssets assets;
    const int sprites = static_cast<int>(state.range(0));
    Random::seed(7);
    const auto config = sparksConfig();
    PlainScene plain(sprites, particles, config ? &*config : nullptr);
    for (int i = 0; i < kFillFrames; ++i) plain.step(kFrame);

    for (auto _ : state) plain.step(kFrame);

    std::size_t live = 0;
    for (const ParticleEmitter& e : plain.emitters()) live += e.particleCount();
    state.counters["live_particles"] = static_cast<double>(live);
    // Keeps the callback count in use, so the compiler cannot drop the work of counting.
    benchmark::DoNotOptimize(plain.calls());
    reportPer(state, "ns_per_sprite", sprites);
}

void BM_BusySceneFrame(benchmark::State& state) {
    engineFrame(state, true);
}
void BM_BusySceneFrameBaseline(benchmark::State& state) {
    plainFrame(state, true);
}
void BM_SpritesFrame(benchmark::State& state) {
    engineFrame(state, false);
}
void BM_SpritesFrameBaseline(benchmark::State& state) {
    plainFrame(state, false);
}
// Each benchmark and its baseline are given the same counts, so their ns_per_sprite figures can be
// set side by side.
BENCHMARK(BM_BusySceneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusySceneFrameBaseline)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpritesFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpritesFrameBaseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One frame with 10,000 timers pending (none due): 1,000 nodes with 10 each.
void BM_PendingTimersFrame(benchmark::State& state) {
    Scene* scene = freshScene();
    Director* director = Director::getInstance();
    for (int i = 0; i < 1000; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        // The delay of a billion seconds is far beyond any run, so none comes due. The ten timers
        // of a node have different keys to keep them apart.
        for (int k = 0; k < 10; ++k) node->scheduleOnce([](float) {}, 1e9f, std::to_string(k));
    }
    // One step outside the timing, so that work done only on the first frame after scheduling is
    // not measured.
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
        // An interval of 0 makes the timer fire on every step. The callbacks hold a reference to
        // `fired`, so the director is reset before the function returns.
        for (int k = 0; k < 10; ++k) node->schedule([&fired](float) { ++fired; }, 0, std::to_string(k));
    }
    director->step(kFrame);
    for (auto _ : state) director->step(kFrame);
    benchmark::DoNotOptimize(fired);
    director->reset();
}
BENCHMARK(BM_FiringTimersFrame)->Unit(benchmark::kMicrosecond);

// A scene of N sprites, each with a running action and a pending timer.
Scene* populatedScene(int nodes) {
    // The returned scene belongs to the director. The next call resets the director and so lets go
    // of the scene of the iteration before, outside the timed part when the caller has paused the
    // timing.
    Scene* scene = freshScene();
    for (int i = 0; i < nodes; ++i) {
        Sprite* sprite = Sprite::create();
        scene->addChild(sprite);
        sprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
        sprite->scheduleOnce([](float) {}, 1e9f, "later");
    }
    // Steps once so that the actions and timers have been through a frame before they are torn
    // down.
    Director::getInstance()->step(kFrame);
    return scene;
}

// Times `teardown(scene)` on a fresh populated scene of N nodes in each iteration.
template <class Teardown>
void timeTeardown(benchmark::State& state, Teardown teardown) {
    // Building is left out of the time, since each teardown uses up its scene and a new one is
    // needed for every iteration. What the teardown leaves on the stage goes with the next build
    // or the final reset, neither of which is timed.
    const int nodes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Scene* scene = populatedScene(nodes);
        state.ResumeTiming();
        teardown(scene);
    }
    reportPer(state, "ns_per_node", nodes);
    Director::getInstance()->reset();
}

// Replacing a scene of N nodes: the old one leaves the stage, is cleaned up and dies.
void BM_ReplaceScene(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        populatedScene(nodes);
        Scene* next = Scene::create();
        state.ResumeTiming();
        // The step is timed together with the call, so work that replaceScene leaves to the next
        // frame is counted too.
        director->replaceScene(next);
        director->step(kFrame);
    }
    reportPer(state, "ns_per_node", nodes);
    director->reset();
}
BENCHMARK(BM_ReplaceScene)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Stopping the actions and timers of each of N nodes, one node at a time.
void BM_RemoveNodeActionsAndTimers(benchmark::State& state) {
    timeTeardown(state, [](Scene* scene) {
        // Only actions and timers are stopped; no child leaves the scene, so the list can be
        // walked while this goes on.
        for (Node* child : scene->getChildren()) {
            child->stopAllActions();
            child->unscheduleAllCallbacks();
        }
    });
}
BENCHMARK(BM_RemoveNodeActionsAndTimers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Taking N nodes off the stage one by one, newest first.
void BM_RemoveChildren(benchmark::State& state) {
    // The child list shrinks with every removal, so it is read again each time instead of being
    // iterated over; the loop ends when it is empty.
    timeTeardown(state, [](Scene* scene) {
        while (!scene->getChildren().empty()) scene->getChildren().back()->removeFromParent();
    });
}
BENCHMARK(BM_RemoveChildren)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
