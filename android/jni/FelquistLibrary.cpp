// The game as the native library an Android host loads. The load hook is the native entry
// point: it captures the VM and the host's class loader, puts the JNI host bridge and the
// host-backed settings store, sound engine and (if the host serves its own files) asset source
// in place, registers the natives of "org/felquist/FelquistLib" and creates the application
// object. The host then drives the game through those natives, the GL ones one to one with
// GLSurfaceView.Renderer's callbacks; the game runs on the phone platform (no window of its own,
// the phone surface as its target), with its own frame clock fed by the host's frame times, and
// draws into the host's current GL context.
//
// Threads: the GL natives belong to the render thread, the thread of the latest surfaceCreated;
// one from another thread is refused (each native logs its first refusal). Input may come from
// any thread: it is queued and applied on the render thread at the start of its next frame, in
// order, so a sender never waits for a frame. Pause and resume may come from any thread too:
// they wait for a frame in progress to end and run on the calling thread, so the music is paused
// when nativePaused returns and no later frame steps the game until nativeResumed. One mutex
// lets one native at a time run the game; the input natives take only the queue's. The load hook
// (or, without a host source, nativeSetAssetFolder) reads the title's pictures on its own thread
// and starts decoding them on threads of the library's (DecodeAhead.h), joined after the first
// frame.
#include <jni.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "android/jni/DecodeAhead.h"
#include "android/jni/NativeMethod.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/backend/Platform.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/HostInput.h"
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

// The natives only the render thread may call, besides surfaceCreated, which names it.
enum class GlCall { SurfaceChanged, DrawFrame };
constexpr const char* kGlCallNames[] = {"nativeSurfaceChanged", "nativeDrawFrame"};

struct Library {
    fq::Application* app = nullptr;  // lives for the process
    fq::PhoneSurface surface;
    std::unique_ptr<fq::SoundEngine> sound;  // the host's player, until the launch installs it
    fq::Platform platform;

    // Held by every native that runs the game or its surface: launch, frames, context, pause,
    // resume, the asset folder. The fields below up to `input` are used under it. Recursive: a
    // host method the game calls during a frame may call a native back on the same thread.
    std::recursive_mutex game;
    bool launched = false;
    std::thread::id renderThread;  // of the latest surfaceCreated; none before
    std::array<bool, std::size(kGlCallNames)> refusalLogged{};
    bool overflowLogged = false;
    fq::HostInputBatch arrived;  // the input a frame applies

    // Launched, not ended and in the foreground: input arriving now is queued, else dropped.
    std::atomic<bool> takesInput{false};
    fq::HostInputQueue input;

    // Under lib.game. Last: its threads are joined before anything above goes.
    felquist::jni::DecodeAhead decodeAhead;
};

Library& library() {
    static Library lib;
    return lib;
}

// Under lib.game.
bool running() {
    const Library& lib = library();
    return lib.launched && !fq::Director::getInstance()->hasEnded();
}

// Under lib.game, after anything that launches, ends, pauses or resumes the game.
void updateTakesInput(Library& lib) {
    lib.takesInput = running() && !fq::Runtime::inBackground();
}

// Under lib.game: true on the render thread; otherwise the call is refused.
bool onRenderThread(Library& lib, GlCall call) {
    if (lib.renderThread == std::this_thread::get_id()) return true;
    const auto index = static_cast<std::size_t>(call);
    if (!lib.refusalLogged[index]) {
        lib.refusalLogged[index] = true;
        fq::Log::error(
            "jni: %s on a thread other than the render thread (that of the latest "
            "nativeSurfaceCreated): refused (later refusals are not logged)",
            kGlCallNames[index]);
    }
    return false;
}

// Meant for before the launch; held against the game all the same, so no frame reads the
// folder while it changes.
void JNICALL setAssetFolder(JNIEnv* env, jclass, jstring folder) {
    if (!folder) return;
    const char* chars = env->GetStringUTFChars(folder, nullptr);
    if (!chars) {
        fq::Jni::clearException(env);
        return;
    }
    {
        Library& lib = library();
        std::lock_guard lock(lib.game);
        fq::Assets::setRoot(chars);
        // Without a source of the host's, the title's pictures are read from the folder, here.
        if (!lib.launched) lib.decodeAhead.start(felquist::titlePictures(), &fq::Assets::read);
    }
    env->ReleaseStringUTFChars(folder, chars);
}

// A new GL context (GLSurfaceView's onSurfaceCreated): the first, or one made again after the old
// was lost, maybe on a new thread, which from now on is the render thread. Handles of a new
// context may equal the old ones, so only this call tells.
void JNICALL surfaceCreated(JNIEnv*, jclass) {
    Library& lib = library();
    std::lock_guard lock(lib.game);
    lib.renderThread = std::this_thread::get_id();
    lib.surface.contextCreated();
}

// The surface's size (onSurfaceChanged); the first call launches the game, once.
void JNICALL surfaceChanged(JNIEnv*, jclass, jint width, jint height) {
    Library& lib = library();
    std::lock_guard lock(lib.game);
    if (!onRenderThread(lib, GlCall::SurfaceChanged)) return;
    if (width > 0 && height > 0) {
        lib.surface.setSurfaceSize({static_cast<float>(width), static_cast<float>(height)});
    }
    if (!lib.launched && lib.app) {
        lib.launched = true;
        if (!fq::Runtime::launch(*lib.app, lib.platform)) fq::Log::error("the game did not launch");
        updateTakesInput(lib);
    }
    if (width > 0 && height > 0) fq::Runtime::syncFrameSize(lib.platform);
}

