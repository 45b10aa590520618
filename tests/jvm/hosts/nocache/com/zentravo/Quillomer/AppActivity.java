package com.zentravo.Quillomer;

import org.felquist.test.HostCalls;

/** A host without "cache_Interstitial" (and one that is not static, which must not be called). */
public final class AppActivity {
    public static void cacheInterstitial() { HostCalls.record("app.cacheInterstitial"); }
    public void cache_Interstitial() { HostCalls.record("app.cache_Interstitial (instance)"); }
    public static void showInterstitial() { HostCalls.record("app.showInterstitial"); }
}
