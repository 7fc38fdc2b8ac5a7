/*
 * Carries messages from Java threads to nodes on the game's side through one process-wide queue.
 * Bind registers the native SendMessage with the Java class; SendMessage turns the Java strings
 * into C++ ones and calls Post, which queues them under the inbox's mutex. PlatformEvents later
 * empties the queue, looks up each node by name and delivers the text. WaitForReceived sleeps on
 * the condition that Post signals.
 */
#include "engine/platform/JavaBridgeInbox.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/platform/JniSupport.h"

namespace engine {

namespace {

struct Message {
    std::string node, method, text;
};

// Never destroyed: a plugin thread may still send while the process exits.
struct Inbox {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Message> waiting;
    // Goes up with each Post and never down, so a waiter still counts messages that were already
    // delivered.
    uint64_t received = 0;
};

Inbox& TheInbox() {
    static auto* inbox = new Inbox;
    return *inbox;
}

// The jstring arguments are valid only during this call, so they are converted before anything is
// queued.
void JNICALL SendMessage(JNIEnv* env, jclass, jstring node, jstring method, jstring message) {
    JavaBridgeInbox::Post(jni::ToUtf8(env, node), jni::ToUtf8(env, method), jni::ToUtf8(env, message));
}

// Depth first, a parent before its children. An inactive node ends the search of its whole branch,
// so an active match lower down in another branch can still be found.
Node* FindActive(Node* node, const std::string& name) {
    if (!node->ActiveInHierarchy()) return nullptr;
    if (node->GetName() == name) return node;
    for (size_t i = 0; i < node->GetChildCount(); ++i)
        if (Node* found = FindActive(node->GetChild(i), name)) return found;
    return nullptr;
}

Node* FindNodeNamed(const std::string& name) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    for (Scene* scene : engine->Scenes().AllScenes())
        for (Node* root : scene->GetRootNodes())
            if (Node* found = FindActive(root, name)) return found;
    return nullptr;
}

}  // namespace

void JavaBridgeInbox::Post(std::string nodeName, std::string methodName, std::string message) {
    Inbox& inbox = TheInbox();
    {
        std::lock_guard lock(inbox.mutex);
        inbox.waiting.push_back({std::move(nodeName), std::move(methodName), std::move(message)});
        ++inbox.received;
    }
    // Wakes every waiter, since each may be waiting for a different count.
    inbox.arrived.notify_all();
}

bool JavaBridgeInbox::Bind(JNIEnv* env, jobject classLoader, std::string& error) {
    if (!env) {
        error = "no Java environment";
        return false;
    }
    if (env->PushLocalFrame(16) != 0) {
        jni::TakeException(env, error);
        return false;
    }
    bool bound = false;
    std::string why;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jobject loader = classLoader;
    if (!loader && loaderClass) {
        jmethodID system =
            env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
        if (system) loader = env->CallStaticObjectMethod(loaderClass, system);
    }
    jmethodID loadClass =
        loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;")
                    : nullptr;
    jclass cls = nullptr;
    // No Java method may be called with an exception pending, so failures of the lookups above are
    // taken first. loadClass wants the name with dots, unlike JNI's FindClass, which wants
    // slashes.
    if (!jni::TakeException(env, why) && loader && loadClass)
        cls =
            static_cast<jclass>(env->CallObjectMethod(loader, loadClass, jni::NewString(env, MESSAGE_CLASS)));
    // The signature is three Strings and no result; it has to agree with SendMessage's parameters
    // after the environment and the class.
    JNINativeMethod send{const_cast<char*>("sendMessage"),
                         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                         reinterpret_cast<void*>(&SendMessage)};
    if (jni::TakeException(env, why) || !cls)
        error = Str("no message class ", MESSAGE_CLASS, " (", why, ")");
    else if (env->RegisterNatives(cls, &send, 1) != JNI_OK || jni::TakeException(env, why))
        error = Str("cannot bind ", MESSAGE_CLASS, ".sendMessage (", why, ")");
    else
        bound = true;
    env->PopLocalFrame(nullptr);
    return bound;
}

uint64_t JavaBridgeInbox::ReceivedCount() {
    Inbox& inbox = TheInbox();
    std::lock_guard lock(inbox.mutex);
    return inbox.received;
}

size_t JavaBridgeInbox::PendingCount() {
    Inbox& inbox = TheInbox();
    std::lock_guard lock(inbox.mutex);
    return inbox.waiting.size();
}

bool JavaBridgeInbox::WaitForReceived(uint64_t count, std::chrono::milliseconds limit) {
    Inbox& inbox = TheInbox();
    std::unique_lock lock(inbox.mutex);
    // The condition is tested before sleeping, so a count already reached returns at once; after
    // the limit the result is that of a last test.
    return inbox.arrived.wait_for(lock, limit, [&] { return inbox.received >= count; });
}

void JavaBridgeInbox::PlatformEvents() {
    std::deque<Message> messages;
    {
        Inbox& inbox = TheInbox();
        std::lock_guard lock(inbox.mutex);
        // Swapped out so that delivery runs without the lock: a receiver may cause another Post
        // without a deadlock, and that message waits for the next call.
        messages.swap(inbox.waiting);
    }
    for (const Message& m : messages) {
        // Looked up anew for each message, as an earlier one may have changed which nodes are
        // active.
        Node* node = FindNodeNamed(m.node);
        if (!node) {
            Log::Warning(Str("Java message ", m.method, ": no active node named ", m.node));
            continue;
        }
        // The text travels as a std::any holding a std::string, so a receiver has to cast to
        // exactly that type.
        if (node->SendMessage(m.method, std::any(m.text)) == 0)
            Log::Warning(Str("Java message ", m.method, ": nothing on ", m.node, " answers it"));
    }
}

}  // namespace engine
