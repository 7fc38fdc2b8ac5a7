/*
 * Holds the process's VM pointer and builds the phone's bridge from an activity. Attach gets the
 * activity's class loader, makes the executor and the JNI bridge with it, then binds the inbox
 * through the same loader. A failure before the bridge exists ends in Unattached, so callers get a
 * do-nothing bridge rather than null. OnLoad has to run before Attach.
 */
#include "engine/platform/JavaBridgeHost.h"

#include <atomic>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/JavaBridgeAndroidExecutor.h"
#include "engine/platform/JavaBridgeInbox.h"
#include "engine/platform/JavaBridgeJni.h"
#include "engine/platform/JavaBridgeNull.h"
#include "engine/platform/JniSupport.h"

namespace engine {

namespace {

// Atomic, since the thread that loads the library need not be the one that attaches.
std::atomic<JavaVM*> g_vm{nullptr};

std::unique_ptr<JavaBridge> Unattached(const std::string& why) {
    Log::Warning(Str("Java bridge: ", why, "; plugin calls will do nothing"));
    return std::make_unique<JavaBridgeNull>();
}

}  // namespace

void JavaBridgeHost::OnLoad(JavaVM* vm) {
    g_vm.store(vm);
}

JavaVM* JavaBridgeHost::Vm() {
    return g_vm.load();
}

std::unique_ptr<JavaBridge> JavaBridgeHost::Attach(JNIEnv* env, jobject activity) {
    JavaVM* vm = Vm();
    if (!vm) return Unattached("no Java VM was kept when the library loaded");
    if (!env) return Unattached("no Java environment on this thread");
    if (!activity) return Unattached("no activity");
    // One frame frees all the local references made below together.
    if (env->PushLocalFrame(16) != 0) {
        std::string thrown = "no room for local references";
        jni::TakeException(env, thrown);
        return Unattached(thrown);
    }

    std::unique_ptr<JavaBridge> bridge;
    std::string error;
    // Every Android Context has getClassLoader(): the loader of the app's own classes.
    jmethodID getClassLoader =
        env->GetMethodID(env->GetObjectClass(activity), "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = nullptr;
    if (!env->ExceptionCheck() && getClassLoader) loader = env->CallObjectMethod(activity, getClassLoader);
    // The exception is taken first, as a failed lookup leaves both a null ID and a pending
    // exception.
    if (std::string thrown; jni::TakeException(env, thrown) || !getClassLoader) {
        error = Str("the activity gives no class loader (", thrown, ")");
    } else if (!loader) {
        error = "the activity's class loader is null";
    } else if (auto executor = JavaBridgeAndroidExecutor::Create(vm, env, activity, loader, error)) {
        bridge = std::make_unique<JavaBridgeJni>(vm, loader, std::move(executor));
        // A failed bind does not undo the bridge: calls into Java still work, only messages back
        // are missing.
        if (std::string why; !JavaBridgeInbox::Bind(env, loader, why))
            Log::Warning(Str("Java bridge: the plugin cannot send messages to the game: ", why));
    }
    // The loader's local reference ends here; the bridge has made a global one of its own.
    env->PopLocalFrame(nullptr);
    if (!bridge) return Unattached(error);
    Log::Info("Java bridge: attached to the activity");
    return bridge;
}

}  // namespace engine
