package org.felquist.bench;

/**
 * The benchmarks' GL context on the render thread, as a GL view makes one before it calls its
 * renderer, and the glFinish that ends each timed frame (library felquist_bench_egl).
 */
final class Egl {
    private Egl() {}

    /** Makes a GL ES 2.0 context with a {@code width} x {@code height} pbuffer current on this thread. */
    static native boolean open(int width, int height);

    /** Waits until the GL has drawn everything asked of it. */
    static native void finish();

    /** Destroys the context. */
    static native void close();
}
