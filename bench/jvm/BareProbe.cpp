// The launch benchmark's baseline: a JNI library with the game library's three GL natives and
// nothing in them but what any GL app does, so that its load to first drawn frame is what a
// host's EGL set-up and a JNI library cost at least. The surface is cleared each frame. Driven
// by "org/felquist/bench/BareProbe".
#include <GLES2/gl2.h>
#include <jni.h>

#include <iterator>

#include "android/jni/NativeMethod.h"

namespace {

void JNICALL surfaceCreated(JNIEnv*, jclass) {}

void JNICALL surfaceChanged(JNIEnv*, jclass, jint width, jint height) {
    glViewport(0, 0, width, height);
}

jboolean JNICALL drawFrame(JNIEnv*, jclass, jfloat) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return JNI_TRUE;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    jclass probe = env->FindClass("org/felquist/bench/BareProbe");
    if (!probe) return JNI_ERR;
    using felquist::jni::native;
    const JNINativeMethod methods[] = {
        native("nativeSurfaceCreated", "()V", &surfaceCreated),
        native("nativeSurfaceChanged", "(II)V", &surfaceChanged),
        native("nativeDrawFrame", "(F)Z", &drawFrame),
    };
    const jint registered = env->RegisterNatives(probe, methods, static_cast<jint>(std::size(methods)));
    env->DeleteLocalRef(probe);
    return registered == JNI_OK ? JNI_VERSION_1_6 : JNI_ERR;
}
