#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// One background worker running jobs one at a time in the order posted. Used
// for the writes of save files: a job owns the snapshot it writes, made on the
// main thread before posting.
class WorkQueue {
public:
    using Job = std::function<void()>;

    explicit WorkQueue(std::string name = "work queue");
    // Runs the jobs still queued, then stops the worker.
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    void Post(Job job);
    // Blocks until every job posted so far has run. Returns at once when
    // called from a job (waiting there would never end).
    void WaitIdle();
    bool IsIdle() const;
    size_t Pending() const;
    bool IsWorkerThread() const { return std::this_thread::get_id() == m_worker.get_id(); }

    // The process-wide queue for background saves.
    static WorkQueue& Shared();

private:
    void Run();

    std::string m_name;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_running = false;  // a job is being run right now
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace engine
