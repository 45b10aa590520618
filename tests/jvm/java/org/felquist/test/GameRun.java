package org.felquist.test;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.zip.ZipFile;
import org.felquist.FelquistLib;
import org.felquist.HostAssets;
import org.felquist.HostAudio;
import org.felquist.HostSettings;

/**
 * The JVM test's driver, loaded by the launcher's own class loader. It loads the game library,
 * drives it from a render thread of its own (as a host's GL thread would) through the title, the
 * map and the wake-up level to the loading screen's routing, and checks the host calls and the
 * stored keys as the host sees them. With a probe library it then checks the bridge and the
 * store at volume and from a native thread.
 *
 * <p>The throwing host also installs a player whose playEffect throws and an asset source that
 * has no "plen.png" and serves "main_bag.png" larger than the picture limit. With a script, the
 * host serves the assets from a zip file (as an app package holds them), records the player, and
 * replays the script instead; the player's and the host's calls are written to a file, for the
 * runner to compare with the headless runner's dump of the same script.
 *
 * <p>The library reads the title's pictures from the host's source as it is loaded, on the loading
 * thread; with a script (a zip of the assets) and no second thread, the render thread must read no
 * picture until its first frame has been drawn: the title's pictures all came from that read.
 *
 * <p>With a script and --hammer, a second thread ({@link Hammer}) sends input, pauses and resumes
 * and surface calls all through the replay, and the replay draws the frames the pauses cost
 * again; the calls must still equal the runner's, the store must be used on the render thread
 * only, and never while the second thread holds the game paused. After the replay a new render
 * thread takes the game over with a new context, as a GL view does after a pause, and the old
 * one's frames must be refused.
 *
 * <p>Arguments: --library PATH --assets DIR --host full|nocache|throws|missing [--probe PATH]
 * [--script FILE --zip FILE --calls FILE [--hammer]]. Prints every failure, then "felquist-jvm: host threw N"
 * for the runner to match against the library's log, and "felquist-jvm: expect once: TEXT" for
 * each log line that must appear exactly once.
 */
public final class GameRun {
    private static final int SURFACE_WIDTH = 1280;
    private static final int SURFACE_HEIGHT = 720;
    private static final float FRAME_SECONDS = 1.0f / 60.0f;
    private static final String APP = "com/zentravo/Quillomer/AppActivity";

    // Taps in design points (origin bottom-left, y up) with the seconds to wait after each:
    // the wake-up level's six steps, then its next button.
    private static final float[][] WAKE_UP_TAPS = {
        {262, 342, 1.2f}, {628, 373, 1.0f}, {809, 447, 1.6f}, {262, 342, 1.0f}, {628, 373, 2.0f}, {575, 248, 1.0f},
    };

    // Pictures of the title the throwing host's source lacks, and serves too large.
    private static final String ABSENT_PICTURE = "plen.png";
    private static final String HUGE_PICTURE = "main_bag.png";
    private static final int PICTURE_LIMIT = 64 << 20;

    private final String host;
    private final List<String> failures = new ArrayList<>();
    private final List<String> expectedCalls = new ArrayList<>();
    private final List<Thread> sourceThreads = new ArrayList<>();
    private final List<Thread> renderThreads = new java.util.concurrent.CopyOnWriteArrayList<>();
    private static final List<String> LIFECYCLE_CALLS =
        List.of("pauseMusic", "pauseAllEffects", "resumeMusic", "resumeAllEffects");
    private final AtomicInteger sourceReads = new AtomicInteger();
    private final Map<String, Integer> pictureReads = new ConcurrentHashMap<>();
    // The thread that loads the library, while it does, and what it read then; what other threads
    // read before the first frame was drawn.
    private volatile Thread loadingThread;
    private final List<String> readAtLoad = new java.util.concurrent.CopyOnWriteArrayList<>();
    private final List<String> readBeforeFirstFrame = new java.util.concurrent.CopyOnWriteArrayList<>();
    private volatile boolean firstFrameDrawn;
    private RecordingPlayer player;
    private Thread renderThread;
    private boolean drawing;
    private Hammer hammer;
    // The render thread of the latest nativeSurfaceCreated, the one the store may be used on.
    private volatile Thread currentRender;
    // Store uses on the render thread, and the second thread's resume count at the latest.
    private final AtomicInteger renderReads = new AtomicInteger();
    private volatile int resumesAtRead;
    private int framesRepeated;
    private final java.util.Set<String> reported = ConcurrentHashMap.newKeySet();

