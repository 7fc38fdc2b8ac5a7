package bridgetest;

// A runnable whose body is a native function the tests bind, to run test code
// on the activity's UI thread outside the bridge's own tasks.
public final class NativeCallback implements Runnable {
    @Override
    public void run() { call(); }

    private static native void call();
}
