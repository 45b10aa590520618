#include "engine/audio/RecordingSound.h"

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Assets.h"
#include "engine/base/RecordClock.h"

namespace fq {
namespace {

std::unique_ptr<SoundEngine>& current() {
    static std::unique_ptr<SoundEngine> engine = std::make_unique<RecordingSound>();
    return engine;
}

// The start of a file a sound decoder would take: an ID3 tag or an MPEG frame (MP3),
// RIFF/WAVE, Ogg or FLAC. Enough to tell a sound from garbage without decoding it.
bool looksLikeSound(const std::vector<unsigned char>& b) {
    auto starts = [&](const char* magic, std::size_t at = 0) {
        const std::size_t n = std::strlen(magic);
        return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
    };
    if (starts("ID3") || starts("OggS") || starts("fLaC")) return true;
    if (starts("RIFF") && starts("WAVE", 8)) return true;
    return b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
}

RecordingSound::SoundCheck& soundCheck() {
    static RecordingSound::SoundCheck check;
    return check;
}

// Strict runs check each sound file once, as the mixer would find it: there,
// readable, and decodable (by the installed check, else by its first bytes). The
// checks start over when the asset folder changes.
void checkPlayable(const std::string& file, bool music) {
    if (!Assets::strict() || file.empty()) return;
    static unsigned generation = 0;
    static std::unordered_set<std::string> checked;
    if (generation != Assets::generation()) {
        generation = Assets::generation();
        checked.clear();
    }
    const char* kind = music ? "music" : "sound";
    if (!checked.insert(std::string(kind) + ":" + file).second) return;
    std::vector<unsigned char> bytes;
    if (!Assets::load(kind, file, SoundEngine::kMaxFileBytes, bytes)) return;
    if (soundCheck()) {
        const std::string why = soundCheck()(music, bytes);
        if (!why.empty()) Assets::reportUndecodable(kind, file, why);
    } else if (!looksLikeSound(bytes)) {
        Assets::reportUndecodable(kind, file);
    }
}

}  // namespace

SoundEngine& SoundEngine::shared() {
    return *current();
}

void RecordingSound::setSoundCheck(SoundCheck check) {
    soundCheck() = std::move(check);
}

void SoundEngine::setShared(std::unique_ptr<SoundEngine> engine) {
    current() = engine ? std::move(engine) : std::make_unique<RecordingSound>();
}

void RecordingSound::playBackgroundMusic(const std::string& file, bool loop) {
    checkPlayable(file, true);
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
    checkPlayable(file, false);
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
