package org.felquist.test;

import java.util.ArrayList;
import java.util.List;

/** What the test's host classes were asked to do, with the thread that asked. */
public final class HostCalls {
    public static final class Call {
        public final String name;
        public final Thread thread;

        Call(String name, Thread thread) {
            this.name = name;
            this.thread = thread;
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    private static int thrown;

    private HostCalls() {}

    /** Called by the host classes: "app.cacheInterstitial", "buswash.cacheInterstitial", ... */
    public static synchronized void record(String name) {
        calls.add(new Call(name, Thread.currentThread()));
    }

    /** Called by a host method just before it throws. */
    public static synchronized void recordThrow() {
        ++thrown;
    }

    public static synchronized List<Call> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized List<String> names() {
        final List<String> names = new ArrayList<>();
        for (Call c : calls) names.add(c.name);
        return names;
    }

    public static synchronized int thrown() {
        return thrown;
    }
}
