/*
 * Checks a queue that runs posted jobs on a worker thread: their order, failures, waiting and
 * destruction. Jobs write to locals captured by reference, and the test thread reads these after
 * WaitIdle or the queue's destructor has returned, which is what keeps the two threads apart.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/io/WorkQueue.h"
#include "engine/log/Log.h"

using namespace engine;

TEST(WorkQueue, RunsJobsOneAtATimeInPostingOrderOnOneWorker) {
    WorkQueue queue;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::atomic<int> inside{0};
    bool overlapped = false;
    for (int i = 0; i < 500; ++i)
        queue.Post([&, i] {
            // fetch_add returns the count from before the call, so anything but 0 means another
            // job was between its add and its subtract.
            if (inside.fetch_add(1) != 0) overlapped = true;
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
            inside.fetch_sub(1);
        });
    queue.WaitIdle();
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_FALSE(overlapped);
    for (auto id : threads)
        EXPECT_EQ(id, threads.front());
    EXPECT_NE(threads.front(), std::this_thread::get_id());
    EXPECT_TRUE(queue.IsIdle());
}

TEST(WorkQueue, AFailingJobIsLoggedAndLaterJobsStillRun) {
    WorkQueue queue("saves");
    size_t mark = Log::Memory().Count();
    bool after = false;
    queue.Post([] { throw std::runtime_error("disk full"); });
    queue.Post([&] { after = true; });
    queue.WaitIdle();
    EXPECT_TRUE(after);
    auto entries = Log::Memory().Entries(mark);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, LogLevel::Error);
    EXPECT_EQ(entries[0].message, "saves: a job failed: disk full");
}

TEST(WorkQueue, WaitingFromInsideAJobReturnsInsteadOfHanging) {
    WorkQueue queue;
    bool returned = false;
    queue.Post([&] {
        // The running job itself keeps the queue busy, so waiting here for it to finish would
        // never end.
        queue.WaitIdle();
        returned = true;
    });
    queue.WaitIdle();
    EXPECT_TRUE(returned);
}

TEST(WorkQueue, GoingAwayRunsTheJobsStillQueued) {
    std::vector<int> done;
    // Declared outside the block so that it and the vector outlive the queue, whose destructor
    // still runs jobs that use both.
    std::mutex mutex;
    {
        WorkQueue queue;
        for (int i = 0; i < 50; ++i)
            queue.Post([&, i] {
                std::lock_guard lock(mutex);
                done.push_back(i);
            });
    }
    EXPECT_EQ(done.size(), 50u);
}
