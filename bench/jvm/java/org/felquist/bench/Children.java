package org.felquist.bench;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/** Runs a benchmark's class in a fresh JVM of the same Java, without -Xcheck:jni, and gives its output. */
final class Children {
    private Children() {}

    static String run(Class<?> main, List<String> args) throws IOException, InterruptedException {
        final List<String> command = new ArrayList<>();
        command.add(ProcessHandle.current().info().command().orElse("java"));
        command.addAll(List.of("-Xmx256m", "-XX:+UseSerialGC", "-XX:-UsePerfData", "-Djava.awt.headless=true", "-cp",
                               System.getProperty("java.class.path"), main.getName()));
        command.addAll(args);
        final Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        final String out = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        final int status = process.waitFor();
        if (status != 0) throw new IllegalStateException(main.getSimpleName() + " failed (" + status + "):\n" + out);
        return out;
    }

    /** The value at fraction {@code p} of the sorted values, at the nearest index (as morning_frames takes it). */
    static double percentile(double[] values, double p) {
        final double[] sorted = values.clone();
        java.util.Arrays.sort(sorted);
        return sorted[(int) (p * (sorted.length - 1) + 0.5)];
    }
}
