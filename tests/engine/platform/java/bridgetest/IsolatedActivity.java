package bridgetest;

import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;

// An activity whose class loader sees none of the app's classes: the game's
// task class is missing, as in an app packaged without it.
public class IsolatedActivity extends UiActivity {
    private final ClassLoader empty = new URLClassLoader(new URL[0], null);

    public IsolatedActivity(String pluginClassPath) throws MalformedURLException {
        super(pluginClassPath);
    }

    @Override
    public ClassLoader getClassLoader() { return empty; }
}
