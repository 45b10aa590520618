// The bridge to the host app: calls of static methods that take nothing and
// return nothing (signature "()V"). Calls are synchronous and never report back;
// a class or method the host lacks is skipped.
//
// `HostBridge::shared()` is what the game calls through: `JniHostBridge`
// (JniHostBridge.h) in the Android library, `DesktopHost` below (which logs each
// call) in desktop play, and `HostRecorder` in tests and scripted runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fq {

class HostBridge {
public:
    virtual ~HostBridge() = default;
    /// Calls the host's static method `method` "()V" of the class `classPath` ("a/b/C").
    virtual void callStaticVoid(const std::string& classPath, const std::string& method) = 0;

    /// The bridge the game calls through; the desktop stand-in until another is installed.
    static HostBridge& shared();
    /// Installs `bridge` (null restores the desktop stand-in).
    static void setShared(std::unique_ptr<HostBridge> bridge);
};

/// Logs one line per call; what desktop runs use in place of the host app.
class DesktopHost : public HostBridge {
public:
    /// Logs "host call <classPath>.<method>()V" (tag "host").
    void callStaticVoid(const std::string& classPath, const std::string& method) override;
};

/// Keeps every call with its frame time, then passes it on to `next` if given.
class HostRecorder : public HostBridge {
public:
    struct Call {
        double time;
        std::string classPath;
        std::string method;
    };
    /// Passes calls on to `next`; none by default.
    explicit HostRecorder(std::unique_ptr<HostBridge> next = nullptr) : next_(std::move(next)) {}
    /// Records the call with its RecordClock time, then passes it on.
    void callStaticVoid(const std::string& classPath, const std::string& method) override;
    /// Every call since the last clear, in order.
    const std::vector<Call>& calls() const { return calls_; }
    /// Method names only, in order (a convenience for tests).
    std::vector<std::string> methods() const;
    /// Forgets the recorded calls.
    void clear() { calls_.clear(); }

private:
    std::unique_ptr<HostBridge> next_;
    std::vector<Call> calls_;
};

}  // namespace fq
