package com.zentravo.Quillomer;

import org.felquist.test.HostCalls;

/** A host whose "cacheInterstitial" throws every time it is called. */
public final class AppActivity {
    public static void cacheInterstitial() {
        HostCalls.record("app.cacheInterstitial");
        HostCalls.recordThrow();
        throw new IllegalStateException("no ad network in this test");
    }
    public static void cache_Interstitial() { HostCalls.record("app.cache_Interstitial"); }
    public static void showInterstitial() { HostCalls.record("app.showInterstitial"); }
}
