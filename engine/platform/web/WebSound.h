// The web platform's sound: Web Audio in the page. Effects are decoded by the browser once per
// file (from the game's files in the page's file system) and kept; the music is one looping
// media element. Browsers start sound only after the first touch: the page resumes the audio
// context then, and music asked for before it starts with it. Every call is also kept as the
// recorder keeps it, so the page can say what it played (its tests compare that with the
// scenario runner's dump).
#pragma once

#include <string>

#include "engine/audio/RecordingSound.h"

namespace fq {

class WebSound : public RecordingSound {
public:
    /// `folder` is where the page's file system holds the sound files ("/assets").
    explicit WebSound(std::string folder) : folder_(std::move(folder)) {}
    ~WebSound() override;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    /// The effect calls since launch as the dump's "sounds" array (JSON).
    std::string effectsJson() const;

private:
    std::string folder_;
};

}  // namespace fq
