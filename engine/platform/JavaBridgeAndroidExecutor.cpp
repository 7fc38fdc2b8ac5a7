#include "engine/platform/JavaBridgeAndroidExecutor.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "engine/log/Log.h"
#include "engine/platform/JniSupport.h"

namespace engine {

namespace {

// Calls a method without arguments by reflection, whatever type it declares
// (Android's getMainLooper answers an android.os.Looper). None when it is
// missing or throws.
jobject CallByName(JNIEnv* env, jobject target, const char* methodName) {
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getMethod = env->GetMethodID(
        classClass, "getMethod", "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;");
    jobject method =
        env->CallObjectMethod(env->GetObjectClass(target), getMethod, env->NewStringUTF(methodName), nullptr);
    jobject result = nullptr;
    if (!env->ExceptionCheck() && method)
        result = env->CallObjectMethod(target, env->FromReflectedMethod(method));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return result;
}

}  // namespace

struct JavaBridgeAndroidExecutor::Queue {
    std::mutex mutex;
    std::condition_variable idle;
    std::deque<Task> tasks;
    size_t posted = 0;  // tasks handed to the activity that have not run yet; never fewer than `tasks`
    int running = 0;
    bool closed = false;
    std::atomic<std::thread::id> uiThread{};  // the last thread that ran a command

    // Runs the oldest waiting command on this thread; false when there is none.
    bool RunOldest(JNIEnv* env) {
        Task task;
        {
            std::lock_guard lock(mutex);
            if (closed || tasks.empty()) return false;
            task = std::move(tasks.front());
            tasks.pop_front();
            ++running;
        }
        uiThread.store(std::this_thread::get_id());
        // Nothing may escape into the UI thread's Java frames: an uncaught
        // exception there ends the app.
        try {
            task(env);
        } catch (const std::exception& e) {
            Log::Warning(Str("Java bridge: ", e.what()));
        } catch (...) {
            Log::Warning("Java bridge: a command failed");
        }
        std::string error;
        if (jni::TakeException(env, error)) Log::Warning(Str("Java bridge: a command left ", error));
        task = nullptr;
        std::lock_guard lock(mutex);
        --running;
        if (tasks.empty() && running == 0) idle.notify_all();
        return true;
    }

