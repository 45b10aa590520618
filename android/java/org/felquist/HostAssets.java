package org.felquist;

/**
 * Where the native library reads the game's files (pictures and particle files) when the host
 * serves them itself, as an app does from its package (on Android, over AssetManager.open).
 * Install the source before the library is loaded; without one, the library reads the folder
 * given to {@link FelquistLib#nativeSetAssetFolder}.
 *
 * <p>The library calls {@link #read} from its rendering thread, and, for the title's pictures,
 * from the thread that loads the library, within {@code System.loadLibrary} (so that they are
 * decoded while the host makes its GL context); the source must serve both. It applies the same
 * size limits as for the folder: a file larger than the limit is refused, whatever was read.
 */
public final class HostAssets {
    /** Serves the game's files by name ("title_bg.png", "sparks.plist"). */
    public interface Source {
        /** The whole file {@code name}, or null when there is no such file. */
        byte[] read(String name);
    }

    private static volatile Source source;

    private HostAssets() {}

    /** Installs the host's source; call it before the library is loaded. */
    public static void install(Source newSource) {
        if (newSource == null) throw new NullPointerException("source");
        source = newSource;
    }

    // Called by the native library.

    static boolean installed() {
        return source != null;
    }

    static byte[] read(String name) {
        final Source s = source;
        return s != null ? s.read(name) : null;
    }
}
