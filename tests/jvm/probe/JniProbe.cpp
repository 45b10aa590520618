// The JVM test's probe library: the engine's JNI bridge, host-backed store, sound engine and
// asset source, and an EGL off-screen context for the game library to draw into, driven by
// "org/felquist/test/JniProbe" (see its Java source for why it exists).
#include <jni.h>

#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "android/jni/NativeMethod.h"
#include "engine/backend/gles/EglOffscreen.h"
#include "engine/platform/android/Jni.h"
#include "engine/platform/android/JniAssetSource.h"
#include "engine/platform/android/JniHostBridge.h"
#include "engine/platform/android/JniSettingsBackend.h"
#include "engine/platform/android/JniSoundEngine.h"
#include "engine/store/SettingsStore.h"

namespace {

// Copies the characters before the release, because the pointer from GetStringUTFChars is invalid
// afterwards. A null pointer means the JVM could not supply them; the caller then gets an empty
// string and the Java exception stays pending.
std::string text(JNIEnv* env, jstring s) {
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

// Converts both strings once up front, so the loop repeats nothing but the bridge call. With
// `times` at zero or below, no call is made.
void JNICALL callMany(JNIEnv* env, jclass, jstring classPath, jstring method, jint times) {
    fq::JniHostBridge bridge;
    const std::string cls = text(env, classPath);
    const std::string name = text(env, method);
    for (jint i = 0; i < times; ++i) bridge.callStaticVoid(cls, name);
}

void JNICALL callManyOnNativeThread(JNIEnv* env, jclass, jstring classPath, jstring method, jint times) {
    // A JNIEnv belongs to one thread, so the strings are converted here and the worker touches
    // only the std::string copies. The bridge is built inside the worker, which is given no env.
    const std::string cls = text(env, classPath);
    const std::string name = text(env, method);
    std::thread worker([&] {
        fq::JniHostBridge bridge;
        for (jint i = 0; i < times; ++i) bridge.callStaticVoid(cls, name);
    });
    // The lambda captures `cls`, `name` and `times` by reference, so this function must not return
    // before the worker ends. Destroying a thread that was not joined would also terminate the
    // process.
    worker.join();
}

// The store natives below all work on this one shared instance, the same one JNI_OnLoad gives its
// backend.
fq::SettingsStore& store() {
    return fq::SettingsStore::shared();
}

jboolean JNICALL storeHas(JNIEnv* env, jclass, jstring key) {
    return store().has(text(env, key));
}
jboolean JNICALL storeGetBool(JNIEnv* env, jclass, jstring key) {
    return store().getBool(text(env, key));
}
jint JNICALL storeGetInt(JNIEnv* env, jclass, jstring key) {
    return store().getInt(text(env, key));
}
jfloat JNICALL storeGetFloat(JNIEnv* env, jclass, jstring key) {
    return store().getFloat(text(env, key));
}
void JNICALL storeSetBool(JNIEnv* env, jclass, jstring key, jboolean v) {
    store().setBool(text(env, key), v == JNI_TRUE);
}
void JNICALL storeSetInt(JNIEnv* env, jclass, jstring key, jint v) {
    store().setInt(text(env, key), v);
}
void JNICALL storeSetFloat(JNIEnv* env, jclass, jstring key, jfloat v) {
    store().setFloat(text(env, key), v);
}
jboolean JNICALL storeFlush(JNIEnv*, jclass) {
    return store().flush();
}

// Returns how many plays gave a nonzero id. A result of -1 means the engine could not be created,
// which keeps that case apart from 0, where every play failed.
jint JNICALL playMany(JNIEnv* env, jclass, jstring file, jint times) {
    const std::unique_ptr<fq::JniSoundEngine> sound = fq::JniSoundEngine::create(env);
    if (!sound) return -1;
    const std::string name = text(env, file);
    jint played = 0;
    for (jint i = 0; i < times; ++i) {
        if (sound->playEffect(name, false, 1.0f, 0.0f, 1.0f) != 0) ++played;
        // Stops the effect before the next round, so a large `times` does not pile up playing
        // sounds.
        sound->stopAllEffects();
    }
    return played;
}

// Counts the reads that end in ReadStatus::Ok, or returns -1 when there is no source. `cap` must
// not be negative: the cast to size_t would turn -1 into the largest possible limit.
jint JNICALL readMany(JNIEnv* env, jclass, jstring file, jint cap, jint times) {
    const std::unique_ptr<fq::JniAssetSource> source = fq::JniAssetSource::create(env);
    if (!source) return -1;
    const std::string name = text(env, file);
    jint read = 0;
    for (jint i = 0; i < times; ++i) {
        if (source->read(name, static_cast<std::size_t>(cap)).status == fq::ReadStatus::Ok) ++read;
    }
    return read;
}

// One target for the test's render thread; the context is current on the thread that made it.
fq::EglOffscreen& target() {
    // Built on the first call and kept until the process exits, so the four egl natives share one
    // target between separate calls from Java.
    static fq::EglOffscreen offscreen;
    return offscreen;
}

jboolean JNICALL eglOpen(JNIEnv*, jclass, jint width, jint height) {
    // Drops any earlier target first, so the test can open again at another size without calling
    // eglClose itself.
    target().close();
    return target().open(width, height) ? JNI_TRUE : JNI_FALSE;
}

jboolean JNICALL eglRecreate(JNIEnv*, jclass) {
    return target().recreate() ? JNI_TRUE : JNI_FALSE;
}

void JNICALL eglClose(JNIEnv*, jclass) {
    target().close();
}

// Gives Java its own copy of the RGBA bytes, or null when nothing is open, the read fails or the
// array cannot be allocated.
jbyteArray JNICALL eglRead(JNIEnv* env, jclass) {
    fq::Image image;
    if (!target().isOpen() || !target().read(image)) return nullptr;
    const auto length = static_cast<jsize>(image.rgba.size());
    jbyteArray pixels = env->NewByteArray(length);
    // A failed NewByteArray leaves an OutOfMemoryError pending. It is cleared first, so Java sees
    // a plain null instead of an exception.
    if (fq::Jni::clearException(env) || !pixels) return nullptr;
    env->SetByteArrayRegion(pixels, 0, length, reinterpret_cast<const jbyte*>(image.rgba.data()));
    return pixels;
}

}  // namespace

// Runs while Java loads the library. Jni::init comes first because the later steps and the natives
// depend on it; returning JNI_ERR at any step makes the load itself fail.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // During JNI_OnLoad, FindClass searches with the loader of the class that is loading the
    // library, so it can find the test's own class.
    fq::LocalRef<jclass> probe(env, env->FindClass("org/felquist/test/JniProbe"));
    if (fq::Jni::clearException(env) || !probe || !fq::Jni::init(vm, env, probe.get())) return JNI_ERR;
    using felquist::jni::native;
    // Each row ties a Java method name and signature to a function. "(Ljava/lang/String;II)I", for
    // example, takes a string and two ints and returns an int. A change on the Java side must be
    // repeated here, or registration fails.
    const JNINativeMethod methods[] = {
        native("callMany", "(Ljava/lang/String;Ljava/lang/String;I)V", &callMany),
        native("callManyOnNativeThread", "(Ljava/lang/String;Ljava/lang/String;I)V", &callManyOnNativeThread),
        native("storeHas", "(Ljava/lang/String;)Z", &storeHas),
        native("storeGetBool", "(Ljava/lang/String;)Z", &storeGetBool),
        native("storeGetInt", "(Ljava/lang/String;)I", &storeGetInt),
        native("storeGetFloat", "(Ljava/lang/String;)F", &storeGetFloat),
        native("storeSetBool", "(Ljava/lang/String;Z)V", &storeSetBool),
        native("storeSetInt", "(Ljava/lang/String;I)V", &storeSetInt),
        native("storeSetFloat", "(Ljava/lang/String;F)V", &storeSetFloat),
        native("storeFlush", "()Z", &storeFlush),
        native("playMany", "(Ljava/lang/String;I)I", &playMany),
        native("readMany", "(Ljava/lang/String;II)I", &readMany),
        native("eglOpen", "(II)Z", &eglOpen),
        native("eglRecreate", "()Z", &eglRecreate),
        native("eglClose", "()V", &eglClose),
        native("eglRead", "()[B", &eglRead),
    };
    if (env->RegisterNatives(probe.get(), methods, static_cast<jint>(std::size(methods))) != JNI_OK) {
        fq::Jni::clearException(env);
        return JNI_ERR;
    }
    std::unique_ptr<fq::JniSettingsBackend> backend = fq::JniSettingsBackend::create(env);
    if (!backend) return JNI_ERR;
    // Installed before JNI_OnLoad returns, so the code that loaded the library finds the backend
    // in place at its first store call.
    store().setBackend(std::move(backend));
    return JNI_VERSION_1_6;
}
