package com.tavrel.coinpusher;

// A command of the game's Java bridge, handed to Activity.runOnUiThread. It
// only carries the handle of the native queue it belongs to: the native side
// keeps the commands themselves and runs the oldest one each time a task runs,
// so they run in the order posted. The native method is bound by the engine
// with RegisterNatives when it attaches to the activity.
public final class NativeTask implements Runnable {
    private final long queue;

    public NativeTask(long queue) {
        this.queue = queue;
    }

    @Override
    public void run() {
        runNext(queue);
    }

    private static native void runNext(long queue);
}
