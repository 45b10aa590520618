#include "engine/platform/android/PhoneSurface.h"

#include <EGL/egl.h>

namespace fq {

void PhoneSurface::drawFrame(const Node* scene) {
    // The host's tests and tools may drive the library without any context.
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) return;
    renderer_.drawFrame(scene);
}

}  // namespace fq
