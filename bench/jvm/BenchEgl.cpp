// The JVM benchmarks' GL context: what a GLSurfaceView does on its render thread before it calls
// the renderer (an EGL context made current, here on Mesa's surfaceless platform), and the
// glFinish after each frame that makes a frame's time the time of its drawing. Driven by
// "org/felquist/bench/Egl".
#include <GLES2/gl2.h>
#include <jni.h>

#include <iterator>

#include "android/jni/NativeMethod.h"
#include "engine/backend/gles/EglOffscreen.h"

namespace {

// The context is current on the thread that opened it.
fq::EglOffscreen& target() {
    static fq::EglOffscreen offscreen;
    return offscreen;
}

jboolean JNICALL openContext(JNIEnv*, jclass, jint width, jint height) {
    return target().open(width, height) ? JNI_TRUE : JNI_FALSE;
}

void JNICALL finishFrame(JNIEnv*, jclass) {
    glFinish();
}

void JNICALL closeContext(JNIEnv*, jclass) {
    target().close();
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    jclass egl = env->FindClass("org/felquist/bench/Egl");
    if (!egl) return JNI_ERR;
    using felquist::jni::native;
    const JNINativeMethod methods[] = {
        native("open", "(II)Z", &openContext),
        native("finish", "()V", &finishFrame),
        native("close", "()V", &closeContext),
    };
    const jint registered = env->RegisterNatives(egl, methods, static_cast<jint>(std::size(methods)));
    env->DeleteLocalRef(egl);
    return registered == JNI_OK ? JNI_VERSION_1_6 : JNI_ERR;
}
