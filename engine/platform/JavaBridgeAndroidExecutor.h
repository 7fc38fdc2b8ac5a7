#pragma once
#include <jni.h>

#include <memory>
#include <string>

#include "engine/platform/JavaBridgeExecutor.h"

namespace engine {

// Runs the bridge's commands on an Android activity's UI thread: each Post
// hands a com.tavrel.coinpusher.NativeTask to the activity's runOnUiThread.
// The commands stay in a native queue and each task that runs takes the
// oldest, so they run once each, in the order posted, whatever order the Java
// side runs the tasks in. Tasks that run after the executor is gone find no
// queue and do nothing.
class JavaBridgeAndroidExecutor : public JavaBridgeExecutor {
public:
    static constexpr const char* TASK_CLASS = "com.tavrel.coinpusher.NativeTask";

    // Finds the activity's runOnUiThread and the task class through
    // `classLoader`, and binds the task's native method. None, with the reason
    // in `error`, when any of it is missing; no Java exception is left pending.
    static std::unique_ptr<JavaBridgeAndroidExecutor> Create(JavaVM* vm, JNIEnv* env, jobject activity,
                                                             jobject classLoader, std::string& error);
    // Commands not yet started are dropped (the UI thread may itself be
    // waiting for the game thread while the game shuts down); one already
    // running on the UI thread is waited for.
    ~JavaBridgeAndroidExecutor() override;

    void Post(Task task) override;
    // From any other thread: blocks until every command posted so far has run
    // on the UI thread. On the UI thread itself, where blocking would never
    // end, it runs the waiting commands there and then, in order; a command
    // further up the same thread's stack is not waited for.
    void WaitIdle() override;

private:
    struct Queue;

    JavaBridgeAndroidExecutor(JavaVM* vm, JNIEnv* env, jobject activity, jmethodID runOnUiThread,
                              jclass taskClass, jmethodID taskInit, jobject uiThread);
    bool OnUiThread(JNIEnv* env) const;
    // NativeTask.runNext, bound with RegisterNatives.
    static void JNICALL RunNext(JNIEnv* env, jclass taskClass, jlong handle);

    JavaVM* m_vm;
    std::shared_ptr<Queue> m_queue;
    jlong m_handle = 0;
    jobject m_activity = nullptr;  // global reference
    jmethodID m_runOnUiThread = nullptr;
    jclass m_taskClass = nullptr;  // global reference
    jmethodID m_taskInit = nullptr;
    // The activity's main-looper thread (a java.lang.Thread global
    // reference) when the activity tells it; else the UI thread is known once
    // it has run a command.
    jobject m_uiThread = nullptr;
    jclass m_threadClass = nullptr;  // global reference
    jmethodID m_currentThread = nullptr;
};

}  // namespace engine
