/*
 * Connects native threads to the Java VM and resolves host classes for the other JNI code. Init
 * stores the VM, the host's class loader and its loadClass method in file-wide variables, which
 * the later lookups read. A thread first gets its environment, being attached if necessary, and
 * then uses it to find classes through that loader. HostClass builds on this by pinning a class
 * with a global reference and keeping its method ids for repeated calls.
 */
#include "engine/platform/android/Jni.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"

namespace fq {
namespace {

JavaVM* javaVm = nullptr;
jobject hostLoader = nullptr;  // global reference, kept for the life of the process
jmethodID loadClassMethod = nullptr;

// Detaches a thread that we attached, when it ends; the VM must not keep a dead thread.
struct Attachment {
    // Set only for threads attached by envForThisThread; a thread that already had an environment
    // is left for its owner to detach.
    bool attached = false;
    ~Attachment() {
        if (attached && javaVm) javaVm->DetachCurrentThread();
    }
};
// One per thread, so its destructor runs on the very thread that has to be detached.
thread_local Attachment attachment;

}  // namespace

bool Jni::init(JavaVM* vm, JNIEnv* env, jclass anchor) {
    javaVm = vm;
    // The anchor is itself a Class object, so its object class is java.lang.Class, where
    // getClassLoader is declared.
    LocalRef<jclass> classClass(env, env->GetObjectClass(anchor));
    if (clearException(env) || !classClass) return false;
    const jmethodID getClassLoader = env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (clearException(env) || !getClassLoader) return false;
    LocalRef<jobject> loader(env, env->CallObjectMethod(anchor, getClassLoader));
    // A null loader would mean the bootstrap loader, which never holds the host's classes.
    if (clearException(env) || !loader) return false;
    // Plain FindClass is enough here because ClassLoader is a system class.
    LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    if (clearException(env) || !loaderClass) return false;
    loadClassMethod = env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (clearException(env) || !loadClassMethod) return false;
    // The local reference ends with this scope and is valid on this thread only; a global one lets
    // other threads use the loader.
    hostLoader = env->NewGlobalRef(loader.get());
    return hostLoader != nullptr;
}

JavaVM* Jni::vm() {
    return javaVm;
}

JNIEnv* Jni::envForThisThread() {
    if (!javaVm) return nullptr;
    void* env = nullptr;
    const jint got = javaVm->GetEnv(&env, JNI_VERSION_1_6);
    // Covers threads that Java created and those attached by an earlier call, so attaching happens
    // once per thread.
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    if (got != JNI_EDETACHED) {
        Log::error("jni: no environment for this thread (error %d)", static_cast<int>(got));
        return nullptr;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("felquist-native"), nullptr};
    JNIEnv* attached = nullptr;
    if (javaVm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&attached), &args) != JNI_OK || !attached) {
        Log::error("jni: cannot attach this thread to the VM");
        return nullptr;
    }
    // Marked only after the attach succeeded, so the thread's end never detaches one that was
    // refused.
    attachment.attached = true;
    return attached;
}

bool Jni::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool Jni::clearAndLogException(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return false;
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    // Cleared before the lookups below, since most JNI functions may not be called while an
    // exception is pending. The local reference taken above keeps the throwable usable.
    env->ExceptionClear();

    // The exception's own text; if even that throws, the line goes without it.
    std::string text = "an exception";
    LocalRef<jclass> throwableClass(env, env->FindClass("java/lang/Throwable"));
    if (!clearException(env) && throwableClass) {
        const jmethodID toString = env->GetMethodID(throwableClass.get(), "toString", "()Ljava/lang/String;");
        if (!clearException(env) && toString) {
            LocalRef<jstring> description(env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
            if (!clearException(env) && description) {
                const char* chars = env->GetStringUTFChars(description.get(), nullptr);
                if (chars) {
                    text = chars;
                    // The text has been copied into a std::string by now, so the VM's buffer can
                    // be released.
                    env->ReleaseStringUTFChars(description.get(), chars);
                } else {
                    // A null result means the VM could not provide the characters and may have
                    // left an exception of its own pending.
                    clearException(env);
                }
            }
        }
    }
    Log::write(LogPriority::Warn, "host", "%s threw %s (cleared, going on)", what.c_str(), text.c_str());
    return true;
}

// Calls loadClass on the stored loader, so "org/felquist/HostAssets" is asked for as
// "org.felquist.HostAssets". The caller owns the local reference returned and has to delete it,
// usually by wrapping it in a LocalRef.
jclass Jni::findHostClass(JNIEnv* env, const std::string& classPath) {
    if (!hostLoader) return nullptr;
    // The loader takes binary names ("a.b.C"); JNI paths use slashes.
    std::string binaryName = classPath;
    std::replace(binaryName.begin(), binaryName.end(), '/', '.');
    LocalRef<jstring> name(env, env->NewStringUTF(binaryName.c_str()));
    if (clearException(env) || !name) return nullptr;
    jobject found = env->CallObjectMethod(hostLoader, loadClassMethod, name.get());
    if (clearException(env)) {
        if (found) env->DeleteLocalRef(found);
        return nullptr;
    }
    return static_cast<jclass>(found);
}

// Resolves the ids in the order of `methods`, so an index into that span is also the index for
// method(). One failed lookup abandons the whole class, which means a HostClass never holds a
// partial list.
std::optional<HostClass> HostClass::find(JNIEnv* env, const char* tag, const char* classPath,
                                         std::span<const StaticMethod> methods) {
    LocalRef<jclass> local(env, Jni::findHostClass(env, classPath));
    if (!local) {
        Log::error("%s: the host has no class %s", tag, classPath);
        return std::nullopt;
    }
    std::vector<jmethodID> ids;
    ids.reserve(methods.size());
    for (const StaticMethod& method : methods) {
        const jmethodID id = env->GetStaticMethodID(local.get(), method.name, method.signature);
        if (Jni::clearException(env) || !id) {
            Log::error("%s: the host class %s has no static %s%s", tag, classPath, method.name, method.signature);
            return std::nullopt;
        }
        ids.push_back(id);
    }
    // Method ids stay valid only while the class is loaded; the global reference ensures that and
    // also makes the class usable from other threads.
    const auto global = static_cast<jclass>(env->NewGlobalRef(local.get()));
    if (!global) return std::nullopt;
    return HostClass(global, std::move(ids));
}

// Nulls the source's class so that only one of the two destructors deletes the global reference.
HostClass::HostClass(HostClass&& other) noexcept
    : class_(std::exchange(other.class_, nullptr)), methods_(std::move(other.methods_)) {}

HostClass::~HostClass() {
    // Not from a thread the VM no longer knows (static teardown at exit): the VM drops it then.
    void* env = nullptr;
    if (class_ && javaVm && javaVm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) {
        static_cast<JNIEnv*>(env)->DeleteGlobalRef(class_);
    }
}

}  // namespace fq
