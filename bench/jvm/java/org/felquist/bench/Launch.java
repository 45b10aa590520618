package org.felquist.bench;

import java.util.zip.ZipFile;
import org.felquist.FelquistLib;

/**
 * One launch, in a fresh JVM: the host's start-up order timed from just before System.load of the
 * library to the return of the first nativeDrawFrame and a glFinish after it. The installs (the
 * zip's asset source) come first and are not timed, nor is the load of the EGL library (a phone
 * has its EGL loaded before any app starts). Then: System.load; on a new render thread, an EGL
 * context made current, nativeSurfaceCreated, nativeSurfaceChanged(1280, 720), nativeDrawFrame(0),
 * glFinish. The bare probe (--bare) takes the same steps through natives that only clear.
 *
 * <p>Arguments: --egl LIB (--library LIB --zip FILE | --bare LIB). Prints one line:
 * "felquist-launch: total MS load MS context MS created MS changed MS frame MS".
 */
public final class Launch {
    private static final int WIDTH = 1280;
    private static final int HEIGHT = 720;

    public static void main(String[] args) throws Exception {
        String library = null, egl = null, zip = null, bare = null;
        for (int i = 0; i + 1 < args.length; i += 2) {
            switch (args[i]) {
                case "--library": library = args[i + 1]; break;
                case "--egl": egl = args[i + 1]; break;
                case "--zip": zip = args[i + 1]; break;
                case "--bare": bare = args[i + 1]; break;
                default: throw new IllegalArgumentException("unknown argument " + args[i]);
            }
        }
        System.load(absolute(egl));
        final ZipFile assets = zip == null ? null : new ZipFile(zip);
        if (assets != null) ZipAssets.install(assets);
        final boolean game = bare == null;

        final long[] at = new long[6];
        at[0] = System.nanoTime();
        System.load(absolute(game ? library : bare));
        at[1] = System.nanoTime();
        final Throwable[] died = {null};
        final Thread render = new Thread(() -> {
            if (!Egl.open(WIDTH, HEIGHT)) throw new IllegalStateException("no EGL context");
            at[2] = System.nanoTime();
            if (game) {
                FelquistLib.nativeSurfaceCreated();
                at[3] = System.nanoTime();
                FelquistLib.nativeSurfaceChanged(WIDTH, HEIGHT);
                at[4] = System.nanoTime();
                FelquistLib.nativeDrawFrame(0.0f);
            } else {
                BareProbe.nativeSurfaceCreated();
                at[3] = System.nanoTime();
                BareProbe.nativeSurfaceChanged(WIDTH, HEIGHT);
                at[4] = System.nanoTime();
                BareProbe.nativeDrawFrame(0.0f);
            }
            Egl.finish();
            at[5] = System.nanoTime();
            Egl.close();
        }, "felquist-render");
        render.setUncaughtExceptionHandler((t, e) -> died[0] = e);
        render.start();
        render.join();
        if (died[0] != null) throw new IllegalStateException("the render thread died", died[0]);
        if (assets != null) assets.close();
        System.out.printf("felquist-launch: total %.3f load %.3f context %.3f created %.3f changed %.3f frame %.3f%n",
                          ms(at[5] - at[0]), ms(at[1] - at[0]), ms(at[2] - at[1]), ms(at[3] - at[2]),
                          ms(at[4] - at[3]), ms(at[5] - at[4]));
    }

    static String absolute(String path) {
        return java.nio.file.Paths.get(path).toAbsolutePath().toString();
    }

    private static double ms(long nanos) {
        return nanos / 1e6;
    }
}
