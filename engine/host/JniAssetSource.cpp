/*
 * Reads assets through two static methods of a Java host class. The factory resolves the class and
 * both method ids once and returns an object only if all were found. Each read then uses the
 * calling thread's environment, asks the host and turns the answer into a status, an error text
 * and the bytes.
 */
#include "engine/host/JniAssetSource.h"

#include "engine/base/Log.h"
#include "engine/host/Jni.h"

namespace fq {

std::unique_ptr<JniAssetSource> JniAssetSource::create(JNIEnv* env) {
    LocalRef<jclass> local(env, Jni::findHostClass(env, kHostClass));
    if (!local) {
        Log::error("assets: the host has no class %s", kHostClass);
        return nullptr;
    }
    const jmethodID installed = env->GetStaticMethodID(local.get(), "installed", "()Z");
    // A failed lookup leaves a Java exception pending, and most JNI calls are illegal until it is
    // cleared.
    if (Jni::clearException(env) || !installed) {
        Log::error("assets: the host class %s has no static installed()Z", kHostClass);
        return nullptr;
    }
    const jmethodID read = env->GetStaticMethodID(local.get(), "read", "(Ljava/lang/String;)[B");
    if (Jni::clearException(env) || !read) {
        Log::error("assets: the host class %s has no static read(Ljava/lang/String;)[B", kHostClass);
        return nullptr;
    }
    // A local reference is good only for this thread and native call. The global one keeps the
    // class loaded, and with it both method ids valid.
    const auto global = static_cast<jclass>(env->NewGlobalRef(local.get()));
    if (!global) return nullptr;
    return std::unique_ptr<JniAssetSource>(new JniAssetSource(global, installed, read));
}

bool JniAssetSource::hostInstalled(JNIEnv* env) const {
    const bool installed = env->CallStaticBooleanMethod(class_, installed_) == JNI_TRUE;
    // The exception check stands first so that it runs even when the result is false; swapped, the
    // short circuit would leave an exception pending.
    return !Jni::clearAndLogException(env, "assets: installed()") && installed;
}

JniAssetSource::~JniAssetSource() {
    // Not from a thread the VM no longer knows (static teardown at exit): the VM drops it then.
    void* env = nullptr;
    if (Jni::vm() && Jni::vm()->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) {
        static_cast<JNIEnv*>(env)->DeleteGlobalRef(class_);
    }
}

ReadResult JniAssetSource::read(const std::string& name, std::size_t cap) {
    ReadResult result;
    // Serves the early returns and a failed copy at the end; success clears it.
    result.error = name + ": the host's source could not be asked";
    JNIEnv* env = Jni::envForThisThread();
    if (!env) return result;
    LocalRef<jstring> javaName(env, env->NewStringUTF(name.c_str()));
    if (Jni::clearException(env) || !javaName) return result;
    LocalRef<jbyteArray> bytes(env,
                               static_cast<jbyteArray>(env->CallStaticObjectMethod(class_, read_, javaName.get())));
    if (Jni::clearAndLogException(env, "assets: read(\"" + name + "\")")) {
        result.error = name + ": the host's source threw";
        return result;
    }
    // Null without an exception means a missing file, while an empty array is a file of zero bytes
    // and ends as Ok.
    if (!bytes) {
        result.status = ReadStatus::Missing;
        result.error = name + ": no such file";
        return result;
    }
    const jsize length = env->GetArrayLength(bytes.get());
    // Tested before the native buffer is allocated; a length equal to cap passes.
    if (static_cast<std::size_t>(length) > cap) {
        result.status = ReadStatus::TooBig;
        result.error = name + " is larger than " + std::to_string(cap) + " bytes";
        return result;
    }
    result.data.resize(static_cast<std::size_t>(length));
    env->GetByteArrayRegion(bytes.get(), 0, length, reinterpret_cast<jbyte*>(result.data.data()));
    if (Jni::clearException(env)) {
        result.data.clear();
        return result;
    }
    result.status = ReadStatus::Ok;
    result.error.clear();
    return result;
}

}  // namespace fq
