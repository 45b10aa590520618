#include "engine/platform/sdl/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/StderrToLog.h"

namespace fq {
namespace {

constexpr int kChannels = 16;

int mixerVolume(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The file's bytes, read by the engine so that a pipe or device in the asset folder
// is refused instead of blocking the mixer's own open(); null when it cannot be read
// (reported as missing).
SDL_RWops* openSound(const char* kind, const std::string& file, std::vector<unsigned char>& bytes) {
    if (!Assets::load(kind, file, SoundEngine::kMaxFileBytes, bytes)) return nullptr;
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// The two ways the mixer takes a file, shared by play and the decoder that checks files.
// An effect is decoded at once (the bytes may go); music decodes from the bytes as it
// plays, so they must outlive the track.
Mix_Chunk* loadEffect(SDL_RWops* rw) {
    return Mix_LoadWAV_RW(rw, 1);
}
Mix_Music* loadMusic(SDL_RWops* rw) {
    return Mix_LoadMUS_RW(rw, 1);
}

// The mixer as play and the decoder both open it (SDL audio already up), so files
// decode alike in both; on failure audio is shut again and the mixer's reason returned.
std::optional<std::string> openMixer() {
    Mix_Init(MIX_INIT_MP3);  // without MP3 support music files fail to load, and say so
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0) return std::nullopt;
    std::string why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return why;
}

void closeMixer() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

struct SdlSound::Impl {
    bool open = false;
    bool effectsPaused = false;
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
    unsigned nextId = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks;  // null: failed once, stays silent
    std::unordered_map<std::string, Mix_Music*> music;
    // Music is decoded while it plays, from these bytes; they live as long as the track.
    std::unordered_map<std::string, std::vector<unsigned char>> musicBytes;
    std::vector<float> gains = std::vector<float>(kChannels, 1.0f);

    Mix_Chunk* chunk(const std::string& file) {
        if (auto it = chunks.find(file); it != chunks.end()) return it->second;
        Mix_Chunk* loaded = nullptr;
        std::vector<unsigned char> bytes;
        if (SDL_RWops* rw = file.empty() ? nullptr : openSound("sound", file, bytes)) {
            loaded = loadEffect(rw);
            if (!loaded) Assets::reportUndecodable("sound", file, Mix_GetError());
        }
        chunks.emplace(file, loaded);
        return loaded;
    }

    Mix_Music* track(const std::string& file) {
        if (auto it = music.find(file); it != music.end()) return it->second;
        Mix_Music* loaded = nullptr;
        std::vector<unsigned char>& bytes = musicBytes[file];
        if (SDL_RWops* rw = file.empty() ? nullptr : openSound("music", file, bytes)) {
            loaded = loadMusic(rw);
            if (!loaded) Assets::reportUndecodable("music", file, Mix_GetError());
        }
        if (!loaded) musicBytes.erase(file);
        music.emplace(file, loaded);
        return loaded;
    }

    int channelVolume(int channel) const { return mixerVolume(effectsVolume * gains[channel]); }
};

SdlSound::SdlSound() : impl_(std::make_unique<Impl>()) {
    std::optional<std::string> failure;
    {
        const StderrToLog chatter("sound");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else {
            failure = openMixer();
        }
    }
    if (failure) {
        // The reason is the sound library's, for a developer; the person playing hears nothing
        // either way and gets one plain line.
        Log::write(LogPriority::Debug, "sound", "no audio device: %s", failure->c_str());
        Log::warn("no sound device was found; the game plays without sound");
        return;
    }
    impl_->open = true;
    Mix_AllocateChannels(kChannels);
}

SdlSound::~SdlSound() {
    if (!impl_->open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : impl_->chunks) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    for (auto& [name, track] : impl_->music) {
        if (track) Mix_FreeMusic(track);
    }
    closeMixer();
}

bool SdlSound::hasDevice() const {
    return impl_->open;
}

void SdlSound::playBackgroundMusic(const std::string& file, bool loop) {
    if (!impl_->open) return;
    Mix_Music* track = impl_->track(file);
    if (!track) return;
    Mix_VolumeMusic(mixerVolume(impl_->musicVolume));
    if (Mix_PlayMusic(track, loop ? -1 : 1) != 0)
        Log::error("cannot play music \"%s\": %s", file.c_str(), Mix_GetError());
}

void SdlSound::pauseBackgroundMusic() {
    if (impl_->open) Mix_PauseMusic();
}

void SdlSound::resumeBackgroundMusic() {
    if (impl_->open) Mix_ResumeMusic();
}

void SdlSound::stopBackgroundMusic() {
    if (impl_->open) Mix_HaltMusic();
}

void SdlSound::setBackgroundMusicVolume(float volume) {
    impl_->musicVolume = volume;
    if (impl_->open) Mix_VolumeMusic(mixerVolume(volume));
}

unsigned SdlSound::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    if (!impl_->open) return 0;
    Mix_Chunk* chunk = impl_->chunk(file);
    if (!chunk) return 0;
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kChannels) return 0;  // every channel busy: the effect is dropped

    impl_->gains[channel] = std::isfinite(gain) ? std::max(gain, 0.0f) : 1.0f;
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);  // 255/255 also clears a previous play's panning

    // While effects are paused a new one must not be heard: it starts at volume 0
    // and is paused before the volume comes back, so resumeAllEffects starts it.
    Mix_Volume(channel, impl_->effectsPaused ? 0 : impl_->channelVolume(channel));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    if (impl_->effectsPaused) {
        Mix_Pause(channel);
        Mix_Volume(channel, impl_->channelVolume(channel));
    }
    return ++impl_->nextId == 0 ? ++impl_->nextId : impl_->nextId;
}

void SdlSound::pauseAllEffects() {
    impl_->effectsPaused = true;
    if (impl_->open) Mix_Pause(-1);
}

void SdlSound::resumeAllEffects() {
    impl_->effectsPaused = false;
    if (impl_->open) Mix_Resume(-1);
}

void SdlSound::stopAllEffects() {
    if (impl_->open) Mix_HaltChannel(-1);
}

void SdlSound::setEffectsVolume(float volume) {
    impl_->effectsVolume = volume;
    if (!impl_->open) return;
    for (int channel = 0; channel < kChannels; ++channel) Mix_Volume(channel, impl_->channelVolume(channel));
}

SdlSoundDecoder::SdlSoundDecoder() {
    // The driver is picked here only if audio is not up already; the hint goes back at once
    // so a window opened later in the process gets the driver it would have had.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!audio) {
        error_ = SDL_GetError();
        return;
    }
    if (std::optional<std::string> failure = openMixer()) {
        error_ = std::move(*failure);
        return;
    }
    open_ = true;
}

SdlSoundDecoder::~SdlSoundDecoder() {
    if (open_) closeMixer();
}

std::string SdlSoundDecoder::check(bool music, const std::vector<unsigned char>& bytes) const {
    if (!open_) return {};
    if (bytes.empty()) return "an empty file";
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    bool ok = false;
    if (rw && music) {
        Mix_Music* track = loadMusic(rw);
        ok = track != nullptr;
        if (track) Mix_FreeMusic(track);
    } else if (rw) {
        Mix_Chunk* chunk = loadEffect(rw);
        ok = chunk != nullptr;
        if (chunk) Mix_FreeChunk(chunk);
    }
    if (ok) return {};
    const std::string why = Mix_GetError();
    return why.empty() ? std::string("the mixer cannot decode it") : why;
}

}  // namespace fq
