/*
 * Forwards each sound request to a static Java method, picked by a Method value that indexes the
 * signature table, the resolved ids and the logged flags alike. Requests without a file name go
 * through callVoid or callWithVolume; those with one go through withFile, which makes the Java
 * string and runs the caller's lambda. Each path fetches the environment of the current thread,
 * does nothing without one, and ends in threw, so no Java exception is left pending.
 */
#include "engine/platform/android/JniSoundEngine.h"

#include <iterator>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/android/Jni.h"

namespace fq {
namespace {

// In the order of JniSoundEngine::Method.
constexpr StaticMethod kMethods[] = {
    {"playMusic", "(Ljava/lang/String;Z)V"},
    {"pauseMusic", "()V"},
    {"resumeMusic", "()V"},
    {"stopMusic", "()V"},
    {"setMusicVolume", "(F)V"},
    {"playEffect", "(Ljava/lang/String;ZFFF)I"},
    {"pauseAllEffects", "()V"},
    {"resumeAllEffects", "()V"},
    {"stopAllEffects", "()V"},
    {"setEffectsVolume", "(F)V"},
};

}  // namespace

std::unique_ptr<JniSoundEngine> JniSoundEngine::create(JNIEnv* env) {
    // Catches a missing or extra row only; two rows in the wrong order still compile and would
    // call the wrong Java method.
    static_assert(std::size(kMethods) == kMethodCount);
    std::optional<HostClass> host = HostClass::find(env, "sound", kHostClass, kMethods);
    if (!host) return nullptr;
    return std::unique_ptr<JniSoundEngine>(new JniSoundEngine(std::move(*host)));
}

// Has to follow each Java call directly, since JNI allows hardly any other call while an exception
// is pending.
bool JniSoundEngine::threw(JNIEnv* env, Method method, const std::string& file) {
    if (!env->ExceptionCheck()) return false;
    if (logged_[method]) return Jni::clearException(env);
    logged_[method] = true;
    std::string what = std::string("sound: ") + kMethods[method].name + "(";
    // The log then reads, for example, sound: playEffect("hit.ogg") or, without a file, sound:
    // stopMusic().
    if (!file.empty()) what += "\"" + file + "\"";
    return Jni::clearAndLogException(env, what + ")");
}

void JniSoundEngine::callVoid(Method method) {
    JNIEnv* env = Jni::envForThisThread();
    if (!env) return;
    env->CallStaticVoidMethod(host_.get(), host_.method(method));
    threw(env, method);
}

void JniSoundEngine::callWithVolume(Method method, float volume) {
    JNIEnv* env = Jni::envForThisThread();
    if (!env) return;
    env->CallStaticVoidMethod(host_.get(), host_.method(method), static_cast<jfloat>(volume));
    threw(env, method);
}

template <class R, class Call>
R JniSoundEngine::withFile(Method method, const std::string& file, R fallback, Call call) {
    JNIEnv* env = Jni::envForThisThread();
    if (!env) return fallback;
    LocalRef<jstring> name(env, env->NewStringUTF(file.c_str()));
    // A failed string leaves an exception of its own, which is cleared without a log line and
    // without using up the method's one logged exception.
    if (Jni::clearException(env) || !name) return fallback;
    const R result = call(env, name.get());
    // After an exception the value the call returned means nothing, so the fallback replaces it.
    return threw(env, method, file) ? fallback : result;
}

void JniSoundEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // withFile stores what the lambda returns, so this void call returns a 0 that nobody reads.
    withFile(kPlayMusic, file, 0, [&](JNIEnv* env, jstring name) {
        env->CallStaticVoidMethod(host_.get(), host_.method(kPlayMusic), name, loop ? JNI_TRUE : JNI_FALSE);
        return 0;
    });
}

void JniSoundEngine::pauseBackgroundMusic() {
    callVoid(kPauseMusic);
}
void JniSoundEngine::resumeBackgroundMusic() {
    callVoid(kResumeMusic);
}
void JniSoundEngine::stopBackgroundMusic() {
    callVoid(kStopMusic);
}
void JniSoundEngine::setBackgroundMusicVolume(float volume) {
    callWithVolume(kSetMusicVolume, volume);
}

unsigned JniSoundEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const jint id = withFile(kPlayEffect, file, jint{0}, [&](JNIEnv* env, jstring name) {
        return env->CallStaticIntMethod(host_.get(), host_.method(kPlayEffect), name, loop ? JNI_TRUE : JNI_FALSE,
                                        static_cast<jfloat>(pitch), static_cast<jfloat>(pan),
                                        static_cast<jfloat>(gain));
    });
    // A negative id counts as no id: cast directly, -1 would become 4294967295 and look like a
    // playing effect.
    return id > 0 ? static_cast<unsigned>(id) : 0;
}

void JniSoundEngine::pauseAllEffects() {
    callVoid(kPauseAllEffects);
}
void JniSoundEngine::resumeAllEffects() {
    callVoid(kResumeAllEffects);
}
void JniSoundEngine::stopAllEffects() {
    callVoid(kStopAllEffects);
}
void JniSoundEngine::setEffectsVolume(float volume) {
    callWithVolume(kSetEffectsVolume, volume);
}

}  // namespace fq
