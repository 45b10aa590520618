#include "engine/platform/android/PhoneBackend.h"

#include <EGL/egl.h>

namespace fq {

void PhoneBackend::present(const Node* scene) {
    // The host's tests and tools may drive the library without any context.
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) return;
    renderer_.drawFrame(scene, static_cast<int>(size_.width), static_cast<int>(size_.height));
}

}  // namespace fq
