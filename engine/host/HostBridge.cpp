/*
 * Keeps the one installed host bridge and supplies the two desktop kinds: one logs each call, the
 * other records it and can pass it on.
 */
#include "engine/host/HostBridge.h"

#include "engine/base/Log.h"
#include "engine/base/RecordClock.h"

namespace fq {
namespace {
std::unique_ptr<HostBridge>& current() {
    static std::unique_ptr<HostBridge> bridge = std::make_unique<DesktopHost>();
    return bridge;
}
}  // namespace

HostBridge& HostBridge::shared() {
    return *current();
}

void HostBridge::setShared(std::unique_ptr<HostBridge> bridge) {
    // Never left null, so shared() can dereference it unchecked. The previous bridge is destroyed
    // here, which ends references obtained from it earlier.
    current() = bridge ? std::move(bridge) : std::make_unique<DesktopHost>();
}

void DesktopHost::callStaticVoid(const std::string& classPath, const std::string& method) {
    Log::write(LogPriority::Info, "host", "host call %s.%s()V", classPath.c_str(), method.c_str());
}

void HostRecorder::callStaticVoid(const std::string& classPath, const std::string& method) {
    // Stored before it is passed on, so the list follows the order in which calls arrived.
    calls_.push_back({RecordClock::now(), classPath, method});
    if (next_) next_->callStaticVoid(classPath, method);
}

std::vector<std::string> HostRecorder::methods() const {
    std::vector<std::string> names;
    for (const Call& c : calls_) names.push_back(c.method);
    return names;
}

}  // namespace fq
