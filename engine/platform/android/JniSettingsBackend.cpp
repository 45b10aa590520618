/*
 * Forwards settings reads and writes to static methods of a Java host class. The keyed calls go
 * through one template that obtains the environment, converts the key, runs the given JNI call and
 * deals with a throw; flush has no key and does these steps itself. Two pieces of state serve only
 * to limit logging: the set of keys that have thrown and the flag for a failing flush.
 */
#include "engine/platform/android/JniSettingsBackend.h"

#include <iterator>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/android/Jni.h"

namespace fq {
namespace {

// In the order of JniSettingsBackend::Method.
constexpr StaticMethod kMethods[] = {
    {"has", "(Ljava/lang/String;)Z"},       {"getBool", "(Ljava/lang/String;)Z"},
    {"getInt", "(Ljava/lang/String;)I"},    {"getFloat", "(Ljava/lang/String;)F"},
    {"setBool", "(Ljava/lang/String;Z)V"},  {"setInt", "(Ljava/lang/String;I)V"},
    {"setFloat", "(Ljava/lang/String;F)V"}, {"flush", "()Z"},
};

}  // namespace

std::unique_ptr<JniSettingsBackend> JniSettingsBackend::create(JNIEnv* env) {
    // A method added to the enum but not to the table, or the reverse, stops the build; matching
    // order is still up to the editor.
    static_assert(std::size(kMethods) == kMethodCount);
    std::optional<HostClass> host = HostClass::find(env, "settings", kHostClass, kMethods);
    if (!host) return nullptr;
    return std::unique_ptr<JniSettingsBackend>(new JniSettingsBackend(std::move(*host)));
}

// The result type is deduced from both `fallback` and the return value of `call`, so the two have
// to agree.
template <class R, class Call>
R JniSettingsBackend::withKey(std::string_view key, const char* what, R fallback, Call call) {
    JNIEnv* env = Jni::envForThisThread();
    if (!env) return fallback;
    // A string_view need not end in a null character, which NewStringUTF requires, hence the copy.
    const std::string keyText(key);
    LocalRef<jstring> javaKey(env, env->NewStringUTF(keyText.c_str()));
    if (Jni::clearException(env) || !javaKey) return fallback;
    const R result = call(env, javaKey.get());
    // `result` is used only when nothing was thrown; after a throw its value is meaningless and
    // the fallback replaces it.
    if (!env->ExceptionCheck()) return result;
    // Read every frame by the screen overlay: one line for a key, then it is cleared quietly.
    // The game's keys are few; past the cap nothing more is logged.
    constexpr std::size_t kMaxLoggedKeys = 256;
    // The size is tested before the insert, so the set stops growing at 256 keys. The insert
    // reports true only for a new key: a key's first throw is logged, its second is not, and a
    // 257th distinct key is cleared quietly from the start.
    if (keysThatThrew_.size() < kMaxLoggedKeys && keysThatThrew_.insert(keyText).second) {
        Jni::clearAndLogException(env, std::string("settings: ") + what + "(\"" + keyText + "\")");
    } else {
        Jni::clearException(env);
    }
    return fallback;
}

bool JniSettingsBackend::has(std::string_view key) {
    return withKey(key, "has", false, [&](JNIEnv* env, jstring k) {
        return env->CallStaticBooleanMethod(host_.get(), host_.method(kHas), k) == JNI_TRUE;
    });
}

bool JniSettingsBackend::getBool(std::string_view key) {
    return withKey(key, "getBool", false, [&](JNIEnv* env, jstring k) {
        return env->CallStaticBooleanMethod(host_.get(), host_.method(kGetBool), k) == JNI_TRUE;
    });
}

int JniSettingsBackend::getInt(std::string_view key) {
    return withKey(key, "getInt", 0, [&](JNIEnv* env, jstring k) {
        return static_cast<int>(env->CallStaticIntMethod(host_.get(), host_.method(kGetInt), k));
    });
}

float JniSettingsBackend::getFloat(std::string_view key) {
    return withKey(key, "getFloat", 0.0f, [&](JNIEnv* env, jstring k) {
        return static_cast<float>(env->CallStaticFloatMethod(host_.get(), host_.method(kGetFloat), k));
    });
}

void JniSettingsBackend::setBool(std::string_view key, bool value) {
    // The setters return a dummy 0 because withKey stores and returns a value, which void would
    // not allow.
    withKey(key, "setBool", 0, [&](JNIEnv* env, jstring k) {
        env->CallStaticVoidMethod(host_.get(), host_.method(kSetBool), k, value ? JNI_TRUE : JNI_FALSE);
        return 0;
    });
}

void JniSettingsBackend::setInt(std::string_view key, int value) {
    withKey(key, "setInt", 0, [&](JNIEnv* env, jstring k) {
        env->CallStaticVoidMethod(host_.get(), host_.method(kSetInt), k, static_cast<jint>(value));
        return 0;
    });
}

void JniSettingsBackend::setFloat(std::string_view key, float value) {
    withKey(key, "setFloat", 0, [&](JNIEnv* env, jstring k) {
        env->CallStaticVoidMethod(host_.get(), host_.method(kSetFloat), k, static_cast<jfloat>(value));
        return 0;
    });
}

bool JniSettingsBackend::flush() {
    JNIEnv* env = Jni::envForThisThread();
    if (!env) return false;
    const bool saved = env->CallStaticBooleanMethod(host_.get(), host_.method(kFlush)) == JNI_TRUE;
    // A throw is logged each time and leaves flushFailing_ as it was; only a flush that returns
    // normally changes the flag.
    if (Jni::clearAndLogException(env, "settings: flush()")) return false;
    // Logs the first failure of a run: results of false, false, true, false give a line for the
    // first and the fourth.
    if (!saved && !flushFailing_) Log::error("settings: the host could not save the settings");
    flushFailing_ = !saved;
    return saved;
}

}  // namespace fq
