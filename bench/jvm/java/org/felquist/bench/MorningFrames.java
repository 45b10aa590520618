package org.felquist.bench;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.zip.ZipFile;
import org.felquist.FelquistLib;
import org.felquist.test.ScriptReplay;

/**
 * The time of every frame of the whole morning through the JVM host, as bench/MorningFrames.cpp
 * takes it through EGL: the game library loaded by a JVM (without -Xcheck:jni), a GL ES 2.0
 * context of the design size current on its render thread, the assets served from a zip, the
 * script replayed through the natives as the JVM test replays it (frames of 1/60 s), and each
 * frame timed from the call of nativeDrawFrame to the end of a glFinish after it.
 *
 * <p>The library shows its host no scene, so each frame's screen comes from a headless run of the
 * same script with the random seed the library logged (jvm_morning_screens); the script line of
 * every frame must agree between the two, or the record stops. Each run is a fresh JVM (the
 * library launches the game once); with --repeat N each frame keeps its least time of N runs.
 *
 * <p>Arguments: --library LIB --egl LIB --zip FILE --script FILE --screens PROGRAM --assets DIR
 * [--repeat N]. A run alone: --once OUT with the first three and --script.
 */
public final class MorningFrames {
    private static final int WIDTH = 1024;
    private static final int HEIGHT = 768;
    private static final Pattern SEED = Pattern.compile("random seed ([0-9]+)");

    public static void main(String[] args) throws Exception {
        String library = null, egl = null, zip = null, script = null, screens = null, assets = null, once = null;
        int repeat = 1;
        for (int i = 0; i + 1 < args.length; i += 2) {
            switch (args[i]) {
                case "--library": library = args[i + 1]; break;
                case "--egl": egl = args[i + 1]; break;
                case "--zip": zip = args[i + 1]; break;
                case "--script": script = args[i + 1]; break;
                case "--screens": screens = args[i + 1]; break;
                case "--assets": assets = args[i + 1]; break;
                case "--once": once = args[i + 1]; break;
                case "--repeat": repeat = Math.max(1, Integer.parseInt(args[i + 1])); break;
                default: throw new IllegalArgumentException("unknown argument " + args[i]);
            }
        }
        if (once != null) {
            playOnce(library, egl, zip, Paths.get(script), Paths.get(once));
            return;
        }
        record(List.of("--library", library, "--egl", egl, "--zip", zip, "--script", script), repeat, screens,
               assets, Paths.get(script));
    }

    // --- one run, in its own JVM: "MS LINE" a frame into `out`

    private static void playOnce(String library, String egl, String zip, Path script, Path out) throws Exception {
        System.load(Launch.absolute(egl));
        final ZipFile assets = new ZipFile(zip);
        ZipAssets.install(assets);
        System.load(Launch.absolute(library));
        final List<String> frames = new ArrayList<>(32768);
        final Throwable[] died = {null};
        final Thread render = new Thread(() -> {
            if (!Egl.open(WIDTH, HEIGHT)) throw new IllegalStateException("no EGL context");
            FelquistLib.nativeSurfaceCreated();
            FelquistLib.nativeSurfaceChanged(WIDTH, HEIGHT);
            final ScriptReplay[] replay = {null};
            replay[0] = new ScriptReplay(script, () -> {
                final long start = System.nanoTime();
                final boolean on = FelquistLib.nativeDrawFrame(1.0f / 60.0f);
                Egl.finish();
                final long end = System.nanoTime();
                frames.add((end - start) / 1e6 + " " + replay[0].line());
                return on;
            }, 1.0f);
            try {
                replay[0].play();
            } catch (IOException e) {
                throw new java.io.UncheckedIOException(e);
            }
            Egl.close();
        }, "felquist-render");
        render.setUncaughtExceptionHandler((t, e) -> died[0] = e);
        render.start();
        render.join();
        assets.close();
        if (died[0] != null) throw new IllegalStateException("the render thread died", died[0]);
        Files.write(out, frames, StandardCharsets.UTF_8);
    }

    // --- the record

    private static final class Frame {
        double ms;
        int line;
        String screen;
        boolean loading;  // a loading screen shows after it
        boolean entered;  // the first frame of its screen
        boolean fromLoading;
    }

