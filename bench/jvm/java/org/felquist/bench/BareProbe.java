package org.felquist.bench;

/** The launch baseline's natives (library felquist_bare_probe): the game's three GL calls, empty but a clear. */
final class BareProbe {
    private BareProbe() {}

    static native void nativeSurfaceCreated();

    static native void nativeSurfaceChanged(int width, int height);

    static native boolean nativeDrawFrame(float seconds);
}