    private GameRun(String host) {
        this.host = host;
    }

    public static int run(String[] args) throws Exception {
        String library = null, assets = null, host = null, probe = null, script = null, zipPath = null, calls = null;
        boolean hammer = false;
        for (int i = 0; i < args.length; i += 2) {
            if (args[i].equals("--hammer")) {
                hammer = true;
                --i;
                continue;
            }
            if (i + 1 >= args.length) throw new IllegalArgumentException("no value for " + args[i]);
            switch (args[i]) {
                case "--library": library = args[i + 1]; break;
                case "--assets": assets = args[i + 1]; break;
                case "--host": host = args[i + 1]; break;
                case "--probe": probe = args[i + 1]; break;
                case "--script": script = args[i + 1]; break;
                case "--zip": zipPath = args[i + 1]; break;
                case "--calls": calls = args[i + 1]; break;
                default: throw new IllegalArgumentException("unknown argument " + args[i]);
            }
        }
        final GameRun test = new GameRun(host);
        ZipFile zip = null;
        if (script != null) {
            zip = new ZipFile(zipPath);
            test.player = new RecordingPlayer(null);
            HostAudio.install(test.player);
            HostAssets.install(test.zipSource(zip));
            if (hammer) {
                test.hammer = new Hammer(test.player);
                HostSettings.install(test.renderThreadStore());
                System.out.println("felquist-jvm: expect once: nativeSurfaceChanged on a thread other than the render thread");
                System.out.println("felquist-jvm: expect once: nativeDrawFrame on a thread other than the render thread");
            }
        } else if (host.equals("throws")) {
            test.player = new RecordingPlayer("playEffect");
            HostAudio.install(test.player);
            HostAssets.install(test.faultySource(Paths.get(assets)));
            System.out.println("felquist-jvm: expect once: cannot load picture \"" + ABSENT_PICTURE + "\"");
            System.out.println("felquist-jvm: expect once: cannot load picture \"" + HUGE_PICTURE + "\": "
                               + HUGE_PICTURE + " is larger than " + PICTURE_LIMIT + " bytes");
        }
        test.loadingThread = Thread.currentThread();
        System.load(library);
        test.loadingThread = null;
        // With a source of its own the host gives no folder: every file must come from the zip.
        if (script == null) FelquistLib.nativeSetAssetFolder(assets);
        // With the probe, the render thread has a GL context current and the library draws.
        if (probe != null) System.load(probe);
        test.drawing = probe != null;

        final String assetFolder = assets;
        final Path scriptPath = script == null ? null : Paths.get(script);
        test.renderThread = new Thread(() -> {
            if (scriptPath == null) {
                test.drive();
            } else {
                test.replay(scriptPath);
            }
        }, "felquist-render");
        test.renderThread.setUncaughtExceptionHandler((t, e) -> test.fail("render thread died: " + e));
        test.currentRender = test.renderThread;
        test.renderThread.start();
        test.renderThread.join();
        test.checkHostThreads();
        if (script != null) {
            test.writeCalls(Paths.get(calls));
            zip.close();
        }
        if (probe != null && script == null) test.probe();

        for (String f : test.failures) System.out.println("FAILED: " + f);
        System.out.println("felquist-jvm: host threw " + HostCalls.thrown());
        System.out.println(test.failures.isEmpty() ? "felquist-jvm: passed (" + host + ", " + assetFolder + ")"
                                                   : "felquist-jvm: " + test.failures.size() + " failure(s)");
        return test.failures.isEmpty() ? 0 : 1;
    }

    // --- the game, on the render thread

