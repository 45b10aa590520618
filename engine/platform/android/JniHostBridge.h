// The host bridge on Android: calls the host's static "()V" methods through JNI from whatever
// thread the game runs on. A class or method the host lacks is skipped without a word; an
// exception thrown by the host method is cleared and logged in one line, and the game goes on.
// Each call creates only local references and deletes them before it returns, so a native thread
// that never returns to Java can make any number of calls.
#pragma once

#include "engine/host/HostBridge.h"

namespace fq {

class JniHostBridge : public HostBridge {
public:
    /// Finds the class through the host's loader, then the method, and calls it (see the file
    /// note). Needs `Jni::init` done.
    void callStaticVoid(const std::string& classPath, const std::string& method) override;
};

}  // namespace fq
