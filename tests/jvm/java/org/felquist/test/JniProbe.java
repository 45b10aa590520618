package org.felquist.test;

/**
 * A test-only native library with its own copy of the engine's JNI bridge and host-backed store,
 * for what the game itself never does: thousands of calls in one native frame, calls from a
 * native thread the bridge must attach, the store's typed reads against Java values, and the
 * sound engine and asset source at volume, and a GL context the game library can draw into
 * without a display.
 */
public final class JniProbe {
    private JniProbe() {}

    /** Calls the bridge {@code times} times on this thread, inside one native frame. */
    public static native void callMany(String classPath, String method, int times);

    /** The same from a new native thread, which the bridge attaches; returns once it has ended. */
    public static native void callManyOnNativeThread(String classPath, String method, int times);

    public static native boolean storeHas(String key);
    public static native boolean storeGetBool(String key);
    public static native int storeGetInt(String key);
    public static native float storeGetFloat(String key);
    public static native void storeSetBool(String key, boolean value);
    public static native void storeSetInt(String key, int value);
    public static native void storeSetFloat(String key, float value);
    public static native boolean storeFlush();

    /**
     * Plays {@code file} as an effect and stops all effects, {@code times} times in one native
     * frame; returns the plays that got an id.
     */
    public static native int playMany(String file, int times);

    /**
     * Reads {@code file} of at most {@code cap} bytes from the host's source {@code times} times
     * in one native frame; returns the reads that got it.
     */
    public static native int readMany(String file, int cap, int times);

    /** Makes a GL ES 2.0 context with a {@code width} x {@code height} pbuffer current on this thread. */
    public static native boolean eglOpen(int width, int height);

    /** Destroys the context and makes a new one current, as a phone may after a pause. */
    public static native boolean eglRecreate();

    /** Destroys the context: none is current afterwards. */
    public static native void eglClose();

    /** The pbuffer's pixels, RGBA, rows top to bottom; null without a context. */
    public static native byte[] eglRead();
}
