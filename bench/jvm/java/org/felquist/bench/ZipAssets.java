package org.felquist.bench;

import java.io.IOException;
import java.io.InputStream;
import java.io.UncheckedIOException;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import org.felquist.HostAssets;

/** The game's files served from a zip, as the JVM test's full host serves them (an app package). */
final class ZipAssets {
    private ZipAssets() {}

    static void install(ZipFile zip) {
        HostAssets.install(name -> {
            final ZipEntry entry = zip.getEntry(name);
            if (entry == null || entry.isDirectory()) return null;
            try (InputStream in = zip.getInputStream(entry)) {
                return in.readAllBytes();
            } catch (IOException e) {
                throw new UncheckedIOException(e);
            }
        });
    }
}
