package org.felquist.bench;

import java.util.zip.ZipFile;
import org.felquist.HostAssets;
import org.felquist.test.ZipFiles;

/** The game's files served from a zip, as the JVM test's full host serves them (an app package). */
final class ZipAssets {
    private ZipAssets() {}

    static void install(ZipFile zip) {
        HostAssets.install(name -> ZipFiles.read(zip, name));
    }
}
