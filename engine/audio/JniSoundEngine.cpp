/*
 * Plays sound by calling static Java methods on a host class through JNI. create() resolves the
 * class and its method ids up front, so a host lacking one of them gives no engine rather than a
 * failure during play. Each call then fetches the JNIEnv of the thread it runs on, does nothing
 * without one, and ends in threw(), which clears what the Java side raised. The table of names,
 * the resolved ids and the logged flags share one index, Method.
 */
#include "engine/audio/JniSoundEngine.h"

#include <iterator>

#include "engine/base/Log.h"
#include "engine/host/Jni.h"

namespace fq {
namespace {

// A Java static method by name and JNI descriptor: "(Ljava/lang/String;ZFFF)I" takes a String, a
// boolean and three floats and returns an int.
struct MethodInfo {
    const char* name;
    const char* signature;
};

// In the order of JniSoundEngine::Method.
constexpr MethodInfo kMethods[] = {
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
    // Checks only the number of rows. Two swapped rows with the same descriptor, such as
    // pauseMusic and stopMusic, would still resolve and then call each other's method.
    static_assert(std::size(kMethods) == kMethodCount);
    LocalRef<jclass> local(env, Jni::findHostClass(env, kHostClass));
    if (!local) {
        Log::error("sound: the host has no class %s", kHostClass);
        return nullptr;
    }
    Methods methods{};
    for (std::size_t i = 0; i < methods.size(); ++i) {
        methods[i] = env->GetStaticMethodID(local.get(), kMethods[i].name, kMethods[i].signature);
        // A failed lookup leaves a Java exception pending, which has to be cleared before further
        // JNI calls, so the clearing comes first in the test.
        if (Jni::clearException(env) || !methods[i]) {
            Log::error("sound: the host class %s has no static %s%s", kHostClass, kMethods[i].name,
                       kMethods[i].signature);
            return nullptr;
        }
    }
    // The local reference ends with this function; the global one keeps the class loaded, and with
    // it the method ids valid, on any thread.
    const auto global = static_cast<jclass>(env->NewGlobalRef(local.get()));
    if (!global) return nullptr;
    return std::unique_ptr<JniSoundEngine>(new JniSoundEngine(global, methods));
}

JniSoundEngine::~JniSoundEngine() {
    // Not from a thread the VM no longer knows (static teardown at exit): the VM drops it then.
    void* env = nullptr;
    // GetEnv only asks: it does not attach a thread the VM does not know.
    if (Jni::vm() && Jni::vm()->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) {
        static_cast<JNIEnv*>(env)->DeleteGlobalRef(class_);
    }
}

bool JniSoundEngine::threw(JNIEnv* env, Method method, const std::string& file) {
    if (!env->ExceptionCheck()) return false;
    // Only a method's first exception is logged, whatever the file; later ones are just cleared,
    // so a sound failing every frame does not flood the log.
    if (logged_[method]) return Jni::clearException(env);
    logged_[method] = true;
    std::string what = std::string("sound: ") + kMethods[method].name + "(";
    if (!file.empty()) what += "\"" + file + "\"";
    return Jni::clearAndLogException(env, what + ")");
}

void JniSoundEngine::callVoid(Method method) {
    JNIEnv* env = Jni::envForThisThread();
    if (!env) return;
    env->CallStaticVoidMethod(class_, methods_[method]);
    threw(env, method);
}

void JniSoundEngine::callWithVolume(Method method, float volume) {
    JNIEnv* env = Jni::envForThisThread();
    if (!env) return;
    env->CallStaticVoidMethod(class_, methods_[method], static_cast<jfloat>(volume));
    threw(env, method);
}

void JniSoundEngine::playBackgroundMusic(const std::string& file, bool loop) {
    JNIEnv* env = Jni::envForThisThread();
    if (!env) return;
    LocalRef<jstring> name(env, env->NewStringUTF(file.c_str()));
    if (Jni::clearException(env) || !name) return;
    env->CallStaticVoidMethod(class_, methods_[kPlayMusic], name.get(), loop ? JNI_TRUE : JNI_FALSE);
    threw(env, kPlayMusic, file);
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
    JNIEnv* env = Jni::envForThisThread();
    if (!env) return 0;
    LocalRef<jstring> name(env, env->NewStringUTF(file.c_str()));
    if (Jni::clearException(env) || !name) return 0;
    const jint id =
        env->CallStaticIntMethod(class_, methods_[kPlayEffect], name.get(), loop ? JNI_TRUE : JNI_FALSE,
                                 static_cast<jfloat>(pitch), static_cast<jfloat>(pan), static_cast<jfloat>(gain));
    // After an exception the returned id means nothing, so this comes before any use of it.
    if (threw(env, kPlayEffect, file)) return 0;
    // A negative id would turn into a huge unsigned one; -1 becomes 0, nothing playing.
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
