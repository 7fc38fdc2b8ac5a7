package bridgetest;

import java.net.MalformedURLException;

// An activity that also tells its main looper, as every Android activity does.
public class LooperActivity extends UiActivity {
    public LooperActivity(String pluginClassPath) throws MalformedURLException {
        super(pluginClassPath);
    }

    // Android answers an android.os.Looper; only its getThread() matters to the bridge.
    public MainLooper getMainLooper() { return new MainLooper(ui); }

    public static final class MainLooper {
        private final Thread thread;

        MainLooper(Thread thread) { this.thread = thread; }

        public Thread getThread() { return thread; }
    }
}
