/*
 * Runs posted jobs on one thread, fed from a deque under m_mutex. Post signals m_wake to start
 * work, and the worker signals m_idle once the deque is empty, which releases WaitIdle.
 */
#include "engine/io/WorkQueue.h"

#include <exception>

#include "engine/log/Log.h"

namespace engine {

WorkQueue::WorkQueue(std::string name) : m_name(std::move(name)) {
    // Started in the body, when every member Run uses has been constructed.
    m_worker = std::thread([this] { Run(); });
}

WorkQueue::~WorkQueue() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void WorkQueue::Post(Job job) {
    // Calling an empty function would throw in the worker.
    if (!job) return;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void WorkQueue::WaitIdle() {
    if (IsWorkerThread()) return;
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_running; });
}

bool WorkQueue::IsIdle() const {
    std::lock_guard lock(m_mutex);
    return m_jobs.empty() && !m_running;
}

size_t WorkQueue::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_jobs.size() + (m_running ? 1 : 0);
}

void WorkQueue::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty()) return;  // stopping, and nothing is left to do
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Set under the same lock as the pop, so the queue never looks idle while a job is in
        // hand.
        m_running = true;
        lock.unlock();
        // A failing job must not take the worker (and every later save) with it.
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(Str(m_name, ": a job failed: ", e.what()));
        } catch (...) {
            Log::Error(Str(m_name, ": a job failed"));
        }
        // Frees what the job captured before the queue can report idle, and outside the lock.
        job = nullptr;
        lock.lock();
        m_running = false;
        if (m_jobs.empty()) m_idle.notify_all();
    }
}

WorkQueue& WorkQueue::Shared() {
    // Destroyed at normal exit, which finishes the jobs still queued.
    static WorkQueue queue("background saves");
    return queue;
}

}  // namespace engine
