package org.felquist.test;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import org.felquist.HostAudio;

/**
 * A host player that records every call with its thread, and keeps the music's file, state and
 * volume as the engine's own recorder does. One method may be made to throw on every call; only
 * its first throw is counted, since the library logs each method's first exception only.
 */
public final class RecordingPlayer implements HostAudio.Player {
    /** Effect calls as the runner's dump lists them: "play FILE LOOP", "stopAll", ... */
    private final List<String> effects = new ArrayList<>();
    private final List<Thread> effectThreads = new ArrayList<>();
    private final List<String> methods = new ArrayList<>();
    private final List<Thread> threads = new ArrayList<>();
    private final String throwing;
    private final Set<String> threw = new HashSet<>();
    private String musicFile = "";
    private String musicState = "none";
    private float musicVolume = 1.0f;
    private int calls;
    private int nextId;

    /** {@code throwing}: the name of the method that throws, or null. */
    public RecordingPlayer(String throwing) {
        this.throwing = throwing;
    }

    private synchronized void called(String method) {
        ++calls;
        methods.add(method);
        threads.add(Thread.currentThread());
        if (method.equals(throwing)) {
            if (threw.add(method)) HostCalls.recordThrow();
            throw new IllegalStateException("no sound device in this test");
        }
    }

    private void effect(String call) {
        effects.add(call);
        effectThreads.add(Thread.currentThread());
    }

    @Override public synchronized void playMusic(String file, boolean loop) {
        called("playMusic");
        musicFile = file;
        musicState = "playing";
    }

    @Override public synchronized void pauseMusic() {
        called("pauseMusic");
        if (musicState.equals("playing")) musicState = "paused";
    }

    @Override public synchronized void resumeMusic() {
        called("resumeMusic");
        if (musicState.equals("paused")) musicState = "playing";
    }

    @Override public synchronized void stopMusic() {
        called("stopMusic");
        if (!musicState.equals("none")) musicState = "stopped";
    }

    @Override public synchronized void setMusicVolume(float volume) {
        called("setMusicVolume");
        musicVolume = volume;
    }

    @Override public synchronized int playEffect(String file, boolean loop, float pitch, float pan, float gain) {
        called("playEffect");
        effect("play " + file + " " + loop);
        return ++nextId;
    }

    @Override public synchronized void pauseAllEffects() {
        called("pauseAllEffects");
        effect("pauseAll");
    }

    @Override public synchronized void resumeAllEffects() {
        called("resumeAllEffects");
        effect("resumeAll");
    }

    @Override public synchronized void stopAllEffects() {
        called("stopAllEffects");
        effect("stopAll");
    }

    @Override public synchronized void setEffectsVolume(float volume) {
        called("setEffectsVolume");
    }

    public synchronized List<String> effects() {
        return new ArrayList<>(effects);
    }

    /** The effect calls made on any thread but {@code thread}. */
    public synchronized List<String> effectsOffThread(Thread thread) {
        final List<String> off = new ArrayList<>();
        for (int i = 0; i < effects.size(); ++i) {
            if (effectThreads.get(i) != thread) off.add(effects.get(i));
        }
        return off;
    }

    /** "FILE STATE VOLUME", as the runner's dump shows the music. */
    public synchronized String music() {
        return musicFile + " " + musicState + " " + musicVolume;
    }

    public synchronized int calls() {
        return calls;
    }

    /** The methods called, in order. */
    public synchronized List<String> methods() {
        return new ArrayList<>(methods);
    }

    /** The methods called on {@code thread}, in order. */
    public synchronized List<String> callsOn(Thread thread) {
        final List<String> on = new ArrayList<>();
        for (int i = 0; i < methods.size(); ++i) {
            if (threads.get(i) == thread) on.add(methods.get(i));
        }
        return on;
    }

    public synchronized List<Thread> threads() {
        return new ArrayList<>(threads);
    }
}
