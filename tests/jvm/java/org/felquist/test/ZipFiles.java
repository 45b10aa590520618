package org.felquist.test;

import java.io.IOException;
import java.io.InputStream;
import java.io.UncheckedIOException;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

/** The game's files read from a zip of its assets, as an app package holds them. */
public final class ZipFiles {
    private ZipFiles() {}

    /** The bytes of `name`, or null when the zip has no such file (the host source's "missing"). */
    public static byte[] read(ZipFile zip, String name) {
        final ZipEntry entry = zip.getEntry(name);
        if (entry == null || entry.isDirectory()) return null;
        try (InputStream in = zip.getInputStream(entry)) {
            return in.readAllBytes();
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }
}
