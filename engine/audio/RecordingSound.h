// The silent sound backend: plays nothing and keeps every call with the frame
// time it was made at, for tests and state dumps.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/SoundEngine.h"

namespace fq {

class RecordingSound : public SoundEngine {
public:
    /// One effect call: its RecordClock time, what it was, and for a play the file and loop.
    struct EffectCall {
        double time;
        std::string op;  ///< play, stopAll, pauseAll or resumeAll
        std::string file;
        bool loop;
    };
    enum class MusicState { None, Playing, Paused, Stopped };

    /// SoundEngine, silent: music calls update the music state below (pause only while playing,
    /// resume only while paused), volumes are kept, and effect calls are recorded. In strict mode
    /// each file played is checked once by the installed sound check (by default: it exists and
    /// looks like a sound).
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override { musicVolume_ = volume; }

    /// Records a play (pitch, pan and gain are not kept); ids count up from 1.
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override { record("pauseAll", ""); }
    void resumeAllEffects() override { record("resumeAll", ""); }
    void stopAllEffects() override { record("stopAll", ""); }
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }

    /// Every effect call since the last clear, in order.
    const std::vector<EffectCall>& effects() const { return effects_; }
    /// The last music track asked for ("" before any), its state (None before any), whether it loops.
    const std::string& musicFile() const { return musicFile_; }
    MusicState musicState() const { return musicState_; }
    bool musicLoops() const { return musicLoop_; }
    /// The volumes last set; 1 by default.
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    /// Files played as effects, in order (a convenience for tests).
    std::vector<std::string> playedFiles() const;
    /// Forgets the recorded effect calls; music state and volumes stay.
    void clear() { effects_.clear(); }

    /// How a strict run (Assets::strict) judges a sound file it is asked to play, the
    /// first time: the reason the file would not play (`music`: as the music track, else as
    /// an effect), or empty. The runner installs one that decodes as the window's sound
    /// does; unset, a file is judged by its first bytes only.
    using SoundCheck = std::function<std::string(bool music, const std::vector<unsigned char>& bytes)>;
    /// Installs `check` for every recorder; an empty one goes back to judging by the first bytes.
    static void setSoundCheck(SoundCheck check);

private:
    void record(const char* op, const std::string& file, bool loop = false);

    std::vector<EffectCall> effects_;
    std::string musicFile_;
    MusicState musicState_ = MusicState::None;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 0;
};

}  // namespace fq