// Under lib.game: hands the input queued since the last frame to the game's dispatcher, in
// order, mapped to design points with the view of now. Input that arrived before a pause is
// kept there for the first frame after the resume, as the dispatcher keeps its own queue.
void applyArrivedInput(Library& lib) {
    lib.input.takeAll(lib.arrived);
    if (lib.arrived.dropped > 0 && !lib.overflowLogged) {
        lib.overflowLogged = true;
        fq::Log::error("jni: %zu input events dropped: more than %zu arrived between two frames", lib.arrived.dropped,
                       fq::HostInputQueue::kMaxEvents);
    }
    if (!running()) return;
    fq::Director* director = fq::Director::getInstance();
    fq::EventDispatcher* events = director->getEventDispatcher();
    std::vector<std::pair<int, fq::Vec2>> points;
    for (const fq::HostEvent& event : lib.arrived.events) {
        if (event.kind == fq::HostEvent::Kind::KeyReleased) {
            // Listeners of either edge hear it once.
            events->queueKey(event.keyCode, true);
            events->queueKey(event.keyCode, false);
            continue;
        }
        points.clear();
        for (const fq::HostTouch& touch : lib.arrived.touchesOf(event)) {
            points.emplace_back(touch.id, director->toDesign(touch.pixel));
        }
        events->queueTouches(event.phase, points);
    }
}

// One frame (onDrawFrame): applies the input that arrived, steps the game, then draws it into
// the current context, if any. A refused call says only whether the game still runs.
jboolean JNICALL drawFrame(JNIEnv*, jclass, jfloat seconds) {
    Library& lib = library();
    std::lock_guard lock(lib.game);
    if (!onRenderThread(lib, GlCall::DrawFrame)) return running() || !lib.launched ? JNI_TRUE : JNI_FALSE;
    applyArrivedInput(lib);
    if (!running()) return lib.launched ? JNI_FALSE : JNI_TRUE;
    if (!fq::Runtime::step(seconds)) {
        updateTakesInput(lib);
        return JNI_FALSE;
    }
    // Drawn in the background too: the host shows whatever the frame holds.
    lib.surface.drawFrame(fq::Director::getInstance()->getRunningScene());
    lib.decodeAhead.finish();
    return JNI_TRUE;
}

// One touch event from three parallel arrays of surface pixels; arrays of unequal length give
// the touches they all have. Any thread; queued for the next frame.
void queueTouches(JNIEnv* env, fq::TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
    Library& lib = library();
    if (!lib.takesInput || !ids || !xs || !ys) return;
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

    std::array<fq::HostTouch, kMaxTouches> touches;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < idValues.size(); ++i) {
        const fq::Vec2 pixel{xValues[i], yValues[i]};
        if (!std::isfinite(pixel.x) || !std::isfinite(pixel.y)) continue;
        touches[kept++] = {idValues[i], pixel};
    }
    lib.input.pushTouches(phase, std::span<const fq::HostTouch>(touches.data(), kept));
}

template <fq::TouchPhase phase>
void JNICALL touches(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    queueTouches(env, phase, ids, xs, ys);
}

// The game listens to the back key only. Any thread; queued for the next frame.
void JNICALL keyReleased(JNIEnv*, jclass, jint keyCode) {
    Library& lib = library();
    if (!lib.takesInput || keyCode != kAndroidKeyBack) return;
    lib.input.pushKeyReleased(fq::KeyCode::Back);
}

// Any thread. Input is dropped from the call on; the game goes to the background (the music and
// effects paused by this thread) once a frame in progress has ended.
void JNICALL paused(JNIEnv*, jclass) {
    Library& lib = library();
    lib.takesInput = false;
    std::lock_guard lock(lib.game);
    if (running()) fq::Runtime::enterBackground(*lib.app);
    updateTakesInput(lib);  // a resume on another thread may have set it meanwhile
}

// Any thread, as paused.
void JNICALL resumed(JNIEnv*, jclass) {
    Library& lib = library();
    std::lock_guard lock(lib.game);
    if (running()) fq::Runtime::enterForeground(*lib.app);
    updateTakesInput(lib);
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
    std::lock_guard lock(library().game);
    if (assets->hostInstalled(env)) {
        // The title's pictures, read from the host's source on this thread and decoded while
        // the host makes its GL context.
        library().decodeAhead.start(felquist::titlePictures(), [&](const std::string& name, std::size_t cap) {
            return assets->readQuietly(name, cap);
        });
        fq::Assets::setSource(std::move(assets));
    }
    fq::SettingsStore::shared().setBackend(std::move(store));
    // The launch installs the platform's engine as the shared one.
    library().sound = std::move(sound);
    library().platform.target = &library().surface;
    library().platform.makeSound = [] { return std::move(library().sound); };
    fq::HostBridge::setShared(std::make_unique<fq::JniHostBridge>());

    // Logged so that a run can be replayed with the same random choices.
    const std::uint32_t seed = fq::Random::seedFromClock();
    fq::Log::info("random seed %u", static_cast<unsigned>(seed));

    library().app = felquist::nativeEntryPoint();
    return JNI_VERSION_1_6;
}
