package com.zentravo.Quillomer;

import org.felquist.test.HostCalls;

/** The test's app host: every method the game calls, recording. */
public final class AppActivity {
    public static void cacheInterstitial() { HostCalls.record("app.cacheInterstitial"); }
    public static void cache_Interstitial() { HostCalls.record("app.cache_Interstitial"); }
    public static void showInterstitial() { HostCalls.record("app.showInterstitial"); }
}
