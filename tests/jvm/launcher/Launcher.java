import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Starts the JVM test the way an Android app starts the game: the game's Java classes, the host
 * classes and the test driver come from a class loader of their own (parent: the platform loader,
 * so nothing is found on the system class path), and the library is loaded from there.
 *
 * <p>Usage: Launcher CLASS_FOLDERS(path-separated) DRIVER_ARGS...
 */
public final class Launcher {
    public static void main(String[] args) throws Exception {
        final String[] folders = args[0].split(File.pathSeparator);
        final URL[] urls = new URL[folders.length];
        for (int i = 0; i < folders.length; ++i) urls[i] = new File(folders[i]).toURI().toURL();
        final String[] driverArgs = new String[args.length - 1];
        System.arraycopy(args, 1, driverArgs, 0, driverArgs.length);

        try (URLClassLoader hostLoader = new URLClassLoader("felquist-host", urls, ClassLoader.getPlatformClassLoader())) {
            final Class<?> driver = Class.forName("org.felquist.test.GameRun", true, hostLoader);
            final Method run = driver.getMethod("run", String[].class);
            final int status = (Integer) run.invoke(null, (Object) driverArgs);
            System.out.flush();
            System.exit(status);
        }
    }
}