    private void drive() {
        openSurface(SURFACE_WIDTH, SURFACE_HEIGHT);
        FelquistLib.nativeSurfaceChanged(SURFACE_WIDTH, SURFACE_HEIGHT);  // a later size launches nothing
        frames(1);
        expectStored("after the launch", "Total_Level", 1);
        expectStored("after the launch", "BOOL_coins", true);
        expectStored("on the title", "rectads", false);

        // A stray finger on the title that is cancelled does nothing.
        touch(TouchPhase.BEGAN, 100, 700);
        touch(TouchPhase.MOVED, 120, 690);
        touch(TouchPhase.CANCELLED, 120, 690);
        // Missing and uneven arrays are taken as far as they go.
        FelquistLib.nativeTouchesBegan(null, null, null);
        FelquistLib.nativeTouchesEnded(new int[] {0, 1}, new float[] {10.0f}, new float[0]);
        frames(1);
        expectCalls("after a cancelled touch on the title");

        wait(3.0f);
        tap(678, 202);
        wait(0.4f);
        expectCalls("on the map", "app.cacheInterstitial");

        // Other keys mean nothing (82 is the menu key); the back key returns to the title, and
        // play opens the map again.
        FelquistLib.nativeKeyReleased(82);
        FelquistLib.nativeKeyReleased(FelquistLib.KEYCODE_BACK);
        frames(1);
        wait(3.0f);
        tap(678, 202);
        wait(0.4f);
        expectCalls("on the map again", "app.cacheInterstitial");

        tap(215, 487);
        wait(0.4f);
        expectCalls("in level 1", "app.cache_Interstitial");
        wait(2.2f);
        for (float[] step : WAKE_UP_TAPS) {
            tap(step[0], step[1]);
            wait(step[2]);
        }
        expectStored("after level 1", "Total_Level", 2);

        tap(950, 60);
        wait(0.4f);
        expectCalls("on the loading screen", "app.cacheInterstitial");
        expectStored("on the loading screen", "rectads", true);

        // In the background nothing advances: the loading screen does not route.
        final int heard = player == null ? 0 : player.methods().size();
        FelquistLib.nativePaused();
        wait(7.0f);
        expectCalls("in the background");
        FelquistLib.nativeResumed();
        if (player != null) {
            final List<String> lifecycle = player.methods().subList(heard, heard + 4);
            if (!lifecycle.equals(List.of("pauseMusic", "pauseAllEffects", "resumeMusic", "resumeAllEffects"))) {
                fail("the background and foreground reached the player as " + lifecycle);
            }
        }
        wait(6.2f);
        expectCalls("routed to activity 2", "app.showInterstitial");
        expectStored("after the routing", "rectads", false);
        expectStored("after the routing", "Total_Level", 2);
        if (drawing) checkDrawing();

        if (player != null) {
            for (String effect : player.effects()) {
                if (effect.startsWith("play ")) fail("a throwing playEffect was recorded: " + effect);
            }
            if (player.calls() == 0) fail("the player was never called");
            if (sourceReads.get() == 0) fail("the asset source was never asked");
        }
    }

    // --- the whole morning from a zip, on the render thread

