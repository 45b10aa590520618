package com.brovanteq.Haldewyn;

import org.felquist.test.HostCalls;

/** In this host the app class "com/zentravo/Quillomer/AppActivity" is missing; only this one is there. */
public final class AppActivity {
    public static void cacheInterstitial() { HostCalls.record("buswash.cacheInterstitial"); }
}
