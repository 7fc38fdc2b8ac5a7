#pragma once
#include <jni.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// Runs the bridge's commands one at a time, in the order posted, on one
// thread attached to the Java VM. It stands in for the phone's UI thread; a
// phone's set-up may derive from it to post to the real one instead.
class JavaBridgeExecutor {
public:
    using Task = std::function<void(JNIEnv* env)>;

    explicit JavaBridgeExecutor(JavaVM* vm, std::string threadName = "JavaBridge UI");
    // Runs what is still queued, then detaches and ends the thread.
    virtual ~JavaBridgeExecutor();
    JavaBridgeExecutor(const JavaBridgeExecutor&) = delete;
    JavaBridgeExecutor& operator=(const JavaBridgeExecutor&) = delete;

    virtual void Post(Task task);
    // Blocks until every task posted so far has run.
    virtual void WaitIdle();

protected:
    struct NoThread {};
    // For executors that post elsewhere (the phone's UI thread): starts no thread of its own.
    explicit JavaBridgeExecutor(NoThread) : m_vm(nullptr) {}

private:
    void Run();

    JavaVM* m_vm;
    std::string m_threadName;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    std::deque<Task> m_tasks;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace engine
