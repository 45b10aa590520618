package org.felquist.test;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.felquist.FelquistLib;
import org.felquist.HostSettings;

/**
 * The JVM test's driver, loaded by the launcher's own class loader. It loads the game library,
 * drives it from a render thread of its own (as a host's GL thread would) through the title, the
 * map and the wake-up level to the loading screen's routing, and checks the host calls and the
 * stored keys as the host sees them. With a probe library it then checks the bridge and the
 * store at volume and from a native thread.
 *
 * <p>Arguments: --library PATH --assets DIR --host full|nocache|throws|missing [--probe PATH].
 * Prints every failure, then "felquist-jvm: host threw N" for the runner to match against the
 * library's log.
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

    private final String host;
    private final List<String> failures = new ArrayList<>();
    private final List<String> expectedCalls = new ArrayList<>();
    private Thread renderThread;

    private GameRun(String host) {
        this.host = host;
    }

    public static int run(String[] args) throws Exception {
        String library = null, assets = null, host = null, probe = null;
        for (int i = 0; i + 1 < args.length; i += 2) {
            switch (args[i]) {
                case "--library": library = args[i + 1]; break;
                case "--assets": assets = args[i + 1]; break;
                case "--host": host = args[i + 1]; break;
                case "--probe": probe = args[i + 1]; break;
                default: throw new IllegalArgumentException("unknown argument " + args[i]);
            }
        }
        final GameRun test = new GameRun(host);
        System.load(library);
        FelquistLib.nativeSetAssetFolder(assets);

        final String assetFolder = assets;
        test.renderThread = new Thread(test::drive, "felquist-render");
        test.renderThread.setUncaughtExceptionHandler((t, e) -> test.fail("render thread died: " + e));
        test.renderThread.start();
        test.renderThread.join();
        if (probe != null) test.probe(probe);

        for (String f : test.failures) System.out.println("FAILED: " + f);
        System.out.println("felquist-jvm: host threw " + HostCalls.thrown());
        System.out.println(test.failures.isEmpty() ? "felquist-jvm: passed (" + host + ", " + assetFolder + ")"
                                                   : "felquist-jvm: " + test.failures.size() + " failure(s)");
        return test.failures.isEmpty() ? 0 : 1;
    }

    // --- the game, on the render thread

    private void drive() {
        FelquistLib.nativeSurfaceCreated(SURFACE_WIDTH, SURFACE_HEIGHT);
        FelquistLib.nativeSurfaceChanged(SURFACE_WIDTH, SURFACE_HEIGHT);
        frames(1);
        expectStored("after the launch", "Total_Level", 1);
        expectStored("after the launch", "BOOL_coins", true);
        expectStored("on the title", "rectads", false);

        // A stray finger on the title that is cancelled does nothing.
        touch(Phase.BEGAN, 100, 700);
        touch(Phase.MOVED, 120, 690);
        touch(Phase.CANCELLED, 120, 690);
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
        FelquistLib.nativePaused();
        wait(7.0f);
        expectCalls("in the background");
        FelquistLib.nativeResumed();
        wait(6.2f);
        expectCalls("routed to activity 2", "app.showInterstitial");
        expectStored("after the routing", "rectads", false);
        expectStored("after the routing", "Total_Level", 2);

        for (HostCalls.Call c : HostCalls.calls()) {
            if (c.thread != renderThread) fail(c.name + " was called on " + c.thread.getName() + ", not the render thread");
        }
    }

    private enum Phase { BEGAN, MOVED, ENDED, CANCELLED }

    private void touch(Phase phase, float designX, float designY) {
        final int[] ids = {0};
        final float[] xs = {designX * SURFACE_WIDTH / 1024.0f};
        final float[] ys = {(768.0f - designY) * SURFACE_HEIGHT / 768.0f};
        switch (phase) {
            case BEGAN: FelquistLib.nativeTouchesBegan(ids, xs, ys); break;
            case MOVED: FelquistLib.nativeTouchesMoved(ids, xs, ys); break;
            case ENDED: FelquistLib.nativeTouchesEnded(ids, xs, ys); break;
            case CANCELLED: FelquistLib.nativeTouchesCancelled(ids, xs, ys); break;
        }
        frames(1);
    }

    private void tap(float x, float y) {
        touch(Phase.BEGAN, x, y);
        touch(Phase.ENDED, x, y);
    }

    private void wait(float seconds) {
        frames((int) Math.ceil(seconds * 60.0f - 1e-3f));
    }

    private void frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (!FelquistLib.nativeFrame(FRAME_SECONDS)) fail("the game ended by itself");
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

    private void probe(String library) {
        System.load(library);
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
        System.out.println("felquist-jvm: probe ran " + Arrays.asList(5000, 5000, 2000, 2000, 2000) + " calls");
    }
}
