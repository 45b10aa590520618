// SDL_mixer sound on the dummy audio driver: bad files stay silent with one log
// line each, and effects started while paused wait for the resume.
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlSound.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "tests/render/RenderFixture.h"

namespace fq::test {
namespace {

/// A mono 16-bit WAV of `seconds` of a quiet tone.
std::string wav(float seconds) {
    const int rate = 22050;
    const int samples = static_cast<int>(seconds * rate);
    std::string out;
    // Writes the low byte first, as WAV wants it: put(22050, 4), which is 0x5622, gives 22 56 00
    // 00.
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    out += "RIFF";
    // Counts what follows this field: the 44-byte header less its first 8 bytes, plus 2 bytes a
    // sample. One second gives 36 + 44100 = 44136.
    put(36 + samples * 2, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; the three must agree
    // for 16-bit mono.
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(samples * 2, 4);
    for (int i = 0; i < samples; ++i) {
        // Goes through int16_t first because converting a negative double straight to an unsigned
        // type is undefined. -1 becomes 0xffff.
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(1000 * std::sin(i * 0.1))), 2);
    }
    return out;
}

class SdlSoundTest : public BackendTest {};

TEST_F(SdlSoundTest, BadFilesLogOnceAndStaySilent) {
    TempAssets assets;
    assets.file("broken.wav", "RIFF-not-really-WAVE-junk");
    assets.file("broken.mp3", "not music at all");
    // Neither may block the mixer: a pipe with no writer, a folder.
    ASSERT_EQ(::mkfifo((assets.dir() / "pipe.wav").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((assets.dir() / "pipe.mp3").c_str(), 0644), 0);
    std::filesystem::create_directory(assets.dir() / "folder.wav");
    SdlSound sound;
    ASSERT_TRUE(sound.hasDevice());
    for (const char* file : {"missing.wav", "broken.wav", "pipe.wav", "folder.wav"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(sound.playEffect(file), 0u);
        // A second try with other arguments must fail the same way without adding a log line.
        EXPECT_EQ(sound.playEffect(file, true, 1.5f, -1.0f, 0.5f), 0u);
        EXPECT_EQ(logLinesWith(file), 1);
    }
    for (const char* file : {"missing.mp3", "broken.mp3", "pipe.mp3"}) {
        SCOPED_TRACE(file);
        sound.playBackgroundMusic(file, true);
        sound.playBackgroundMusic(file, false);
        EXPECT_EQ(logLinesWith(file), 1);
    }
    // No music has started at this point, so these run with nothing to act on.
    sound.pauseBackgroundMusic();
    sound.resumeBackgroundMusic();
    sound.stopBackgroundMusic();
}

TEST_F(SdlSoundTest, EffectsStartedWhilePausedWaitForResume) {
    TempAssets assets;
    assets.file("tone.wav", wav(1.0f));
    SdlSound sound;
    ASSERT_TRUE(sound.hasDevice());
    // Looped, so the one-second tone cannot run out before the channels are counted.
    const unsigned first = sound.playEffect("tone.wav", true);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Paused(-1), 0);

    sound.pauseAllEffects();
    const unsigned held = sound.playEffect("tone.wav", true, 1.0f, 0.5f, 0.8f);
    EXPECT_NE(held, 0u);
    EXPECT_NE(held, first);
    // Mix_Playing(-1) counts paused channels too, so both effects appear in this count and in the
    // next.
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_Paused(-1), 2);  // the new one waits with the others

    sound.setEffectsVolume(0.5f);
    sound.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    // The pause must not outlast the resume: an effect started now plays at once.
    const unsigned later = sound.playEffect("tone.wav");
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_NE(later, 0u);

    sound.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(logLinesWith("tone.wav"), 0);
}

TEST_F(SdlSoundTest, NoDeviceMeansSilence) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv(), which may invalidate the pointer from getenv().
    const std::string restore = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The inner scope destroys the sound before the driver variable is put back.
        SdlSound sound;
        EXPECT_FALSE(sound.hasDevice());
        EXPECT_EQ(sound.playEffect("missing.wav"), 0u);
        sound.pauseAllEffects();
        sound.resumeAllEffects();
        sound.stopAllEffects();
        sound.setEffectsVolume(0.3f);
        sound.playBackgroundMusic("missing.mp3", true);
        sound.pauseBackgroundMusic();
        sound.setBackgroundMusicVolume(0.3f);
        // The reason and one plain warning, no line per file.
        EXPECT_EQ(Log::captured().size(), 2u);
        EXPECT_EQ(logLinesWith("no sound device was found; the game plays without sound"), 1);
    }
    // An unset variable is removed again, not left behind as an empty one.
    if (previous) {
        setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST_F(SdlSoundTest, PlatformMakesAnSdlSound) {
    SdlWindow window;
    auto engine = sdlPlatform(window).makeSound();
    // The cast gives null for an engine of another type and for no engine at all, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<SdlSound*>(engine.get()), nullptr);
}

}  // namespace
}  // namespace fq::test
