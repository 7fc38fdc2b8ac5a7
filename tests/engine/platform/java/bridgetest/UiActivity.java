package bridgetest;

import java.io.File;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayDeque;

// Stands in for the phone's activity: a class loader of its own that sees the
// plugin classes, and a UI thread of its own that runs what runOnUiThread is
// given, in order. The tests can hold that thread to line up work behind it.
public class UiActivity {
    private static final CallLog calls = new CallLog();

    protected final Thread ui;
    private final ClassLoader loader;
    private final ArrayDeque<Runnable> queue = new ArrayDeque<>();
    private boolean held = false;
    private boolean running = false;
    private boolean finished = false;

    public UiActivity(String pluginClassPath) throws MalformedURLException {
        loader = new URLClassLoader(new URL[] {new File(pluginClassPath).toURI().toURL()},
                                    UiActivity.class.getClassLoader());
        ui = new Thread(this::loop, "Activity UI");
        ui.setDaemon(true);
        ui.start();
    }

    public ClassLoader getClassLoader() { return loader; }

    // As on the phone: on the UI thread itself the action runs at once.
    public void runOnUiThread(Runnable action) {
        if (Thread.currentThread() == ui) {
            action.run();
            return;
        }
        synchronized (queue) {
            queue.add(action);
            queue.notifyAll();
        }
    }

    public void hold() {
        synchronized (queue) {
            held = true;
        }
    }

    public void release() {
        synchronized (queue) {
            held = false;
            queue.notifyAll();
        }
    }

    // Blocks until the UI thread has run everything given to it so far.
    public void sync() throws InterruptedException {
        synchronized (queue) {
            while (!queue.isEmpty() || running) queue.wait();
        }
    }

    public void finish() throws InterruptedException {
        synchronized (queue) {
            finished = true;
            queue.notifyAll();
        }
        ui.join();
    }

    private void loop() {
        for (;;) {
            Runnable next;
            synchronized (queue) {
                try {
                    while (!finished && (held || queue.isEmpty())) queue.wait();
                } catch (InterruptedException e) {
                    return;
                }
                if (finished) return;
                next = queue.poll();
                running = true;
            }
            // On the phone this would end the app; here it leaves a line the tests look for.
            try {
                next.run();
            } catch (Throwable t) {
                record("uncaught " + t);
            }
            synchronized (queue) {
                running = false;
                queue.notifyAll();
            }
        }
    }

    public static void record(String call) { calls.record(call); }

    public static String takeCalls() { return calls.take(); }
}
