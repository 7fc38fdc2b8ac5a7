package com.tavrel.coinpusher;

// The plugin's way to the game: a message with one text to the components of
// a named scene node, which answer to the method name. It may be sent from any
// thread; the game delivers it on its main thread at its next frame. The
// native method is bound by the engine when it sets up its Java bridge.
public final class GameMessages {
    private GameMessages() {}

    public static native void sendMessage(String node, String method, String message);
}
