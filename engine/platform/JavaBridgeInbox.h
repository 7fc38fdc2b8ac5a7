#pragma once
#include <jni.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/EngineSystem.h"

namespace engine {

// Messages from the Java plugin to the game. The plugin names a node, a
// method and one text; it may send from any thread (its UI thread, a thread of
// its own). The inbox keeps them in the order they came and, at the start of
// the next frame and on the main thread, hands each to the components of the
// first active node of that name in the loaded scenes that answer to the
// method (Component::OnMessage, the text as a std::string), so no receiver
// needs a lock. A message that finds no node or no receiver is one warning.
//
// On the Java side the plugin calls the static native
// com.tavrel.coinpusher.GameMessages.sendMessage(String node, String method,
// String message), bound here when the bridge is set up.
class JavaBridgeInbox : public EngineSystem {
public:
    static constexpr const char* MESSAGE_CLASS = "com.tavrel.coinpusher.GameMessages";

    // From any thread.
    static void Post(std::string nodeName, std::string methodName, std::string message);

    // Binds sendMessage of the message class found through `classLoader` (the
    // system loader when null). False, with the reason in `error`, when the
    // class is missing or cannot be bound; no Java exception is left pending.
    static bool Bind(JNIEnv* env, jobject classLoader, std::string& error);

    // Messages that came in since the process started, delivered or not.
    static uint64_t ReceivedCount();
    // Blocks the calling thread until `count` messages have come in or `limit`
    // has passed; true when they have. For tools that wait on the plugin.
    static bool WaitForReceived(uint64_t count, std::chrono::milliseconds limit);
    // Messages waiting for the next frame.
    static size_t PendingCount();

    // Before the other systems, so that a message is seen in the frame that follows it.
    int Order() const override { return -100; }
    void PlatformEvents() override;
};

}  // namespace engine
