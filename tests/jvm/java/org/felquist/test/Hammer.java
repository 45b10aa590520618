package org.felquist.test;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.locks.LockSupport;
import java.util.concurrent.locks.ReentrantLock;
import org.felquist.FelquistLib;

/**
 * A second host thread, as an app's UI thread: while the render thread plays, it sends touch
 * events, keys, pauses and resumes, and surface calls that belong to the render thread, as fast
 * as it can, until stopped.
 *
 * <p>It leaves the morning's course as it is, so that the replay can still be compared with the
 * runner's: its touches are whole gestures off the surface, made while the script has no finger
 * down ({@link #gestures()}), its keys are not the back key, and the back key and touches on the
 * surface are sent in the background only, where they must be dropped. Its pauses do cost the
 * game frames, which the driver draws again (see {@link #resumesStarted()}).
 *
 * <p>Each pause must have taken effect when nativePaused returns: the player was told on this
 * thread, and until nativeResumed no frame steps the game (the test's store reports a read on the
 * render thread while {@link #inPause()} is true).
 */
final class Hammer extends Thread {
    private static final float FRAME_SECONDS = 1.0f / 60.0f;
    private static final int KEYCODE_MENU = 82;
    private static final List<String> PAUSE_CALLS = List.of("pauseMusic", "pauseAllEffects");
    private static final List<String> RESUME_CALLS = List.of("resumeMusic", "resumeAllEffects");
    // Sizes the render thread's surface must never take: a refused call leaves 256 x 192.
    private static final int[][] SURFACE_SIZES = {{32, 24}, {1, 1}, {0, 0}, {-4, 9}, {4096, 3072}};

    private final RecordingPlayer player;
    private final List<String> failures = new ArrayList<>();
    private volatile boolean stopping;
    private volatile boolean inPause;
    private final ReentrantLock gestures = new ReentrantLock(true);
    private final AtomicInteger resumesStarted = new AtomicInteger();
    private int touchEvents;
    private int keys;
    private int pauses;
    private int surfaceCalls;

    Hammer(RecordingPlayer player) {
        super("felquist-ui");
        this.player = player;
        setDaemon(true);
    }

    /**
     * Held by the script while it sends input (a finger down, a key), by this thread for each of
     * its gestures and pauses: input sent in the background is dropped, and the script's must not be.
     */
    ReentrantLock gestures() {
        return gestures;
    }

    /**
     * Resumes begun so far. The game is in the background from a pause until its resume takes
     * effect, so a frame that steps the game and sees a new count is the first after a resume.
     */
    int resumesStarted() {
        return resumesStarted.get();
    }

    /** True from the return of a nativePaused until its nativeResumed is called. */
    boolean inPause() {
        return inPause;
    }

    /** Stops it and waits for it; its failures, then one line of what it sent. */
    List<String> finish() throws InterruptedException {
        stopping = true;
        join();
        System.out.println("felquist-jvm: the second thread sent " + touchEvents + " touch events, " + keys + " keys, "
                           + pauses + " pauses and resumes, " + surfaceCalls + " surface calls");
        if (pauses == 0 || touchEvents < 1000) failures.add("the second thread hardly ran: " + touchEvents + " touches");
        return failures;
    }

    // The first few only: a fault that repeats would otherwise fill the output.
    private void fail(String message) {
        if (failures.size() < 10) failures.add(message);
    }

    @Override public void run() {
        for (int i = 1; !stopping; ++i) {
            gesture(i);
            if (i % 3 == 0) {
                FelquistLib.nativeKeyReleased(KEYCODE_MENU);
                ++keys;
            }
            if (i % 40 == 0) pauseAndResume(i);
            if (i % 90 == 0) {
                final int[] size = SURFACE_SIZES[(i / 90) % SURFACE_SIZES.length];
                FelquistLib.nativeSurfaceChanged(size[0], size[1]);
                if (!FelquistLib.nativeDrawFrame(FRAME_SECONDS)) fail("a refused frame ended the game");
                surfaceCalls += 2;
            }
            LockSupport.parkNanos(20_000);
        }
    }

    /** Touches off the surface put down, moved and lifted or cancelled, between the script's. */
    private void gesture(int i) {
        gestures.lock();
        try {
            sendTouches(TouchPhase.BEGAN, i, -1000.0f);
            if (i % 2 == 0) sendTouches(TouchPhase.MOVED, i, -1100.0f);
            sendTouches(i % 4 == 1 ? TouchPhase.CANCELLED : TouchPhase.ENDED, i, -1100.0f);
        } finally {
            gestures.unlock();
        }
    }

    /** One event of 1 to 3 touches around (at, at); some of more than one have uneven arrays. */
    private void sendTouches(TouchPhase phase, int i, float at) {
        final int count = 1 + i % 3;
        final int[] ids = new int[count];
        final float[] xs = new float[count];
        final float[] ys = new float[count > 1 && i % 5 == 0 ? count - 1 : count];
        for (int k = 0; k < count; ++k) {
            ids[k] = 9 + k;
            xs[k] = at - k;
            if (k < ys.length) ys[k] = at - i % 100;
        }
        phase.send(ids, xs, ys);
        ++touchEvents;
    }

    private void pauseAndResume(int i) {
        gestures.lock();
        try {
            pauseAndResumeHeld(i);
        } finally {
            gestures.unlock();
        }
    }

    private void pauseAndResumeHeld(int i) {
        final int before = player.callsOn(this).size();
        FelquistLib.nativePaused();
        inPause = true;
        final List<String> paused = player.callsOn(this).subList(before, player.callsOn(this).size());
        if (!paused.equals(PAUSE_CALLS)) fail("pause " + pauses + " reached the player as " + paused);
        // In the background the back key and touches anywhere are dropped.
        FelquistLib.nativeKeyReleased(FelquistLib.KEYCODE_BACK);
        sendTouches(TouchPhase.BEGAN, i, 100.0f);
        sendTouches(TouchPhase.ENDED, i, 100.0f);
        LockSupport.parkNanos(1_000_000);
        inPause = false;
        final int resumedFrom = player.callsOn(this).size();
        resumesStarted.incrementAndGet();
        FelquistLib.nativeResumed();
        final List<String> resumed = player.callsOn(this).subList(resumedFrom, player.callsOn(this).size());
        if (!resumed.equals(RESUME_CALLS)) fail("resume " + pauses + " reached the player as " + resumed);
        ++pauses;
        keys += 1;
    }
}
