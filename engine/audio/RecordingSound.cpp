#include "engine/audio/RecordingSound.h"

#include "engine/base/Assets.h"
#include "engine/base/RecordClock.h"

namespace fq {
namespace {

std::unique_ptr<SoundEngine>& current() {
    static std::unique_ptr<SoundEngine> engine = std::make_unique<RecordingSound>();
    return engine;
}

void checkExists(const std::string& file) {
    if (Assets::strict() && !Assets::exists(file)) Assets::reportMissing("sound", file);
}

}  // namespace

SoundEngine& SoundEngine::shared() { return *current(); }

void SoundEngine::setShared(std::unique_ptr<SoundEngine> engine) {
    current() = engine ? std::move(engine) : std::make_unique<RecordingSound>();
}

void RecordingSound::playBackgroundMusic(const std::string& file, bool loop) {
    checkExists(file);
    musicFile_ = file;
    musicLoop_ = loop;
    musicState_ = MusicState::Playing;
}

void RecordingSound::pauseBackgroundMusic() {
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void RecordingSound::resumeBackgroundMusic() {
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

void RecordingSound::stopBackgroundMusic() {
    if (musicState_ != MusicState::None) musicState_ = MusicState::Stopped;
}

unsigned RecordingSound::playEffect(const std::string& file, bool loop, float, float, float) {
    checkExists(file);
    record("play", file, loop);
    return ++nextId_;
}

void RecordingSound::record(const char* op, const std::string& file, bool loop) {
    effects_.push_back({RecordClock::now(), op, file, loop});
}

std::vector<std::string> RecordingSound::playedFiles() const {
    std::vector<std::string> files;
    for (const EffectCall& c : effects_) {
        if (c.op == "play") files.push_back(c.file);
    }
    return files;
}

}  // namespace fq
