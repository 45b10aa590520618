/*
 * Reads asset files by calling static methods of a Java host class and copying the returned byte
 * array into native memory. The public reads share one private routine and differ only in whether
 * an exception is logged. That routine gets the thread's environment, makes the call, and then
 * sorts the outcome into a thrown exception, no file, too large or read.
 */
#include "engine/platform/android/JniAssetSource.h"

#include <iterator>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/android/Jni.h"

namespace fq {
namespace {

// In the order of JniAssetSource::Method.
constexpr StaticMethod kMethods[] = {
    {"installed", "()Z"},
    {"read", "(Ljava/lang/String;)[B"},
};

}  // namespace

std::unique_ptr<JniAssetSource> JniAssetSource::create(JNIEnv* env) {
    // Ties the table's length to the enum; it cannot detect entries in a different order, which
    // would call the wrong method.
    static_assert(std::size(kMethods) == kMethodCount);
    std::optional<HostClass> host = HostClass::find(env, "assets", kHostClass, kMethods);
    if (!host) return nullptr;
    return std::unique_ptr<JniAssetSource>(new JniAssetSource(std::move(*host)));
}

bool JniAssetSource::hostInstalled(JNIEnv* env) const {
    const bool installed = env->CallStaticBooleanMethod(host_.get(), host_.method(kInstalled)) == JNI_TRUE;
    // The exception is checked first, because the value returned by a call that threw means
    // nothing.
    return !Jni::clearAndLogException(env, "assets: installed()") && installed;
}

ReadResult JniAssetSource::read(const std::string& name, std::size_t cap) {
    return read(name, cap, true);
}

ReadResult JniAssetSource::readQuietly(const std::string& name, std::size_t cap) {
    return read(name, cap, false);
}

ReadResult JniAssetSource::read(const std::string& name, std::size_t cap, bool report) {
    ReadResult result;
    // Set in advance for the early returns, which also leave the status as ReadResult starts out.
    result.error = name + ": the host's source could not be asked";
    JNIEnv* env = Jni::envForThisThread();
    if (!env) return result;
    LocalRef<jstring> javaName(env, env->NewStringUTF(name.c_str()));
    if (Jni::clearException(env) || !javaName) return result;
    LocalRef<jbyteArray> bytes(
        env, static_cast<jbyteArray>(env->CallStaticObjectMethod(host_.get(), host_.method(kRead), javaName.get())));
    if (report ? Jni::clearAndLogException(env, "assets: read(\"" + name + "\")") : Jni::clearException(env)) {
        result.error = name + ": the host's source threw";
        return result;
    }
    if (!bytes) {
        result.status = ReadStatus::Missing;
        result.error = name + ": no such file";
        return result;
    }
    const jsize length = env->GetArrayLength(bytes.get());
    // Checked before the native copy is allocated. A file of exactly `cap` bytes passes: with a
    // cap of 1000, 1000 is read and 1001 is TooBig.
    if (static_cast<std::size_t>(length) > cap) {
        result.status = ReadStatus::TooBig;
        result.error = name + " is larger than " + std::to_string(cap) + " bytes";
        return result;
    }
    result.data.resize(static_cast<std::size_t>(length));
    env->GetByteArrayRegion(bytes.get(), 0, length, reinterpret_cast<jbyte*>(result.data.data()));
    if (Jni::clearException(env)) {
        // Drops the zero-filled buffer so that a failed copy is not taken for file contents.
        result.data.clear();
        return result;
    }
    result.status = ReadStatus::Ok;
    result.error.clear();
    return result;
}

}  // namespace fq