    private static void record(List<String> runArgs, int repeat, String screensProgram, String assets, Path script)
        throws Exception {
        List<Frame> frames = null;
        final Path out = Files.createTempFile("felquist-morning", ".txt");
        try {
            for (int run = 0; run < repeat; ++run) {
                final List<String> args = new ArrayList<>(runArgs);
                args.addAll(List.of("--once", out.toString()));
                final String log = Children.run(MorningFrames.class, args);
                final Matcher seed = SEED.matcher(log);
                if (!seed.find()) throw new IllegalStateException("the library logged no random seed:\n" + log);
                final List<String> timed = Files.readAllLines(out, StandardCharsets.UTF_8);
                final List<Frame> these = screens(screensProgram, script, assets, seed.group(1));
                if (these.size() != timed.size()) {
                    throw new IllegalStateException("the JVM ran " + timed.size() + " frames, the headless run "
                                                    + these.size());
                }
                for (int i = 0; i < these.size(); ++i) {
                    final String[] words = timed.get(i).split(" ");
                    final Frame f = these.get(i);
                    f.ms = Double.parseDouble(words[0]);
                    if (Integer.parseInt(words[1]) != f.line) {
                        throw new IllegalStateException("frame " + i + " ran script line " + words[1]
                                                        + " in the JVM, line " + f.line + " headless");
                    }
                    if (frames != null && !frames.get(i).screen.equals(f.screen)) {
                        throw new IllegalStateException("run " + (run + 1) + " showed " + f.screen + " in frame " + i
                                                        + ", the first run " + frames.get(i).screen);
                    }
                    if (frames != null) frames.get(i).ms = Math.min(frames.get(i).ms, f.ms);
                }
                if (frames == null) frames = these;
            }
        } finally {
            Files.deleteIfExists(out);
        }
        report(frames);
    }

    /** Each frame's line, screen and loading screen from the headless run with `seed`. */
    private static List<Frame> screens(String program, Path script, String assets, String seed)
        throws IOException, InterruptedException {
        final Process process = new ProcessBuilder(program, "--script", script.toString(), "--assets", assets,
                                                   "--seed", seed)
                                    .redirectError(ProcessBuilder.Redirect.INHERIT)
                                    .start();
        final String text = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        if (process.waitFor() != 0) throw new IllegalStateException(program + " failed");
        final List<Frame> frames = new ArrayList<>();
        String shown = "";
        boolean wasLoading = false;
        for (String line : text.split("\n")) {
            if (line.isEmpty()) continue;
            final String[] words = line.split(" ");
            final Frame f = new Frame();
            f.line = Integer.parseInt(words[0]);
            f.loading = words[1].equals("1");
            f.screen = words[2];
            f.entered = !f.screen.equals(shown);
            f.fromLoading = f.entered && wasLoading;
            shown = f.screen;
            wasLoading = f.loading;
            frames.add(f);
        }
        return frames;
    }

    private static void report(List<Frame> frames) {
        final double[] ms = new double[frames.size()];
        Frame worst = frames.get(0);
        for (int i = 0; i < ms.length; ++i) {
            ms[i] = frames.get(i).ms;
            if (ms[i] > worst.ms) worst = frames.get(i);
        }
        final double median = Children.percentile(ms, 0.5);
        System.out.printf("JVM host, GL ES through EGL, glFinish each frame: %d frames, median %.3f ms, 99th percentile"
                              + " %.3f ms, worst %.2f ms (%s, script line %d)%n",
                          ms.length, median, Children.percentile(ms, 0.99), worst.ms, worst.screen, worst.line);
        System.out.println("first frame of each screen entered (x median):");
        double worstFromLoading = 0;
        double worstUnderLoading = 0;
        for (int i = 0; i < frames.size(); ++i) {
            final Frame f = frames.get(i);
            if (f.loading) worstUnderLoading = Math.max(worstUnderLoading, f.ms);
            if (!f.entered) continue;
            final double next = i + 1 < frames.size() ? frames.get(i + 1).ms : 0.0;
            System.out.printf("  %-18s %7.2f ms  %5.1fx  next frame %5.2f ms  (script line %d)%s%n", f.screen, f.ms,
                              f.ms / median, next, f.line, f.fromLoading ? "  (via the loading screen)" : "");
            if (f.fromLoading) worstFromLoading = Math.max(worstFromLoading, f.ms / median);
        }
        System.out.printf("worst first frame through the loading screen: %.1fx the median%n", worstFromLoading);
        System.out.printf("worst frame while a loading screen shows: %.2f ms%n", worstUnderLoading);
    }
}
