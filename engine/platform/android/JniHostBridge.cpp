/*
 * Runs a named static host method without arguments, looking up class and method afresh on each
 * call and giving up at the first step that fails.
 */
#include "engine/platform/android/JniHostBridge.h"

#include "engine/platform/android/Jni.h"

namespace fq {

void JniHostBridge::callStaticVoid(const std::string& classPath, const std::string& method) {
    JNIEnv* env = Jni::envForThisThread();
    if (!env) return;
    LocalRef<jclass> hostClass(env, Jni::findHostClass(env, classPath));
    if (!hostClass) return;
    const jmethodID id = env->GetStaticMethodID(hostClass.get(), method.c_str(), "()V");
    if (Jni::clearException(env) || !id) return;
    env->CallStaticVoidMethod(hostClass.get(), id);
    // Checked here first so the message is built only after a throw.
    if (env->ExceptionCheck()) Jni::clearAndLogException(env, "host call " + classPath + "." + method + "()V");
}

}  // namespace fq