    private void replay(Path script) {
        openSurface(ScriptReplay.WIDTH, ScriptReplay.HEIGHT);
        if (hammer != null) hammer.start();
        final ScriptReplay.Driver frames = hammer == null ? ScriptReplay.PLAIN : steppedFrames();
        final ScriptReplay replay = new ScriptReplay(script, new ScriptReplay.Driver() {
            @Override public boolean frame() {
                final boolean on = frames.frame();
                firstFrameDrawn = true;
                return on;
            }
            @Override public void sending(boolean started) {
                frames.sending(started);
            }
        });
        try {
            replay.play();
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
        if (replay.framesEnded() > 0) fail("the game ended by itself: " + replay.framesEnded() + " frames said so");
        if (sourceReads.get() == 0) fail("the zip was never read");
        if (drawing) {
            final byte[] frame = JniProbe.eglRead();
            if (frame == null || litShare(frame) < 0.5) fail("the closing scene was not drawn");
            // With the second thread the course differs: the title may be built again.
            if (hammer == null && pictureReads.getOrDefault("main_bg_ipad.png", 0) != 1) {
                fail("the title's picture was read " + pictureReads.get("main_bg_ipad.png")
                     + " times from the zip, expected 1 (its size and pixels from one read)");
            }
            if (hammer == null && !readAtLoad.contains("main_bg_ipad.png")) {
                fail("the library read " + readAtLoad + " as it loaded, not the title's pictures");
            }
            if (hammer == null && readBeforeFirstFrame.stream().anyMatch(name -> name.endsWith(".png"))) {
                fail("the launch read " + readBeforeFirstFrame + " before its first frame was drawn: the title's"
                     + " pictures are read as the library loads");
            }
        }
        if (hammer != null) {
            handOver();
            try {
                for (String f : hammer.finish()) fail(f);
                System.out.println("felquist-jvm: " + framesRepeated + " frames drawn again (in the background, or the"
                                   + " first after a resume)");
            } catch (InterruptedException e) {
                throw new IllegalStateException(e);
            }
        }
    }

    /**
     * A new render thread with a new context takes the game over; the old thread's frames are
     * refused (the store sees no frame on it) and the new one draws the closing scene.
     */
    private void handOver() {
        if (drawing) JniProbe.eglClose();
        final java.util.concurrent.CountDownLatch takenOver = new java.util.concurrent.CountDownLatch(1);
        final Thread next = new Thread(() -> {
            currentRender = Thread.currentThread();
            openSurface(ScriptReplay.WIDTH, ScriptReplay.HEIGHT);
            takenOver.countDown();
            if (drawing && litShare(still()) < 0.5) fail("the new render thread did not draw the closing scene");
        }, "felquist-render-2");
        next.setUncaughtExceptionHandler((t, e) -> fail("the new render thread died: " + e));
        renderThreads.add(next);
        next.start();
        try {
            takenOver.await();
            for (int i = 0; i < 30; ++i) {
                if (!FelquistLib.nativeDrawFrame(FRAME_SECONDS)) fail("a refused frame ended the game");
            }
            next.join();
        } catch (InterruptedException e) {
            throw new IllegalStateException(e);
        }
    }

    /**
     * With the second thread: frames as the runner steps them. A frame is drawn again until one
     * steps the game by a whole frame, as the store tells: a frame in the background reads
     * nothing, and the first after a resume, which steps no time, sees a new resume count. The
     * script sends no input into that first frame either (the engine starts timers a frame after
     * they are set, so it would start them a frame early): it is drawn before the script sends.
     */
    private ScriptReplay.Driver steppedFrames() {
        return new ScriptReplay.Driver() {
            private int resumesAtLastStep;
            private boolean ended;

            // True if the frame stepped the game by a whole frame.
            private boolean drawOne() {
                final int reads = renderReads.get();
                if (!FelquistLib.nativeDrawFrame(FRAME_SECONDS)) ended = true;
                if (renderReads.get() == reads) return ended;
                final int resumes = resumesAtRead;
                if (resumes == resumesAtLastStep) return true;
                resumesAtLastStep = resumes;
                return false;
            }

            @Override public boolean frame() {
                for (int tries = 0; tries < 100_000; ++tries) {
                    if (drawOne()) return !ended;
                    ++framesRepeated;
                }
                fail("no frame stepped the game in 100000");
                return false;
            }

            @Override public void sending(boolean started) {
                if (!started) {
                    hammer.gestures().unlock();
                    return;
                }
                hammer.gestures().lock();
                for (int tries = 0; hammer.resumesStarted() != resumesAtLastStep && tries < 100_000; ++tries) {
                    if (drawOne()) fail("a whole frame stepped before the first after a resume");
                    ++framesRepeated;
                }
            }
        };
    }

    /** The host's store, reporting any use off the render thread or while the game is paused. */
    private HostSettings.Storage renderThreadStore() {
        return new HostSettings.MemoryStorage() {
            private void check(String what) {
                final Thread t = Thread.currentThread();
                if (t != currentRender && reported.add("thread " + what)) {
                    fail("the store was asked to " + what + " on " + t.getName() + ", not the render thread");
                }
                if (t == currentRender && hammer.inPause() && reported.add("paused " + what)) {
                    fail("the store was asked to " + what + " while paused: a frame ran after nativePaused returned");
                }
                if (t == currentRender) {
                    resumesAtRead = hammer.resumesStarted();
                    renderReads.incrementAndGet();
                }
            }
            @Override public Object get(String key) {
                check("read " + key);
                return super.get(key);
            }
            @Override public void put(String key, Object value) {
                check("write " + key);
                super.put(key, value);
            }
            @Override public boolean flush() {
                check("flush");
                return super.flush();
            }
        };
    }

    // --- drawing into the render thread's GL context

    /** What a GLSurfaceView renderer does when its surface is made: a new context, then a size. */
    private void openSurface(int width, int height) {
        if (drawing && !JniProbe.eglOpen(width, height)) fail("no EGL context of " + width + " x " + height);
        FelquistLib.nativeSurfaceCreated();
        FelquistLib.nativeSurfaceChanged(width, height);
    }

    /** One frame of no time, drawn, and read back. */
    private byte[] still() {
        if (!FelquistLib.nativeDrawFrame(0.0f)) fail("the game ended by itself");
        final byte[] pixels = JniProbe.eglRead();
        if (pixels == null) throw new IllegalStateException("cannot read the frame back");
        return pixels;
    }

    /** The share of pixels that are not black. */
    private static double litShare(byte[] rgba) {
        int lit = 0;
        for (int i = 0; i < rgba.length; i += 4) {
            if ((rgba[i] | rgba[i + 1] | rgba[i + 2]) != 0) ++lit;
        }
        return lit / (rgba.length / 4.0);
    }

    /**
     * Mean absolute difference per channel (0 to 255) between `a` of aw x ah pixels and `b` of
     * bw x bh, each pixel of `a` against the pixel of `b` at the same place of the surface.
     */
    private static double meanDifference(byte[] a, int aw, int ah, byte[] b, int bw, int bh) {
        long sum = 0;
        long count = 0;
        for (int y = 0; y < ah; ++y) {
            final int by = Math.min(bh - 1, (int) ((y + 0.5) * bh / ah));
            for (int x = 0; x < aw; ++x) {
                final int bx = Math.min(bw - 1, (int) ((x + 0.5) * bw / aw));
                final int i = (y * aw + x) * 4;
                final int j = (by * bw + bx) * 4;
                for (int c = 0; c < 3; ++c) sum += Math.abs((a[i + c] & 0xFF) - (b[j + c] & 0xFF));
                count += 3;
            }
        }
        return (double) sum / count;
    }

    /**
     * The frame survives a lost context, a surface of another aspect stretches the same frame
     * over it, and without a context the game still runs.
     */
    private void checkDrawing() {
        final byte[] before = still();
        if (litShare(before) < 0.5) fail("drawing: the frame is mostly black (" + litShare(before) + " lit)");

        // The context is destroyed and a new one made, as after a pause: the textures go with it.
        if (!JniProbe.eglRecreate()) fail("drawing: no new EGL context");
        FelquistLib.nativeSurfaceCreated();
        FelquistLib.nativeSurfaceChanged(SURFACE_WIDTH, SURFACE_HEIGHT);
        final byte[] after = still();
        final double lost = meanDifference(before, SURFACE_WIDTH, SURFACE_HEIGHT, after, SURFACE_WIDTH, SURFACE_HEIGHT);
        if (lost != 0.0) fail("drawing: after a lost context the frame differs by " + lost + " a channel");

        final int wideWidth = 2400, wideHeight = 1080;
        openSurface(wideWidth, wideHeight);
        final byte[] wide = still();
        final double stretched = meanDifference(before, SURFACE_WIDTH, SURFACE_HEIGHT, wide, wideWidth, wideHeight);
        if (stretched > 4.0) {
            fail("drawing: on a " + wideWidth + " x " + wideHeight + " surface the frame differs by " + stretched);
        }
        System.out.println("felquist-jvm: drawing: after a lost context " + lost + ", stretched to " + wideWidth + " x "
                           + wideHeight + " " + stretched + " a channel (0 to 255)");

        JniProbe.eglClose();
        frames(2);
        openSurface(SURFACE_WIDTH, SURFACE_HEIGHT);
        frames(1);
    }

    /** Player calls ("sound ...", then "music ..."), then host calls ("host ..."), one a line. */
    private void writeCalls(Path file) throws IOException {
        final List<String> lines = new ArrayList<>();
        // The second thread's pauses and resumes are the test's, not the game's.
        for (String effect : player.effectsOffThread(hammer)) lines.add("sound " + effect);
        lines.add("music " + player.music());
        for (String name : HostCalls.names()) lines.add("host " + name);
        Files.write(file, lines, StandardCharsets.UTF_8);
    }

    /**
     * The bridge, the player and the source are called on a render thread only (the source also
     * on the thread that loads the library, while it does); the player also on the thread that
     * pauses and resumes the game, with those calls only.
     */
    private void checkHostThreads() {
        renderThreads.add(renderThread);
        for (HostCalls.Call c : HostCalls.calls()) {
            if (!renderThreads.contains(c.thread)) {
                fail(c.name + " was called on " + c.thread.getName() + ", not the render thread");
            }
        }
        final List<Thread> threads = new ArrayList<>(player == null ? List.of() : player.threads());
        if (hammer != null) {
            threads.removeIf(t -> t == hammer);
            for (String method : player.callsOn(hammer)) {
                if (!LIFECYCLE_CALLS.contains(method)) fail("the second thread's pause or resume called " + method);
            }
        }
        synchronized (sourceThreads) {
            threads.addAll(sourceThreads);
        }
        for (Thread t : threads) {
            if (!renderThreads.contains(t)) {
                fail("the player or the source was called on " + t.getName() + ", not the render thread");
                break;
            }
        }
    }

    // --- asset sources

    private void countRead(String name) {
        sourceReads.incrementAndGet();
        if (Thread.currentThread() == loadingThread) {
            readAtLoad.add(name);
            return;
        }
        if (!firstFrameDrawn) readBeforeFirstFrame.add(name);
        synchronized (sourceThreads) {
            sourceThreads.add(Thread.currentThread());
        }
    }

    private HostAssets.Source zipSource(ZipFile zip) {
        return name -> {
            countRead(name);
            pictureReads.merge(name, 1, Integer::sum);
            return ZipFiles.read(zip, name);
        };
    }

    private HostAssets.Source faultySource(Path folder) {
        return name -> {
            countRead(name);
            if (name.equals(ABSENT_PICTURE)) return null;
            if (name.equals(HUGE_PICTURE)) return new byte[PICTURE_LIMIT + 1];
            final Path file = folder.resolve(name);
            try {
                return Files.isRegularFile(file) ? Files.readAllBytes(file) : null;
            } catch (IOException e) {
                throw new UncheckedIOException(e);
            }
        };
    }

    private void touch(TouchPhase phase, float designX, float designY) {
        final int[] ids = {0};
        final float[] xs = {designX * SURFACE_WIDTH / 1024.0f};
        final float[] ys = {(768.0f - designY) * SURFACE_HEIGHT / 768.0f};
        phase.send(ids, xs, ys);
        frames(1);
    }

    private void tap(float x, float y) {
        touch(TouchPhase.BEGAN, x, y);
        touch(TouchPhase.ENDED, x, y);
    }

    private void wait(float seconds) {
        frames((int) Math.ceil(seconds * 60.0f - 1e-3f));
    }

    private void frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (!FelquistLib.nativeDrawFrame(FRAME_SECONDS)) fail("the game ended by itself");
        }
    }

    // --- expectations

    private boolean hostHas(String call) {
        switch (host) {
            case "missing": return call.startsWith("buswash.");
            case "nocache": return !call.equals("app.cache_Interstitial");
            default: return true;
        }
    }

    /** The calls recorded so far must be the earlier ones plus `added` (those the host has). */
    private void expectCalls(String where, String... added) {
        for (String call : added) {
            if (hostHas(call)) expectedCalls.add(call);
        }
        final List<String> actual = HostCalls.names();
        if (!actual.equals(expectedCalls)) fail(where + ": host calls " + actual + ", expected " + expectedCalls);
    }

    private void expectStored(String where, String key, Object expected) {
        final Object actual = HostSettings.storage().get(key);
        if (!expected.equals(actual)) {
            fail(where + ": \"" + key + "\" is " + describe(actual) + ", expected " + describe(expected));
        }
    }

    private static String describe(Object v) {
        return v == null ? "missing" : v + " (" + v.getClass().getSimpleName() + ")";
    }

    private synchronized void fail(String message) {
        failures.add(message);
    }

    // --- the probe: volume, a native thread, the store's typed reads

    private void probe() {
        final int before = HostCalls.calls().size();
        JniProbe.callMany(APP, "showInterstitial", 5000);
        JniProbe.callManyOnNativeThread(APP, "showInterstitial", 5000);
        JniProbe.callMany(APP, "noSuchMethod", 2000);
        JniProbe.callMany("com/zentravo/Quillomer/NoSuchActivity", "showInterstitial", 2000);
        JniProbe.callManyOnNativeThread("com/zentravo/Quillomer/NoSuchActivity", "showInterstitial", 2000);

        final List<HostCalls.Call> calls = HostCalls.calls().subList(before, HostCalls.calls().size());
        if (calls.size() != 10000) fail("probe: " + calls.size() + " calls arrived, expected 10000");
        for (int i = 0; i < calls.size(); ++i) {
            final Thread t = calls.get(i).thread;
            final boolean native_ = i >= 5000;
            if (native_ ? !(t.getName().equals("felquist-native") && t.isDaemon()) : t != Thread.currentThread()) {
                fail("probe: call " + i + " came from " + t.getName() + " (daemon " + t.isDaemon() + ")");
                break;
            }
        }
        for (Thread t : Thread.getAllStackTraces().keySet()) {
            if (t.getName().equals("felquist-native")) fail("probe: the native thread is still attached");
        }

        final HostSettings.Storage values = HostSettings.storage();
        values.put("scaleRate", 0.75f);
        values.put("viewScale", true);
        values.put("banner_pos_top", 1);
        values.put("isMoreShow", "true");
        final Object[][] reads = {
            // key, what is read, expected
            {"scaleRate", "float", 0.75f},
            {"viewScale", "bool", true},
            {"banner_pos_top", "bool", false},  // an int is not a bool
            {"isMoreShow", "bool", false},      // nor is a string
            {"scaleRate", "int", 0},
            {"Total_Level", "float", 0.0f},
            {"never written", "bool", false},
            {"never written", "int", 0},
            {"never written", "float", 0.0f},
            {"never written", "has", false},
            {"viewScale", "has", true},
        };
        for (Object[] r : reads) {
            final String key = (String) r[0];
            final Object got;
            switch ((String) r[1]) {
                case "float": got = JniProbe.storeGetFloat(key); break;
                case "int": got = JniProbe.storeGetInt(key); break;
                case "has": got = JniProbe.storeHas(key); break;
                default: got = JniProbe.storeGetBool(key); break;
            }
            if (!r[2].equals(got)) fail("probe: " + r[1] + " \"" + key + "\" read " + got + ", expected " + r[2]);
        }
        JniProbe.storeSetInt("Total_Level", 7);
        JniProbe.storeSetBool("rectads", true);
        JniProbe.storeSetFloat("scaleRate", 0.5f);
        if (!JniProbe.storeFlush()) fail("probe: flush failed");
        expectStored("probe", "Total_Level", 7);
        expectStored("probe", "rectads", true);
        expectStored("probe", "scaleRate", 0.5f);

        // A host storage that fails: the flush says so; one that throws reads the defaults.
        HostSettings.install(new HostSettings.MemoryStorage() {
            @Override public boolean flush() { return false; }
        });
        if (JniProbe.storeFlush()) fail("probe: a failed host flush was reported as saved");
        // The library logs the first throw of each key only (a screen reads some keys every
        // frame), so only those are counted against its "threw" lines.
        final java.util.Set<String> keysThatThrew = java.util.concurrent.ConcurrentHashMap.newKeySet();
        HostSettings.install(new HostSettings.Storage() {
            private RuntimeException broken(String key) {
                if (keysThatThrew.add(key)) HostCalls.recordThrow();
                return new IllegalStateException("broken");
            }
            @Override public Object get(String key) { throw broken(key); }
            @Override public void put(String key, Object value) { throw broken(key); }
            @Override public boolean flush() { return true; }
        });
        for (int frame = 0; frame < 100; ++frame) {
            if (JniProbe.storeGetInt("Total_Level") != 0) fail("probe: a throwing host store did not read 0");
            JniProbe.storeGetBool("rectads");
        }
        JniProbe.storeSetInt("Total_Level", 3);
        HostSettings.install(values);
        expectStored("probe, after a throwing store", "Total_Level", 7);
        // The player and the source at volume: no local reference may pile up in one native frame.
        final RecordingPlayer counting = new RecordingPlayer(null);
        HostAudio.install(counting);
        if (JniProbe.playMany("Button_Click.mp3", 5000) != 5000 || counting.calls() != 10000) {
            fail("probe: " + counting.calls() + " player calls arrived, expected 10000");
        }
        HostAssets.install(name -> name.equals("a.png") ? new byte[16] : null);
        final int[][] readCases = {
            // cap, reads expected to succeed
            {16, 5000}, {15, 0},
        };
        for (int[] c : readCases) {
            final int got = JniProbe.readMany("a.png", c[0], 5000);
            if (got != c[1]) fail("probe: " + got + " reads of 16 bytes under a cap of " + c[0] + ", expected " + c[1]);
        }
        if (JniProbe.readMany("b.png", 1 << 20, 100) != 0) fail("probe: a file the source lacks was read");
        System.out.println("felquist-jvm: probe ran " + Arrays.asList(5000, 5000, 2000, 2000, 2000) + " calls");
    }
}
