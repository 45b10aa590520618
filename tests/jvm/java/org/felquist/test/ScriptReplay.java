package org.felquist.test;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import org.felquist.FelquistLib;

/**
 * Replays a scenario script through the library's natives, as the headless runner plays it:
 * the same frames of 1/60 s, touches with ids 0, 1, ..., drags along the same points. The
 * surface is a quarter of the design size, 256 x 192, as the whole morning is drawn in software:
 * surface pixels are design points with y flipped and divided by 4, a power of two, so the
 * library's way back rounds no more than it would on a 1024 x 768 surface (a benchmark replays
 * onto the design size itself, scale 1). Shots and dumps are the runner's business and are
 * skipped here; any command not replayed here (key, set) fails.
 */
public final class ScriptReplay {
    /** What the replay asks of its driver besides the natives of input. */
    public interface Driver {
        /** One frame of 1/60 s of the game; false once the game has ended. */
        boolean frame();
        /**
         * The script starts sending input (its first finger down, the back key), or is done
         * with it (its last finger lifted or the key sent, and the frame after).
         */
        default void sending(boolean started) {}
    }

    /** Frames as the host draws them, one call each. */
    public static final Driver PLAIN = () -> FelquistLib.nativeDrawFrame(1.0f / 60.0f);

    private static final float SCALE = 4.0f;  // a power of two: exact both ways
    public static final int WIDTH = 256;
    public static final int HEIGHT = 192;
    private static final float DESIGN_HEIGHT = 768.0f;
    private static final float FRAME_SECONDS = 1.0f / 60.0f;
    private static final int DEFAULT_DRAG_MOVES = 20;

    private final Path script;
    private final Driver driver;
    private final float scale;
    private int lineNumber;
    private int framesEnded;
    private boolean fingerDown;

    /** Onto a surface of WIDTH x HEIGHT. */
    public ScriptReplay(Path script, Driver driver) {
        this(script, driver, SCALE);
    }

    /** Onto a surface of the design size divided by {@code scale}, a power of two. */
    public ScriptReplay(Path script, Driver driver, float scale) {
        this.script = script;
        this.driver = driver;
        this.scale = scale;
    }

    /** The script line being played (1 for the first), 0 before. */
    public int line() {
        return lineNumber;
    }

    /** Plays every line; call on the render thread after the surface exists. */
    public void play() throws IOException {
        final List<String> lines = Files.readAllLines(script, StandardCharsets.UTF_8);
        for (String line : lines) {
            ++lineNumber;
            final int hash = line.indexOf('#');
            final String text = (hash >= 0 ? line.substring(0, hash) : line).trim();
            if (!text.isEmpty()) execute(text.split("\\s+"));
        }
    }

    private void execute(String[] words) {
        switch (words[0]) {
            case "wait":
                // The runner's own rounding: up to whole frames, with its small slack.
                frames((int) Math.max(0.0, Math.ceil(Double.parseDouble(words[1]) * 60.0 - 1e-6)));
                break;
            case "frames": frames(Integer.parseInt(words[1])); break;
            case "down": touches(TouchPhase.BEGAN, words); break;
            case "move": touches(TouchPhase.MOVED, words); break;
            case "up": touches(TouchPhase.ENDED, words); break;
            case "cancel": touches(TouchPhase.CANCELLED, words); break;
            case "tap": {
                final float[] p = {coordinate(words[1]), coordinate(words[2])};
                send(TouchPhase.BEGAN, p);
                send(TouchPhase.ENDED, p);
                break;
            }
            case "drag": drag(words); break;
            case "back":
                driver.sending(true);
                FelquistLib.nativeKeyReleased(FelquistLib.KEYCODE_BACK);
                frames(1);
                driver.sending(false);
                break;
            case "background": FelquistLib.nativePaused(); break;
            case "foreground": FelquistLib.nativeResumed(); break;
            case "shot":
            case "dump": break;
            default: throw new IllegalArgumentException(script + ":" + lineNumber + ": cannot replay " + words[0]);
        }
    }

    private static float coordinate(String word) {
        return (float) Double.parseDouble(word);
    }

    private void touches(TouchPhase phase, String[] words) {
        final float[] points = new float[words.length - 1];
        for (int i = 0; i < points.length; ++i) points[i] = coordinate(words[i + 1]);
        send(phase, points);
    }

    private void drag(String[] words) {
        final float x1 = coordinate(words[1]), y1 = coordinate(words[2]);
        final float x2 = coordinate(words[3]), y2 = coordinate(words[4]);
        final int moves = words.length > 5 ? Integer.parseInt(words[5]) : DEFAULT_DRAG_MOVES;
        send(TouchPhase.BEGAN, new float[] {x1, y1});
        for (int i = 1; i <= moves; ++i) {
            final float t = (float) i / (float) moves;
            send(TouchPhase.MOVED,
                 i == moves ? new float[] {x2, y2} : new float[] {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
        }
        send(TouchPhase.ENDED, new float[] {x2, y2});
    }

    /** One touch event of the design points {x0, y0, x1, y1, ...}, then one frame. */
    private void send(TouchPhase phase, float[] points) {
        if (!fingerDown) {
            driver.sending(true);
            fingerDown = true;
        }
        final int count = points.length / 2;
        final int[] ids = new int[count];
        final float[] xs = new float[count];
        final float[] ys = new float[count];
        for (int i = 0; i < count; ++i) {
            ids[i] = i;
            xs[i] = points[2 * i] / scale;
            ys[i] = (DESIGN_HEIGHT - points[2 * i + 1]) / scale;
        }
        phase.send(ids, xs, ys);
        frames(1);
        if (phase == TouchPhase.ENDED || phase == TouchPhase.CANCELLED) {
            driver.sending(false);
            fingerDown = false;
        }
    }

    /** Frames that returned false, the game ended. */
    public int framesEnded() {
        return framesEnded;
    }

    private void frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (!driver.frame()) ++framesEnded;
        }
    }
}
