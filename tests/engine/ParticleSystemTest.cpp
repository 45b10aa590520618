/*
 * Drives particle systems loaded from small files written for each test, and watches their
 * particle counts frame by frame. The base settings in kBurst go through plist into a scratch
 * asset, from which the system is created and placed in the running scene. Limits on the counts
 * follow from emission rate, lifespan and frames run, with room for rounding. Other tests cover
 * repeatable random numbers, systems that leave the scene, destruction between frames and unusable
 * files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/particle/ParticleSystem.h"
#include "tests/engine/EngineFixture.h"

namespace fq::test {
namespace {

/// A particle file: every key given as a <real>.
std::string plist(const std::map<std::string, float>& keys) {
    std::string body;
    // Keys come out in alphabetical order because the map is sorted, and values with six decimals,
    // so 0.5 is written as 0.500000. Keys go in unescaped and must hold no markup characters.
    for (const auto& [key, value] : keys) body += "<key>" + key + "</key><real>" + std::to_string(value) + "</real>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// The rate follows from two entries: 60 particles over a lifespan of 0.5 s make 120 per second.
// The tests' limits are built on this, so changing either one means working them out again.
const std::map<std::string, float> kBurst = {
    {"maxParticles", 60},    {"particleLifespan", 0.5f},     {"duration", 0.3f},
    {"speed", 100},          {"speedVariance", 20},          {"angle", 90},
    {"angleVariance", 30},   {"startParticleSize", 8},       {"finishParticleSize", 2},
    {"gravityy", -50},       {"sourcePositionVariancex", 5}, {"startColorAlpha", 1},
    {"finishColorAlpha", 0},
};

class Particles : public EngineTest {
protected:
    ParticleSystem* addSystem(const std::map<std::string, float>& keys, Vec2 at = {100, 200}) {
        assets_.file("fx.plist", plist(keys));
        ParticleSystem* system = ParticleSystem::create("fx.plist");
        // Placed before it enters the scene, so that the very first particles start at the
        // requested point; particles already out do not follow a later move.
        system->setPosition(at);
        scene_->addChild(system);
        return system;
    }
    TempAssets assets_;
};

TEST_F(Particles, TimedSystemStopsEmittingWhileLiveParticlesFinish) {
    ParticleSystem* system = addSystem(kBurst);
    EXPECT_TRUE(system->isActive());
    runFrames(6);
    EXPECT_GT(system->getParticleCount(), 0u);
    runFrames(13);  // 0.316 s: the 0.3 s of emission are over
    EXPECT_FALSE(system->isActive());
    const std::size_t live = system->getParticleCount();
    // About 120 * 0.3 = 36 particles have been emitted and none is 0.5 s old yet, so 30 leaves a
    // margin.
    EXPECT_GE(live, 30u);  // ~ 120 per second for 0.3 s
    runFrames(10);
    EXPECT_LE(system->getParticleCount(), live);
    EXPECT_GT(system->getParticleCount(), 0u);
    // 59 frames are 0.98 s, while the last particle, born at about 0.3 s, ends at about 0.8 s.
    runFrames(30);  // every particle has lived its 0.5 s
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene_) << "a system is never removed by itself";
}

TEST_F(Particles, StopSystemThenResetSystem) {
    auto keys = kBurst;
    // A negative duration emits without end, so only stopSystem can finish this one.
    keys["duration"] = -1;
    ParticleSystem* system = addSystem(keys);
    runFrames(30);
    const std::size_t live = system->getParticleCount();
    EXPECT_GT(live, 40u);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    runFrames(1);
    EXPECT_LE(system->getParticleCount(), live);
    // With the frame above this makes 31 frames, or 0.517 s, just longer than the 0.5 s lifespan.
    // The further 30 show that emission does not come back by itself.
    runFrames(30);
    EXPECT_EQ(system->getParticleCount(), 0u);
    runFrames(30);
    EXPECT_EQ(system->getParticleCount(), 0u);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    runFrames(10);
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(Particles, ParticlesStartAtTheSystemPositionInTheParentsSpace) {
    auto keys = kBurst;
    // Without speed, gravity or spread a particle never leaves its birth point, so its position
    // tells where the system stood when it was emitted.
    keys["speed"] = 0;
    keys["speedVariance"] = 0;
    keys["gravityy"] = 0;
    keys["sourcePositionVariancex"] = 0;
    ParticleSystem* system = addSystem(keys, {100, 200});
    runFrames(5);
    system->setPosition(300, 50);  // particles already out stay where they are
    runFrames(5);
    int atOld = 0, atNew = 0;
    for (const Particle& p : system->emitter().particles()) {
        atOld += near(p.position, {100, 200}) ? 1 : 0;
        atNew += near(p.position, {300, 50}) ? 1 : 0;
    }
    EXPECT_GT(atOld, 0);
    EXPECT_GT(atNew, 0);
    // The sum shows that no particle lies anywhere else, such as dragged part of the way to the
    // new position.
    EXPECT_EQ(atOld + atNew, static_cast<int>(system->getParticleCount()));
}

TEST_F(Particles, OneSeedGivesTheSameParticles) {
    auto run = [&] {
        // Seeded before the system is created, so that loading and emission both draw from the
        // same start of the sequence.
        Random::seed(1234);
        ParticleSystem* system = addSystem(kBurst);
        runFrames(20);
        std::vector<float> out;
        for (const Particle& p : system->emitter().particles()) {
            out.insert(out.end(), {p.position.x, p.position.y, p.size, p.color.a, p.timeToLive});
        }
        // The first system has to be gone before the second run, or its own draws would shift the
        // shared random sequence.
        system->removeFromParent();
        return out;
    };
    const auto first = run();
    const auto second = run();
    // Two empty lists would be equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_F(Particles, OnlySystemsInTheRunningSceneAdvance) {
    ParticleSystem* system = addSystem(kBurst);
    system->retain();
    // Taken out before any frame has run, so a count above zero could only come from steps made
    // off the scene.
    system->removeFromParent(false);
    runFrames(10);
    EXPECT_EQ(system->getParticleCount(), 0u);
    scene_->addChild(system);
    runFrames(10);
    EXPECT_GT(system->getParticleCount(), 0u);
    system->release();
}

TEST_F(Particles, SystemDestroyedOffStageIsNotSteppedAgain) {
    // A system that records its own end, so the test knows it is gone.
    struct Watched : ParticleSystem {
        bool* gone = nullptr;
        ~Watched() override { *gone = true; }
    };
    bool gone = false;
    assets_.file("fx.plist", plist(kBurst));
    // Built by hand because ParticleSystem::create cannot make the derived type. The flag must be
    // set before anything can destroy the object, since the destructor writes through it
    // unchecked.
    auto* doomed = new Watched;
    doomed->gone = &gone;
    ASSERT_TRUE(doomed->init("fx.plist"));
    doomed->autorelease();
    scene_->addChild(doomed);
    ParticleSystem* survivor = addSystem(kBurst, {300, 300});
    // These frames use up the pending release, so the scene holds the last reference. They total
    // 0.033 s, so none of the survivor's particles expires before the final comparison either.
    runFrames(2);
    doomed->removeFromParent();  // the last reference: destroyed now
    EXPECT_TRUE(gone);
    // The director steps the others on and never the freed one (the sanitizer
    // build reports any touch of it).
    const std::size_t before = survivor->getParticleCount();
    runFrames(5);
    EXPECT_GT(survivor->getParticleCount(), before);
}

TEST_F(Particles, BadFilesGiveAnEmptySystemAndOneLogLine) {
    const struct {
        const char* name;
        const char* content;  // nullptr: no file at all
    } cases[] = {
        {"missing.plist", nullptr},
        {"truncated.plist", "<?xml version=\"1.0\"?><plist><dict><key>maxParticles</key><real>10"},
        {"keyWithoutValue.plist", "<plist><dict><key>maxParticles</key></dict></plist>"},
        {"notANumber.plist", "<plist><dict><key>maxParticles</key><real>many</real></dict></plist>"},
        {"empty.plist", ""},
        {"folder.plist", "folder"},
        {"pipe.plist", "pipe"},  // a plain open() would wait for a writer for ever
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = assets_.dir() / c.name;
        // The contents "folder" and "pipe" are markers that choose what is created at the path;
        // they are never written to a file.
        if (c.content && std::string(c.content) == "folder") {
            std::filesystem::create_directory(path);
        } else if (c.content && std::string(c.content) == "pipe") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        } else if (c.content) {
            assets_.file(c.name, c.content);
        }
        Log::clearCaptured();
        ParticleSystem* system = ParticleSystem::create(c.name);
        ASSERT_NE(system, nullptr);
        scene_->addChild(system);
        runFrames(30);
        EXPECT_EQ(system->getParticleCount(), 0u);
        EXPECT_FALSE(system->isActive());
        // One line in all, from loading and 30 frames together, so a broken system must not
        // complain on every step. Systems from earlier cases are still in the scene and must keep
        // quiet as well.
        ASSERT_EQ(Log::captured().size(), 1u);
        EXPECT_NE(Log::captured()[0].find(c.name), std::string::npos) << Log::captured()[0];
    }
}

}  // namespace
}  // namespace fq::test