    // The queues by handle, for the tasks that come back from Java. Never
    // destroyed: UI threads may still run tasks while the process exits.
    static std::mutex& RegistryMutex() {
        static auto* m = new std::mutex;
        return *m;
    }
    static std::map<jlong, std::shared_ptr<Queue>>& Registry() {
        static auto* queues = new std::map<jlong, std::shared_ptr<Queue>>;
        return *queues;
    }
};

void JNICALL JavaBridgeAndroidExecutor::RunNext(JNIEnv* env, jclass, jlong handle) {
    std::shared_ptr<Queue> queue;
    {
        std::lock_guard lock(Queue::RegistryMutex());
        auto found = Queue::Registry().find(handle);
        if (found != Queue::Registry().end()) queue = found->second;
    }
    if (!queue) return;  // the bridge is gone, and its commands with it
    {
        std::lock_guard lock(queue->mutex);
        if (queue->posted > 0) --queue->posted;
    }
    queue->RunOldest(env);
}

std::unique_ptr<JavaBridgeAndroidExecutor> JavaBridgeAndroidExecutor::Create(JavaVM* vm, JNIEnv* env,
                                                                             jobject activity,
                                                                             jobject classLoader,
                                                                             std::string& error) {
    if (!vm || !env || !activity || !classLoader) {
        error = "no activity or class loader";
        return nullptr;
    }
    if (env->PushLocalFrame(16) != 0) {
        jni::TakeException(env, error);
        return nullptr;
    }
    std::unique_ptr<JavaBridgeAndroidExecutor> made;
    jmethodID runOnUiThread =
        env->GetMethodID(env->GetObjectClass(activity), "runOnUiThread", "(Ljava/lang/Runnable;)V");
    std::string why;
    if (jni::TakeException(env, why) || !runOnUiThread) {
        error = Str("the activity has no runOnUiThread(Runnable) (", why, ")");
    } else {
        // Through the app's loader: from a thread the VM did not start, JNI's
        // own FindClass sees only the system classes.
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        jmethodID loadClass =
            env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        auto taskClass =
            static_cast<jclass>(env->CallObjectMethod(classLoader, loadClass, env->NewStringUTF(TASK_CLASS)));
        jmethodID taskInit = nullptr;
        if (!jni::TakeException(env, why) && taskClass)
            taskInit = env->GetMethodID(taskClass, "<init>", "(J)V");
        JNINativeMethod runNext{const_cast<char*>("runNext"), const_cast<char*>("(J)V"),
                                reinterpret_cast<void*>(&JavaBridgeAndroidExecutor::RunNext)};
        if (jni::TakeException(env, why) || !taskInit) {
            error = Str("no task class ", TASK_CLASS, " (", why, ")");
        } else if (env->RegisterNatives(taskClass, &runNext, 1) != JNI_OK || jni::TakeException(env, why)) {
            error = Str("cannot bind ", TASK_CLASS, ".runNext (", why, ")");
        } else {
            jobject looper = CallByName(env, activity, "getMainLooper");
            jobject uiThread = looper ? CallByName(env, looper, "getThread") : nullptr;
            jclass threadClass = env->FindClass("java/lang/Thread");
            if (uiThread && !env->IsInstanceOf(uiThread, threadClass)) uiThread = nullptr;
            made.reset(new JavaBridgeAndroidExecutor(vm, env, activity, runOnUiThread, taskClass, taskInit,
                                                     uiThread));
        }
    }
    env->PopLocalFrame(nullptr);
    return made;
}

JavaBridgeAndroidExecutor::JavaBridgeAndroidExecutor(JavaVM* vm, JNIEnv* env, jobject activity,
                                                     jmethodID runOnUiThread, jclass taskClass,
                                                     jmethodID taskInit, jobject uiThread)
    // Commands go to the activity's UI thread: the base starts no thread.
    : JavaBridgeExecutor(NoThread{}),
      m_vm(vm),
      m_queue(std::make_shared<Queue>()),
      m_activity(env->NewGlobalRef(activity)),
      m_runOnUiThread(runOnUiThread),
      m_taskClass(static_cast<jclass>(env->NewGlobalRef(taskClass))),
      m_taskInit(taskInit) {
    if (uiThread) m_uiThread = env->NewGlobalRef(uiThread);
    jclass threadClass = env->FindClass("java/lang/Thread");
    m_threadClass = static_cast<jclass>(env->NewGlobalRef(threadClass));
    m_currentThread = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    env->DeleteLocalRef(threadClass);
    static std::atomic<jlong> next{1};
    m_handle = next++;
    std::lock_guard lock(Queue::RegistryMutex());
    Queue::Registry().emplace(m_handle, m_queue);
}

JavaBridgeAndroidExecutor::~JavaBridgeAndroidExecutor() {
    {
        std::lock_guard lock(Queue::RegistryMutex());
        Queue::Registry().erase(m_handle);
    }
    JNIEnv* env = jni::EnvFor(m_vm);
    bool onUiThread = OnUiThread(env);
    std::deque<Task> dropped;
    {
        std::unique_lock lock(m_queue->mutex);
        m_queue->closed = true;
        dropped.swap(m_queue->tasks);
        // The running command still uses the bridge's classes. On the UI
        // thread it is further up this very stack and cannot be waited for.
        if (!onUiThread) m_queue->idle.wait(lock, [this] { return m_queue->running == 0; });
    }
    if (!dropped.empty())
        Log::Info(Str("Java bridge: ", dropped.size(), " commands dropped: the bridge is going"));
    dropped.clear();
    if (!env) return;
    env->DeleteGlobalRef(m_activity);
    env->DeleteGlobalRef(m_taskClass);
    if (m_uiThread) env->DeleteGlobalRef(m_uiThread);
    if (m_threadClass) env->DeleteGlobalRef(m_threadClass);
}

bool JavaBridgeAndroidExecutor::OnUiThread(JNIEnv* env) const {
    if (m_queue->uiThread.load() == std::this_thread::get_id()) return true;
    if (!env || !m_uiThread || !m_currentThread) return false;
    jobject current = env->CallStaticObjectMethod(m_threadClass, m_currentThread);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return false;
    }
    bool same = env->IsSameObject(current, m_uiThread) == JNI_TRUE;
    env->DeleteLocalRef(current);
    return same;
}

void JavaBridgeAndroidExecutor::Post(Task task) {
    if (!task) return;
    JNIEnv* env = jni::EnvFor(m_vm);
    if (!env) {
        Log::Warning("Java bridge: this thread cannot reach the Java VM");
        return;
    }
    {
        std::lock_guard lock(m_queue->mutex);
        m_queue->tasks.push_back(std::move(task));
        ++m_queue->posted;
    }
    // On the UI thread itself, Android runs the task before runOnUiThread returns.
    jobject runnable = env->NewObject(m_taskClass, m_taskInit, m_handle);
    if (runnable && !env->ExceptionCheck()) env->CallVoidMethod(m_activity, m_runOnUiThread, runnable);
    std::string error = "no task was made";
    bool failed = jni::TakeException(env, error) || !runnable;
    if (runnable) env->DeleteLocalRef(runnable);
    if (!failed) return;
    // No task will come for this command: drop it, or WaitIdle would wait for it forever.
    std::deque<Task> dropped;
    {
        std::lock_guard lock(m_queue->mutex);
        if (m_queue->posted > 0) --m_queue->posted;
        while (m_queue->tasks.size() > m_queue->posted) {
            dropped.push_front(std::move(m_queue->tasks.back()));
            m_queue->tasks.pop_back();
        }
        if (m_queue->tasks.empty() && m_queue->running == 0) m_queue->idle.notify_all();
    }
    Log::Warning(Str("Java bridge: cannot post to the UI thread: ", error));
}

void JavaBridgeAndroidExecutor::WaitIdle() {
    JNIEnv* env = jni::EnvFor(m_vm);
    if (env && OnUiThread(env)) {
        while (m_queue->RunOldest(env)) {
        }
        return;
    }
    std::unique_lock lock(m_queue->mutex);
    m_queue->idle.wait(lock, [this] { return m_queue->tasks.empty() && m_queue->running == 0; });
}

}  // namespace engine
