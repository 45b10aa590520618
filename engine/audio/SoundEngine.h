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

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    /// Plays an effect; returns its id (0 when nothing plays).
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                float gain = 1.0f) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    static SoundEngine& shared();
    /// Installs `engine` as the shared one (null restores the silent recorder).
    static void setShared(std::unique_ptr<SoundEngine> engine);
};

}  // namespace fq
