// The asset source on Android: each read is a call of the static "read" of the host-side class
// "org/felquist/HostAssets" (its Java source ships in android/java), which asks the source the
// host installed, on Android one over the app package's AssetManager. The host hands over the
// whole file; one larger than the cap is refused here as a file too big would be. A read that
// throws is cleared and logged, and reads as a failure.
#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/base/Assets.h"
#include "engine/platform/android/Jni.h"

namespace fq {

class JniAssetSource : public AssetSource {
public:
    static constexpr const char* kHostClass = "org/felquist/HostAssets";

    /// Looks the class and its methods up through the host's loader (`Jni::init` done). Null,
    /// with one log line, if the host lacks any of them.
    static std::unique_ptr<JniAssetSource> create(JNIEnv* env);
    /// Whether the host installed a source of its own; without one the folder serves.
    bool hostInstalled(JNIEnv* env) const;

    /// Asks the host for `name`: Missing when it hands back nothing, TooBig over `cap`, Failed on a throw.
    ReadResult read(const std::string& name, std::size_t cap) override;
    /// As read, but a throw is cleared without a log line (a read ahead of the game's own, which
    /// reports what it does not get).
    ReadResult readQuietly(const std::string& name, std::size_t cap);

private:
    ReadResult read(const std::string& name, std::size_t cap, bool report);

    enum Method { kInstalled, kRead, kMethodCount };
    explicit JniAssetSource(HostClass host) : host_(std::move(host)) {}

    HostClass host_;
};

}  // namespace fq
