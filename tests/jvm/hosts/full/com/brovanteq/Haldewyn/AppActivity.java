package com.brovanteq.Haldewyn;

import org.felquist.test.HostCalls;

/** The test's bus-wash host, recording. */
public final class AppActivity {
    public static void cacheInterstitial() { HostCalls.record("buswash.cacheInterstitial"); }
}
