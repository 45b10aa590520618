package org.felquist;

import java.util.concurrent.ConcurrentHashMap;

/**
 * The game's settings store, kept on the host side so that the host and the game read and write
 * the same keys ("isMoreShow", "viewScale", "banner_pos_top", "scaleRate", "rectads",
 * "Total_Level", "BOOL_coins"). The native library calls the static methods below from its
 * rendering thread; the host reads and writes through {@link #storage()} from any thread.
 *
 * <p>Values are Boolean, Integer or Float. A missing key, or a key holding another type, reads
 * false, 0 or 0.0f. Until the host installs its own {@link Storage} (on Android one over
 * SharedPreferences), values live in memory only.
 */
public final class HostSettings {
    /** Where the values live. Implementations must be safe to use from several threads. */
    public interface Storage {
        /** The value of {@code key}, or null. */
        Object get(String key);

        void put(String key, Object value);

        /** Makes the values put so far durable; false if that failed. */
        boolean flush();
    }

    /** Values in memory only, for hosts without a store of their own and for tests. */
    public static class MemoryStorage implements Storage {
        private final ConcurrentHashMap<String, Object> values = new ConcurrentHashMap<>();

        @Override
        public Object get(String key) {
            return values.get(key);
        }

        @Override
        public void put(String key, Object value) {
            values.put(key, value);
        }

        @Override
        public boolean flush() {
            return true;
        }
    }

    private static volatile Storage storage = new MemoryStorage();

    private HostSettings() {}

    /** Installs the host's storage; call it before the library is loaded. */
    public static void install(Storage newStorage) {
        if (newStorage == null) throw new NullPointerException("storage");
        storage = newStorage;
    }

    public static Storage storage() {
        return storage;
    }

    // Called by the native library.

    static boolean has(String key) {
        return storage.get(key) != null;
    }

    static boolean getBool(String key) {
        final Object v = storage.get(key);
        return v instanceof Boolean ? (Boolean) v : false;
    }

    static int getInt(String key) {
        final Object v = storage.get(key);
        return v instanceof Integer ? (Integer) v : 0;
    }

    static float getFloat(String key) {
        final Object v = storage.get(key);
        return v instanceof Float ? (Float) v : 0.0f;
    }

    static void setBool(String key, boolean value) {
        storage.put(key, value);
    }

    static void setInt(String key, int value) {
        storage.put(key, value);
    }

    static void setFloat(String key, float value) {
        storage.put(key, value);
    }

    static boolean flush() {
        return storage.flush();
    }
}
