package bridgetest;

import java.net.MalformedURLException;

// An activity that refuses every runnable, as one that is going away might.
public class ClosedActivity extends UiActivity {
    public ClosedActivity(String pluginClassPath) throws MalformedURLException {
        super(pluginClassPath);
    }

    @Override
    public void runOnUiThread(Runnable action) {
        throw new IllegalStateException("the activity is finishing");
    }
}
