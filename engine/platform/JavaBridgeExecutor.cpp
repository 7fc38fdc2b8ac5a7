/*
 * Feeds one worker thread, attached to the Java VM, from a locked queue. Post and the destructor
 * wake Run through m_wake, and Run tells WaitIdle through m_idle that the queue has drained.
 * m_mutex guards the queue and both flags but is let go while a task runs, so a task may itself
 * post more.
 */
#include "engine/platform/JavaBridgeExecutor.h"

#include <exception>

#include "engine/log/Log.h"

namespace engine {

JavaBridgeExecutor::JavaBridgeExecutor(JavaVM* vm, std::string threadName)
    : m_vm(vm), m_threadName(std::move(threadName)) {
    // Started in the body, once the members Run reads are in place.
    m_thread = std::thread([this] { Run(); });
}

JavaBridgeExecutor::~JavaBridgeExecutor() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void JavaBridgeExecutor::Post(Task task) {
    if (!task) return;
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void JavaBridgeExecutor::WaitIdle() {
    // A task waiting here for its own end would block for good, as m_running stays true until it
    // returns.
    if (std::this_thread::get_id() == m_thread.get_id()) return;
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_tasks.empty() && !m_running; });
}

void JavaBridgeExecutor::Run() {
    JNIEnv* env = nullptr;
    JavaVMAttachArgs attach{JNI_VERSION_1_6, const_cast<char*>(m_threadName.c_str()), nullptr};
    // A daemon, so the VM never waits for this thread when it shuts down.
    if (!m_vm || m_vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &attach) != JNI_OK) {
        env = nullptr;
        Log::Warning("Java bridge: cannot attach the UI thread to the Java VM");
    }
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
        // Awake with nothing queued means stopping; while tasks remain, stopping does not end the
        // loop.
        if (m_tasks.empty()) break;
        Task task = std::move(m_tasks.front());
        m_tasks.pop_front();
        m_running = true;
        lock.unlock();
        // Without an environment the tasks are still taken off and dropped, so WaitIdle and the
        // destructor do not hang.
        if (env) {
            try {
                task(env);
            } catch (const std::exception& e) {
                Log::Warning(Str("Java bridge: ", e.what()));
            }
        }
        // Frees what the task captured while the thread is still attached, outside the lock and
        // before idle is reported.
        task = nullptr;
        lock.lock();
        m_running = false;
        if (m_tasks.empty()) m_idle.notify_all();
    }
    lock.unlock();
    if (env) m_vm->DetachCurrentThread();
}

}  // namespace engine
