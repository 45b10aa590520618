// The game as the native library an Android host loads. The load hook is the native entry
// point: it captures the VM and the host's class loader, puts the JNI host bridge and the
// host-backed settings store, sound engine and (if the host serves its own files) asset source
// in place, registers the natives of "org/felquist/FelquistLib" and creates the application
// object. The host then drives the game from its rendering thread through those natives, one to
// one with GLSurfaceView.Renderer's callbacks; the game runs on the phone platform (no window of
// its own, the phone surface as its target), with its own frame clock fed by the host's frame
// times, and draws into the host's current GL context.
#include <jni.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "android/jni/NativeMethod.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/backend/Platform.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/android/Jni.h"
#include "engine/platform/android/JniAssetSource.h"
#include "engine/platform/android/JniHostBridge.h"
#include "engine/platform/android/JniSettingsBackend.h"
#include "engine/platform/android/JniSoundEngine.h"
#include "engine/platform/android/PhoneSurface.h"
#include "engine/scene/Layer.h"
#include "engine/store/SettingsStore.h"
#include "game/Main.h"

namespace {

constexpr const char* kNativesClass = "org/felquist/FelquistLib";
constexpr std::size_t kMaxTouches = 10;
constexpr jint kAndroidKeyBack = 4;

struct Library {
    fq::Application* app = nullptr;  // lives for the process
    fq::PhoneSurface surface;
    std::unique_ptr<fq::SoundEngine> sound;  // the host's player, until the launch installs it
    fq::Platform platform;
    bool launched = false;
};

Library& library() {
    static Library lib;
    return lib;
}

bool running() {
    const Library& lib = library();
    return lib.launched && !fq::Director::getInstance()->hasEnded();
}

void JNICALL setAssetFolder(JNIEnv* env, jclass, jstring folder) {
    if (!folder) return;
    const char* chars = env->GetStringUTFChars(folder, nullptr);
    if (!chars) {
        fq::Jni::clearException(env);
        return;
    }
    fq::Assets::setRoot(chars);
    env->ReleaseStringUTFChars(folder, chars);
}

// A new GL context (GLSurfaceView's onSurfaceCreated): the first, or one made again after the old
// was lost. Handles of a new context may equal the old ones, so only this call tells.
void JNICALL surfaceCreated(JNIEnv*, jclass) {
    library().surface.contextCreated();
}

// The surface's size (onSurfaceChanged); the first call launches the game, once.
void JNICALL surfaceChanged(JNIEnv*, jclass, jint width, jint height) {
    Library& lib = library();
    if (width > 0 && height > 0) {
        lib.surface.setSurfaceSize({static_cast<float>(width), static_cast<float>(height)});
    }
    if (!lib.launched && lib.app) {
        lib.launched = true;
        if (!fq::Runtime::launch(*lib.app, lib.platform)) fq::Log::error("the game did not launch");
    }
    if (width > 0 && height > 0) fq::Runtime::syncFrameSize(lib.platform);
}

// One frame (onDrawFrame): steps the game, then draws it into the current context, if any.
jboolean JNICALL drawFrame(JNIEnv*, jclass, jfloat seconds) {
    if (!running()) return library().launched ? JNI_FALSE : JNI_TRUE;
    if (!fq::Runtime::step(seconds)) return JNI_FALSE;
    // Drawn in the background too: the host shows whatever the frame holds.
    library().surface.drawFrame(fq::Director::getInstance()->getRunningScene());
    return JNI_TRUE;
}

// One touch event from three parallel arrays of surface pixels; arrays of unequal length give
// the touches they all have.
void queueTouches(JNIEnv* env, fq::TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
    if (!running() || fq::Runtime::inBackground() || !ids || !xs || !ys) return;
    const jsize count = std::min(
        {env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys), static_cast<jsize>(kMaxTouches)});
    if (count <= 0) return;
    std::vector<jint> idValues(static_cast<std::size_t>(count));
    std::vector<jfloat> xValues(idValues.size());
    std::vector<jfloat> yValues(idValues.size());
    env->GetIntArrayRegion(ids, 0, count, idValues.data());
    if (fq::Jni::clearException(env)) return;
    env->GetFloatArrayRegion(xs, 0, count, xValues.data());
    if (fq::Jni::clearException(env)) return;
    env->GetFloatArrayRegion(ys, 0, count, yValues.data());
    if (fq::Jni::clearException(env)) return;

