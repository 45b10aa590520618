package org.felquist;

/**
 * The game's sound, played by the host. The native library calls the static methods below from
 * its rendering thread, and the pauses and resumes from the thread that calls nativePaused and
 * nativeResumed, one call at a time, in the order the game makes them; each reaches the installed
 * {@link Player} once. Until the host installs one (on Android, SoundPool for effects and
 * MediaPlayer for music), the game is silent.
 *
 * <p>File names are the game's own ("bg_music.mp3", "Button_Click.mp3"), the names the host's
 * asset source serves. Volumes are 0 to 1; pan is -1 (left) to 1 (right). A sound the player
 * cannot play is its own business: the game goes on either way.
 */
public final class HostAudio {
    /**
     * Plays the game's one music track and its effects. Called on the rendering thread, and for
     * pauses and resumes on the host's pausing thread; never by two threads at once.
     */
    public interface Player {
        void playMusic(String file, boolean loop);
        void pauseMusic();
        void resumeMusic();
        void stopMusic();
        void setMusicVolume(float volume);
        int playEffect(String file, boolean loop, float pitch, float pan, float gain); // its id, 0 if none
        void pauseAllEffects();
        void resumeAllEffects();
        void stopAllEffects();
        void setEffectsVolume(float volume);
    }

    private static volatile Player player;

    private HostAudio() {}

    /** Installs the host's player; call it before the library is loaded. */
    public static void install(Player newPlayer) {
        if (newPlayer == null) throw new NullPointerException("player");
        player = newPlayer;
    }

    /** The installed player, or null. */
    public static Player player() {
        return player;
    }

    // Called by the native library.

    static void playMusic(String file, boolean loop) {
        final Player p = player;
        if (p != null) p.playMusic(file, loop);
    }

    static void pauseMusic() {
        final Player p = player;
        if (p != null) p.pauseMusic();
    }

    static void resumeMusic() {
        final Player p = player;
        if (p != null) p.resumeMusic();
    }

    static void stopMusic() {
        final Player p = player;
        if (p != null) p.stopMusic();
    }

    static void setMusicVolume(float volume) {
        final Player p = player;
        if (p != null) p.setMusicVolume(volume);
    }

    static int playEffect(String file, boolean loop, float pitch, float pan, float gain) {
        final Player p = player;
        return p != null ? p.playEffect(file, loop, pitch, pan, gain) : 0;
    }

    static void pauseAllEffects() {
        final Player p = player;
        if (p != null) p.pauseAllEffects();
    }

    static void resumeAllEffects() {
        final Player p = player;
        if (p != null) p.resumeAllEffects();
    }

    static void stopAllEffects() {
        final Player p = player;
        if (p != null) p.stopAllEffects();
    }

    static void setEffectsVolume(float volume) {
        final Player p = player;
        if (p != null) p.setEffectsVolume(volume);
    }
}
