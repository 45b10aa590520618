/*
 * Keeps the settings in the Android host's key-value store by calling static Java methods through
 * JNI. create() looks up the host class and its method IDs once and gives a backend only if every
 * one was found, so later calls need no lookups. Calls that take a key go through withKey, which
 * gets the thread's JNIEnv, makes the Java string, runs the call and turns a Java exception into a
 * fallback value. flush() has no key and does its own checks. The destructor gives back the global
 * class reference made in create().
 */
#include "engine/store/JniSettingsBackend.h"

#include "engine/base/Log.h"
#include "engine/host/Jni.h"

namespace fq {

std::unique_ptr<JniSettingsBackend> JniSettingsBackend::create(JNIEnv* env) {
    LocalRef<jclass> local(env, Jni::findHostClass(env, kHostClass));
    if (!local) {
        Log::error("settings: the host has no class %s", kHostClass);
        return nullptr;
    }
    struct Lookup {
        // The field of Methods that receives the ID, so that one loop can fill the struct.
        jmethodID Methods::*slot;
        const char* name;
        const char* signature;
    };
    // The letter after the parentheses is the return type and must fit the CallStatic...Method
    // used below: getInt ends in I, so it is called with CallStaticIntMethod.
    static constexpr Lookup kLookups[] = {
        {&Methods::has, "has", "(Ljava/lang/String;)Z"},
        {&Methods::getBool, "getBool", "(Ljava/lang/String;)Z"},
        {&Methods::getInt, "getInt", "(Ljava/lang/String;)I"},
        {&Methods::getFloat, "getFloat", "(Ljava/lang/String;)F"},
        {&Methods::setBool, "setBool", "(Ljava/lang/String;Z)V"},
        {&Methods::setInt, "setInt", "(Ljava/lang/String;I)V"},
        {&Methods::setFloat, "setFloat", "(Ljava/lang/String;F)V"},
        {&Methods::flush, "flush", "()Z"},
    };
    Methods methods{};
    for (const Lookup& lookup : kLookups) {
        const jmethodID id = env->GetStaticMethodID(local.get(), lookup.name, lookup.signature);
        // A failed lookup leaves a Java exception pending, and few JNI calls are allowed until it
        // is cleared, so the clearing comes first in the test.
        if (Jni::clearException(env) || !id) {
            Log::error("settings: the host class %s has no static %s%s", kHostClass, lookup.name, lookup.signature);
            return nullptr;
        }
        methods.*lookup.slot = id;
    }
    // The local reference ends with this function. The global one keeps the class loaded, and the
    // method IDs are valid only as long as it is.
    const auto global = static_cast<jclass>(env->NewGlobalRef(local.get()));
    if (!global) return nullptr;
    return std::unique_ptr<JniSettingsBackend>(new JniSettingsBackend(global, methods));
}

JniSettingsBackend::~JniSettingsBackend() {
    // Not from a thread the VM no longer knows (static teardown at exit): the VM drops it then.
    void* env = nullptr;
    if (Jni::vm() && Jni::vm()->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) {
        static_cast<JNIEnv*>(env)->DeleteGlobalRef(class_);
    }
}

template <class R, class Call>
R JniSettingsBackend::withKey(std::string_view key, const char* what, R fallback, Call call) {
    JNIEnv* env = Jni::envForThisThread();
    if (!env) return fallback;
    // NewStringUTF needs a terminated string, which a string_view does not promise.
    const std::string keyText(key);
    LocalRef<jstring> javaKey(env, env->NewStringUTF(keyText.c_str()));
    if (Jni::clearException(env) || !javaKey) return fallback;
    const R result = call(env, javaKey.get());
    if (!env->ExceptionCheck()) return result;
    // Read every frame by the screen overlay: one line for a key, then it is cleared quietly.
    // The game's keys are few; past the cap nothing more is logged.
    constexpr std::size_t kMaxLoggedKeys = 256;
    // The set is shared by all the methods: a key that threw in has() is not logged again when
    // getInt() throws for it.
    if (keysThatThrew_.size() < kMaxLoggedKeys && keysThatThrew_.insert(keyText).second) {
        Jni::clearAndLogException(env, std::string("settings: ") + what + "(\"" + keyText + "\")");
    } else {
        Jni::clearException(env);
    }
    return fallback;
}

bool JniSettingsBackend::has(std::string_view key) {
    return withKey(key, "has", false, [&](JNIEnv* env, jstring k) {
        return env->CallStaticBooleanMethod(class_, methods_.has, k) == JNI_TRUE;
    });
}

bool JniSettingsBackend::getBool(std::string_view key) {
    return withKey(key, "getBool", false, [&](JNIEnv* env, jstring k) {
        return env->CallStaticBooleanMethod(class_, methods_.getBool, k) == JNI_TRUE;
    });
}

int JniSettingsBackend::getInt(std::string_view key) {
    return withKey(key, "getInt", 0, [&](JNIEnv* env, jstring k) {
        return static_cast<int>(env->CallStaticIntMethod(class_, methods_.getInt, k));
    });
}

float JniSettingsBackend::getFloat(std::string_view key) {
    return withKey(key, "getFloat", 0.0f, [&](JNIEnv* env, jstring k) {
        return static_cast<float>(env->CallStaticFloatMethod(class_, methods_.getFloat, k));
    });
}

void JniSettingsBackend::setBool(std::string_view key, bool value) {
    withKey(key, "setBool", 0, [&](JNIEnv* env, jstring k) {
        env->CallStaticVoidMethod(class_, methods_.setBool, k, value ? JNI_TRUE : JNI_FALSE);
        return 0;
    });
}

void JniSettingsBackend::setInt(std::string_view key, int value) {
    withKey(key, "setInt", 0, [&](JNIEnv* env, jstring k) {
        env->CallStaticVoidMethod(class_, methods_.setInt, k, static_cast<jint>(value));
        return 0;
    });
}

void JniSettingsBackend::setFloat(std::string_view key, float value) {
    withKey(key, "setFloat", 0, [&](JNIEnv* env, jstring k) {
        env->CallStaticVoidMethod(class_, methods_.setFloat, k, static_cast<jfloat>(value));
        return 0;
    });
}

bool JniSettingsBackend::flush() {
    JNIEnv* env = Jni::envForThisThread();
    if (!env) return false;
    const bool saved = env->CallStaticBooleanMethod(class_, methods_.flush) == JNI_TRUE;
    // The returned value means nothing if the call threw, so the exception is looked at before
    // `saved`.
    if (Jni::clearAndLogException(env, "settings: flush()")) return false;
    if (!saved) Log::error("settings: the host could not save the settings");
    return saved;
}

}  // namespace fq
