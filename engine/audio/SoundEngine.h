// The sound engine: one background music track and any number of effects.
// `SoundEngine::shared()` is the engine the game plays through; a backend installs
// its own (SDL_mixer in play, the silent recorder in tests and scripted runs).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace fq {

class SoundEngine {
public:
    /// The largest sound or music file an engine reads.
    static constexpr std::size_t kMaxFileBytes = 32u << 20;

    virtual ~SoundEngine() = default;

    /// Starts the music track `file` in place of the current one, looping when `loop`.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    /// Pauses, resumes or stops the music track; nothing without one.
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void stopBackgroundMusic() = 0;
    /// Music volume, 0..1; 1 by default.
    virtual void setBackgroundMusicVolume(float volume) = 0;

    /// Plays an effect; returns its id (0 when nothing plays). Defaults: once, pitch 1, pan 0
    /// (centre, -1 left .. 1 right), gain 1.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                float gain = 1.0f) = 0;
    /// Pauses, resumes or stops every effect playing.
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    /// Volume of every effect, 0..1; 1 by default.
    virtual void setEffectsVolume(float volume) = 0;

    /// The engine the game plays through; the silent recorder until a backend installs its own.
    static SoundEngine& shared();
    /// Installs `engine` as the shared one (null restores the silent recorder).
    static void setShared(std::unique_ptr<SoundEngine> engine);
};

}  // namespace fq
