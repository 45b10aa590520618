package org.felquist.bench;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Load to first drawn frame: each library launched in a fresh JVM (see {@link Launch}) RUNS times,
 * the libraries taking turns run by run, in an order shuffled each turn, so the machine's load
 * falls on all alike, against the bare probe; prints each one's median of every phase and its multiple of the probe's.
 *
 * <p>Arguments: --egl LIB --zip FILE --bare LIB [--runs N] NAME=LIB... (the game libraries to
 * compare, e.g. before=... after=...).
 */
public final class LaunchBench {
    private static final Pattern LINE = Pattern.compile("felquist-launch: (.*)");
    private static final String[] PHASES = {"total", "load", "context", "created", "changed", "frame"};

    public static void main(String[] args) throws Exception {
        String egl = null, zip = null, bare = null;
        int runs = 15;
        final Map<String, String> libraries = new LinkedHashMap<>();
        for (int i = 0; i < args.length; ++i) {
            switch (args[i]) {
                case "--egl": egl = args[++i]; break;
                case "--zip": zip = args[++i]; break;
                case "--bare": bare = args[++i]; break;
                case "--runs": runs = Integer.parseInt(args[++i]); break;
                default: {
                    final int eq = args[i].indexOf('=');
                    if (eq <= 0) throw new IllegalArgumentException("unknown argument " + args[i]);
                    libraries.put(args[i].substring(0, eq), args[i].substring(eq + 1));
                }
            }
        }
        final Map<String, List<String>> variants = new LinkedHashMap<>();
        variants.put("bare probe", List.of("--egl", egl, "--bare", bare));
        for (Map.Entry<String, String> e : libraries.entrySet()) {
            variants.put(e.getKey(), List.of("--egl", egl, "--library", e.getValue(), "--zip", zip));
        }
        final Map<String, double[][]> times = new LinkedHashMap<>();
        for (String name : variants.keySet()) times.put(name, new double[PHASES.length][runs]);
        final List<Map.Entry<String, List<String>>> order = new ArrayList<>(variants.entrySet());
        final java.util.Random shuffle = new java.util.Random(35);
        for (int run = 0; run < runs; ++run) {
            java.util.Collections.shuffle(order, shuffle);  // no library always first after another
            for (Map.Entry<String, List<String>> v : order) {
                final String out = Children.run(Launch.class, v.getValue());
                final Matcher m = LINE.matcher(out);
                if (!m.find()) throw new IllegalStateException(v.getKey() + " printed no times:\n" + out);
                final String[] words = m.group(1).split(" ");
                for (int p = 0; p < PHASES.length; ++p) {
                    times.get(v.getKey())[p][run] = Double.parseDouble(words[2 * p + 1]);
                }
            }
        }
        System.out.printf("load to first drawn frame, medians of %d fresh JVMs each, taking turns (ms):%n", runs);
        final StringBuilder head = new StringBuilder(String.format("  %-12s", ""));
        for (String p : PHASES) head.append(String.format(" %8s", p));
        System.out.println(head + "   x probe");
        final double probe = Children.percentile(times.get("bare probe")[0], 0.5);
        for (Map.Entry<String, double[][]> e : times.entrySet()) {
            final StringBuilder row = new StringBuilder(String.format("  %-12s", e.getKey()));
            for (double[] phase : e.getValue()) row.append(String.format(" %8.2f", Children.percentile(phase, 0.5)));
            System.out.println(row + String.format("   %5.2fx", Children.percentile(e.getValue()[0], 0.5) / probe));
        }
    }
}
