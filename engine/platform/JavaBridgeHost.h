#pragma once
#include <jni.h>

#include <memory>

#include "engine/platform/JavaBridge.h"

namespace engine {

// The phone's set-up of the Java bridge. The library's JNI_OnLoad keeps the
// VM; once the activity is known, Attach builds the JNI bridge over it: its
// classes are found through the activity's class loader and its commands run
// on the activity's UI thread (JavaBridgeAndroidExecutor); the plugin's
// messages to the game come in through JavaBridgeInbox.
class JavaBridgeHost {
public:
    // Keeps the VM the library was loaded into; none forgets it.
    static void OnLoad(JavaVM* vm);
    static JavaVM* Vm();

    // `env` is the calling thread's; `activity` is an android.app.Activity or
    // anything with its getClassLoader() and runOnUiThread(Runnable). With no
    // VM kept, no activity, or an activity that lacks either (or whose loader
    // has no com.tavrel.coinpusher.NativeTask): one warning and a bridge that
    // does nothing. Never leaves a Java exception pending.
    static std::unique_ptr<JavaBridge> Attach(JNIEnv* env, jobject activity);
};

}  // namespace engine