    fq::Director* director = fq::Director::getInstance();
    std::vector<std::pair<int, fq::Vec2>> points;
    for (std::size_t i = 0; i < idValues.size(); ++i) {
        const fq::Vec2 pixel{xValues[i], yValues[i]};
        if (!std::isfinite(pixel.x) || !std::isfinite(pixel.y)) continue;
        points.emplace_back(idValues[i], director->toDesign(pixel));
    }
    if (!points.empty()) director->getEventDispatcher()->queueTouches(phase, points);
}

template <fq::TouchPhase phase>
void JNICALL touches(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    queueTouches(env, phase, ids, xs, ys);
}

// The game listens to the back key only; listeners of either edge hear it once.
void JNICALL keyReleased(JNIEnv*, jclass, jint keyCode) {
    if (!running() || fq::Runtime::inBackground() || keyCode != kAndroidKeyBack) return;
    fq::EventDispatcher* events = fq::Director::getInstance()->getEventDispatcher();
    events->queueKey(fq::KeyCode::Back, true);
    events->queueKey(fq::KeyCode::Back, false);
}

void JNICALL paused(JNIEnv*, jclass) {
    if (running()) fq::Runtime::enterBackground(*library().app);
}

void JNICALL resumed(JNIEnv*, jclass) {
    if (running()) fq::Runtime::enterForeground(*library().app);
}

const char* const kTouchSignature = "([I[F[F)V";

bool registerNatives(JNIEnv* env, jclass natives) {
    using felquist::jni::native;
    const JNINativeMethod methods[] = {
        native("nativeSetAssetFolder", "(Ljava/lang/String;)V", &setAssetFolder),
        native("nativeSurfaceCreated", "()V", &surfaceCreated),
        native("nativeSurfaceChanged", "(II)V", &surfaceChanged),
        native("nativeDrawFrame", "(F)Z", &drawFrame),
        native("nativeTouchesBegan", kTouchSignature, &touches<fq::TouchPhase::Began>),
        native("nativeTouchesMoved", kTouchSignature, &touches<fq::TouchPhase::Moved>),
        native("nativeTouchesEnded", kTouchSignature, &touches<fq::TouchPhase::Ended>),
        native("nativeTouchesCancelled", kTouchSignature, &touches<fq::TouchPhase::Cancelled>),
        native("nativeKeyReleased", "(I)V", &keyReleased),
        native("nativePaused", "()V", &paused),
        native("nativeResumed", "()V", &resumed),
    };
    const jint result = env->RegisterNatives(natives, methods, static_cast<jint>(std::size(methods)));
    return !fq::Jni::clearException(env) && result == JNI_OK;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env) return JNI_ERR;

    // Run from System.load, so this FindClass sees the host's loader, whatever thread it is.
    fq::LocalRef<jclass> natives(env, env->FindClass(kNativesClass));
    if (fq::Jni::clearException(env) || !natives) {
        fq::Log::error("jni: the host has no class %s", kNativesClass);
        return JNI_ERR;
    }
    if (!registerNatives(env, natives.get()) || !fq::Jni::init(vm, env, natives.get())) {
        fq::Log::error("jni: cannot bind the natives of %s", kNativesClass);
        return JNI_ERR;
    }
    std::unique_ptr<fq::JniSettingsBackend> store = fq::JniSettingsBackend::create(env);
    std::unique_ptr<fq::JniSoundEngine> sound = fq::JniSoundEngine::create(env);
    std::unique_ptr<fq::JniAssetSource> assets = fq::JniAssetSource::create(env);
    if (!store || !sound || !assets) return JNI_ERR;
    fq::SettingsStore::shared().setBackend(std::move(store));
    // The launch installs the platform's engine as the shared one.
    library().sound = std::move(sound);
    library().platform.target = &library().surface;
    library().platform.makeSound = [] { return std::move(library().sound); };
    if (assets->hostInstalled(env)) fq::Assets::setSource(std::move(assets));
    fq::HostBridge::setShared(std::make_unique<fq::JniHostBridge>());

    // Logged so that a run can be replayed with the same random choices.
    const std::uint32_t seed = fq::Random::seedFromClock();
    fq::Log::info("random seed %u", static_cast<unsigned>(seed));

    library().app = felquist::nativeEntryPoint();
    return JNI_VERSION_1_6;
}
