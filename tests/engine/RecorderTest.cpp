/*
 * Checks the recorders that stand in for sound output and host calls, and the default desktop
 * host. Each test installs its object as the shared instance, lets calls arrive directly or from
 * timers while frames run, then reads back what was kept and at which engine time. The shared
 * instances are global, so the fixture drops them again before the engine is torn down.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/RecordingSound.h"
#include "engine/host/HostBridge.h"
#include "tests/engine/EngineFixture.h"

namespace fq::test {
namespace {

class Recorders : public EngineTest {
protected:
    void TearDown() override {
        SoundEngine::setShared(nullptr);
        HostBridge::setShared(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(Recorders, SoundCallsAreKeptWithTheirFrameTime) {
    SoundEngine::setShared(std::make_unique<RecordingSound>());
    // The shared slot owns the recorder, so this reference holds only until setShared is called
    // again.
    auto& sound = static_cast<RecordingSound&>(SoundEngine::shared());
    Node* node = addNode();
    node->scheduleOnce([](float) { SoundEngine::shared().playEffect("pop.wav"); }, 0.5f, "pop");
    node->scheduleOnce([](float) { SoundEngine::shared().stopAllEffects(); }, 1.0f, "stop");
    sound.playBackgroundMusic("theme.ogg", true);
    sound.pauseBackgroundMusic();
    EXPECT_EQ(sound.musicState(), RecordingSound::MusicState::Paused);
    sound.resumeBackgroundMusic();
    // Exactly enough frames for both timers: the first is due on frame 30 and the second on frame
    // 60.
    runFrames(60);

    ASSERT_EQ(sound.effects().size(), 2u);
    EXPECT_EQ(sound.effects()[0].op, "play");
    EXPECT_EQ(sound.effects()[0].file, "pop.wav");
    EXPECT_NEAR(sound.effects()[0].time, 0.5, 1e-4);
    EXPECT_EQ(sound.effects()[1].op, "stopAll");
    EXPECT_NEAR(sound.effects()[1].time, 1.0, 1e-4);
    EXPECT_EQ(sound.playedFiles(), (std::vector<std::string>{"pop.wav"}));
    EXPECT_EQ(sound.musicFile(), "theme.ogg");
    EXPECT_TRUE(sound.musicLoops());
    EXPECT_EQ(sound.musicState(), RecordingSound::MusicState::Playing);
    // Every play gets its own id, even for the same file. This stands last because the two plays
    // would add to the effects counted above.
    EXPECT_NE(SoundEngine::shared().playEffect("a.wav"), SoundEngine::shared().playEffect("a.wav"));
}

TEST_F(Recorders, HostCallsAreKeptWithTheirFrameTimeAndPassedOn) {
    auto inner = std::make_unique<HostRecorder>();
    // Ownership moves into the outer recorder on the next line; the plain pointer still reaches
    // the inner one for as long as the outer one lives.
    HostRecorder* next = inner.get();
    HostBridge::setShared(std::make_unique<HostRecorder>(std::move(inner)));
    auto& host = static_cast<HostRecorder&>(HostBridge::shared());
    HostBridge::shared().callStaticVoid("org/felquist/Host", "showAd");
    runFrames(30);
    HostBridge::shared().callStaticVoid("org/felquist/Host", "rate");

    ASSERT_EQ(host.calls().size(), 2u);
    // Exactly zero, because no frame has run since the fixture reset the director.
    EXPECT_EQ(host.calls()[0].time, 0.0);
    EXPECT_EQ(host.calls()[0].classPath, "org/felquist/Host");
    EXPECT_NEAR(host.calls()[1].time, 0.5, 1e-4);
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"showAd", "rate"}));
    EXPECT_EQ(next->methods(), host.methods());
}

TEST_F(Recorders, DesktopHostLogsEachCall) {
    // With no shared bridge set, the call goes to the default host, which writes one log line
    // naming the method.
    HostBridge::setShared(nullptr);
    HostBridge::shared().callStaticVoid("org/felquist/Host", "quit");
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_NE(Log::captured()[0].find("quit"), std::string::npos);
}

}  // namespace
}  // namespace fq::test
