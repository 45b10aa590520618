// The sound engine on Android: every call is a call of a static method of the host-side class
// "org/felquist/HostAudio" (its Java source ships in android/java), which hands it to the
// player the host installed, or drops it when there is none. Nothing is kept here: the player
// plays by file name, and reading and decoding the files is its own business.
//
// Calls are made on the calling thread (the host's rendering thread, or for pauses and resumes
// the thread that pauses the game; the library lets one through at a time), in order, and leave
// no local reference behind. A call that throws is cleared and the game goes on; each method logs
// its first exception only, since a broken player would otherwise fill the log every frame.
#pragma once

#include <jni.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/SoundEngine.h"
#include "engine/platform/android/Jni.h"

namespace fq {

class JniSoundEngine : public SoundEngine {
public:
    static constexpr const char* kHostClass = "org/felquist/HostAudio";

    /// Looks the class and its methods up through the host's loader (`Jni::init` done). Null,
    /// with one log line, if the host lacks any of them.
    static std::unique_ptr<JniSoundEngine> create(JNIEnv* env);
    /// SoundEngine, handed to the host's player by file name; nothing without an environment.
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;

    /// Returns the id the player gives, 0 when it gives none, refuses the file or throws.
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    enum Method {
        kPlayMusic,
        kPauseMusic,
        kResumeMusic,
        kStopMusic,
        kSetMusicVolume,
        kPlayEffect,
        kPauseAllEffects,
        kResumeAllEffects,
        kStopAllEffects,
        kSetEffectsVolume,
        kMethodCount
    };

    explicit JniSoundEngine(HostClass host) : host_(std::move(host)) {}

    // Calls the argument-less void `method`.
    void callVoid(Method method);
    // Calls `method` taking a float.
    void callWithVolume(Method method, float volume);
    // Runs `call(env, fileString)` with `file` as a Java string; `fallback` when the thread has
    // no environment, the name cannot be made, or `method` throws.
    template <class R, class Call>
    R withFile(Method method, const std::string& file, R fallback, Call call);
    // After a call: clears a pending exception, logging it if `method` never threw before.
    // True if there was one.
    bool threw(JNIEnv* env, Method method, const std::string& file = {});

    HostClass host_;
    std::array<bool, kMethodCount> logged_{};
};

}  // namespace fq
