// The settings store on Android: every get, set and flush is a call of a static method of the
// host-side class "org/felquist/HostSettings" (its Java source ships in android/java), which
// keeps the values in the host's own key-value store, where the host reads and writes the same
// keys. The missing-key and other-type defaults are applied on the Java side; a call that
// throws is cleared and reads the default, logged in one line the first time a key throws
// (the game reads some keys every frame).
#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/platform/android/Jni.h"
#include "engine/store/SettingsBackend.h"

namespace fq {

class JniSettingsBackend : public SettingsBackend {
public:
    static constexpr const char* kHostClass = "org/felquist/HostSettings";

    /// Looks the class and its methods up through the host's loader (`Jni::init` done). Null,
    /// with one log line, if the host lacks any of them.
    static std::unique_ptr<JniSettingsBackend> create(JNIEnv* env);
    /// SettingsBackend, each a call of the host class's static method of the same name; a thread
    /// with no environment reads the default, sets nothing, and flushes false.
    bool has(std::string_view key) override;
    bool getBool(std::string_view key) override;
    int getInt(std::string_view key) override;
    float getFloat(std::string_view key) override;
    void setBool(std::string_view key, bool value) override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    bool flush() override;

private:
    enum Method { kHas, kGetBool, kGetInt, kGetFloat, kSetBool, kSetInt, kSetFloat, kFlush, kMethodCount };
    explicit JniSettingsBackend(HostClass host) : host_(std::move(host)) {}

    // Runs `call(env, keyString)` with the key as a Java string; `fallback` when the thread has
    // no environment, the key cannot be made, or the call throws.
    template <class R, class Call>
    R withKey(std::string_view key, const char* what, R fallback, Call call);

    HostClass host_;
    std::unordered_set<std::string> keysThatThrew_;  // logged once each
    bool flushFailing_ = false;                      // said once until a flush succeeds again
};

}  // namespace fq
