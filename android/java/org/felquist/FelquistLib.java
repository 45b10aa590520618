package org.felquist;

/**
 * The native game library's entry points. The host loads the library (which creates the game's
 * application object in its load hook) and then drives it.
 *
 * <p>Threads. The three GL calls belong to the render thread, the thread of the latest
 * {@link #nativeSurfaceCreated} (a GL view may make a new one, on a new thread, after a pause):
 * {@link #nativeSurfaceChanged} or {@link #nativeDrawFrame} from any other thread is refused, with
 * no effect (the library logs the first refusal of each). The touch and key methods may be called
 * from any thread, the UI thread as Android delivers them: they are queued and reach the game at
 * the start of the next frame, in the order they came, and never wait for a frame. While the game
 * is in the background they are dropped. {@link #nativePaused} and {@link #nativeResumed} may be
 * called from any thread too: each waits for a frame in progress to end, then takes effect before
 * it returns, on the calling thread; after {@code nativePaused} the player has been told to pause
 * the music and the effects, and frames step nothing (they draw the last one) until
 * {@code nativeResumed}. So the {@link HostAudio} player is called on the render thread and on the
 * thread that pauses and resumes, never on two at once, and neither it nor the host's own static
 * methods the game calls may wait for the thread that pauses. {@link #nativeSetAssetFolder} is
 * safe from any thread.
 *
 * <p>Order: {@link #nativeSetAssetFolder} once, unless the host installed a {@link HostAssets}
 * source. Then the three surface calls map one to one onto {@code GLSurfaceView.Renderer}:
 * {@link #nativeSurfaceCreated} from {@code onSurfaceCreated} (every new GL context, also one
 * made again after the old was lost), {@link #nativeSurfaceChanged} from
 * {@code onSurfaceChanged} (the first launches the game) and {@link #nativeDrawFrame} from
 * {@code onDrawFrame}. Points are in surface pixels, origin top-left, y down.
 */
public final class FelquistLib {
    /** Android's KEYCODE_BACK; the one key the game listens to. */
    public static final int KEYCODE_BACK = 4;

    private FelquistLib() {}

    /**
     * The folder the game's pictures and particle files are read from, when no
     * {@link HostAssets} source is installed.
     */
    public static native void nativeSetAssetFolder(String folder);

    /**
     * A new GL context is current on this thread, with no GL objects of the game's yet: those of
     * any earlier context are forgotten without a GL call, and made again on next use.
     */
    public static native void nativeSurfaceCreated();

    /** The surface is {@code width} x {@code height} pixels; the first call launches the game. */
    public static native void nativeSurfaceChanged(int width, int height);

    /**
     * Runs one frame of {@code seconds} (capped at 0.1 s) and draws it into the current GL
     * context's framebuffer, stretched over the whole surface; with no context current it only
     * runs the frame. False once the game has ended itself (the back key on the title screen):
     * the host then finishes its activity.
     */
    public static native boolean nativeDrawFrame(float seconds);

    public static native void nativeTouchesBegan(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesEnded(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);

    public static native void nativeKeyReleased(int keyCode);

    public static native void nativePaused();

    public static native void nativeResumed();
}
