// Sound through SDL_mixer: one music track (MP3) and effects on mixer channels.
//
// - Each file is decoded once and kept for the engine's life (chunks and music
//   cached by name; a file that failed is remembered and logged once). Files are
//   read through the asset folder's safe reader, never opened by the mixer itself.
// - Volumes 0..1 map to 0..128. An effect's gain scales its channel's volume
//   (not the chunk's, which is shared by every play of the file); pan uses
//   Mix_SetPanning; pitch is ignored, SDL_mixer has no resampling per play.
// - Between pauseAllEffects and resumeAllEffects a new effect is held back: it
//   starts silent and paused on its channel, and resumeAllEffects lets it play.
// - With no audio device the engine is silent: every call does nothing and
//   playEffect returns 0. One warning says so in plain words (the reason is a debug line).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundEngine.h"

namespace fq {

class SdlSound : public SoundEngine {
public:
    /// Opens the audio device (44.1 kHz stereo, MP3 music); without one, silent with one warning.
    SdlSound();
    /// Stops everything, frees every cached file and closes the device.
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    /// True when the audio device opened.
    bool hasDevice() const;

    /// SoundEngine through SDL_mixer, as the file note says; with no device every call does nothing.
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;

    /// Plays on a free channel; 0 when there is no device, the file fails or every channel is busy.
    /// Defaults as SoundEngine's: once, pitch 1 (ignored), pan 0, gain 1.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Decodes sound files as SdlSound loads them (effects whole, music as the track opens),
/// for runs that play no sound but must know what the window would refuse. It opens the
/// mixer on SDL's silent "dummy" audio driver, never a sound card.
class SdlSoundDecoder {
public:
    /// Starts SDL audio on the dummy driver and opens the mixer as SdlSound does; see ready().
    SdlSoundDecoder();
    /// Closes the mixer and SDL audio, if they opened.
    ~SdlSoundDecoder();
    SdlSoundDecoder(const SdlSoundDecoder&) = delete;
    SdlSoundDecoder& operator=(const SdlSoundDecoder&) = delete;

    /// False when the mixer could not be opened; error() says why ("" when ready).
    bool ready() const { return open_; }
    const std::string& error() const { return error_; }

    /// The mixer's reason for refusing `bytes` as the music track (`music`) or an effect;
    /// empty when they decode (or when not ready).
    std::string check(bool music, const std::vector<unsigned char>& bytes) const;

private:
    bool open_ = false;
    std::string error_;
};

}  // namespace fq
