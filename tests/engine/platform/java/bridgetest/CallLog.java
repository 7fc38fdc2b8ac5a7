package bridgetest;

// A record of calls, each as "name(arguments)@thread;", that the tests read back.
final class CallLog {
    private final StringBuilder calls = new StringBuilder();

    synchronized void record(String call) {
        calls.append(call).append('@').append(Thread.currentThread().getName()).append(';');
    }

    // Everything recorded since the last take.
    synchronized String take() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }
}
