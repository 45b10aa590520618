// The small JNI toolkit the host bridge and the host-backed store, sound engine and asset
// source share.
//
// - `Jni::envForThisThread()` gives the calling thread's JNIEnv, attaching a native thread to the
//   VM on first use (as a daemon, so it never holds up the VM's exit) and detaching it when the
//   thread ends.
// - Classes are looked up through the host's class loader captured at load time: on Android a
//   plain FindClass from a native thread sees only system classes.
// - The host classes called every frame are looked up once, into a HostClass.
// - After every JNI step that can throw, the pending exception is checked and cleared, so no call
//   ever returns to the VM with one left behind.
// The VM and the loader are set once, by the library's load hook, before any other use.
#pragma once

#include <jni.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace fq {

/// Owns one local reference and deletes it at the end of the scope.
template <class T>
class LocalRef {
public:
    /// Takes over `ref` (null allowed) of `env`.
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    /// The reference, still owned here; true when it is not null.
    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    T ref_;
};

class Jni {
public:
    /// Keeps `vm` and a global reference to the class loader of `anchor` (a class of the host's
    /// own loader). False, with the exception cleared, if the loader cannot be had.
    static bool init(JavaVM* vm, JNIEnv* env, jclass anchor);
    /// The VM given to init; null before.
    static JavaVM* vm();

    /// The calling thread's environment, or null: before init, or (one log line) if the VM refuses
    /// to attach it.
    static JNIEnv* envForThisThread();

    /// Clears a pending exception; true if there was one.
    static bool clearException(JNIEnv* env);
    /// Clears a pending exception and writes one log line naming it and `what` was being done.
    static bool clearAndLogException(JNIEnv* env, const std::string& what);

    /// Loads `classPath` ("a/b/C") through the host's loader: a local reference, or null (the
    /// exception cleared, nothing logged) if the host lacks the class.
    static jclass findHostClass(JNIEnv* env, const std::string& classPath);
};

/// A static method of a host class: its name and JNI signature.
struct StaticMethod {
    const char* name;
    const char* signature;
};

/// A host class held by a global reference, with the ids of the static methods the library
/// calls on it, looked up once: the calls are made every frame.
class HostClass {
public:
    /// Loads `classPath` through the host's loader (`Jni::init` done) and looks `methods` up, in
    /// order. Nothing, with one log line starting "`tag`: ", if the host lacks any of them.
    static std::optional<HostClass> find(JNIEnv* env, const char* tag, const char* classPath,
                                         std::span<const StaticMethod> methods);
    HostClass(HostClass&& other) noexcept;
    HostClass& operator=(HostClass&&) = delete;
    /// Drops the class reference, unless called on a thread the VM does not know (exit).
    ~HostClass();

    /// The class, still held here.
    jclass get() const { return class_; }
    /// The id of `methods[index]` of find().
    jmethodID method(std::size_t index) const { return methods_[index]; }

private:
    HostClass(jclass global, std::vector<jmethodID> methods) : class_(global), methods_(std::move(methods)) {}

    jclass class_;  // global reference; null once moved from
    std::vector<jmethodID> methods_;
};

}  // namespace fq
