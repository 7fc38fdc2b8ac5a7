/*
 * Drives coroutine routines through Task and TaskItemQueue one simulated frame at a time, then
 * checks what happened and on which frame. Routines, finish handlers and item events write to one
 * Journal per test, so a single vector comparison covers both order and timing. Tests move time
 * only through Frames, and a new Task or played item takes its first step on the frame after it
 * starts. Expected stamps are absolute frame counts from 0, except in the queue tests, which
 * measure from a frame they read or check only the kind of entry.
 */
#include "game/framework/Task.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/framework/TaskItem.h"
#include "game/framework/TaskItemQueue.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::Core {
namespace {

using engine::Routine;
using engine::Wait;

// Stamps each entry with the current frame, so "b" added on frame 2 is stored as "b@2".
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s + "@" + std::to_string(engine::Time::FrameCount())); }
};

// The separate count lets a test let more frames pass and still catch a second raise without
// comparing the whole journal. It borrows the journal, which must outlive it.
struct FinishRecorder {
    Journal* journal;
    int count = 0;
    void OnFinished(bool manual) {
        ++count;
        journal->Add(manual ? "finished manual" : "finished");
    }
};

// The co_return is what makes this a coroutine, since the body has nothing to wait for.
Routine OneStep(Journal* j) {
    j->Add("step");
    co_return;
}

Routine Steps(Journal* j) {
    j->Add("a");
    co_yield Wait::Frame();
    j->Add("b");
    co_yield Wait::Seconds(0.5f);
    j->Add("c");
}

class TaskTest : public testing_support::EngineTest {
protected:
    // Declared before the recorder that points at it, so it is destroyed after it.
    Journal journal;
    FinishRecorder finished{&journal};
};

TEST_F(TaskTest, ARoutineEndingOnItsFirstStepStillWaitsAFrameAndFinishesNormally) {
    Task task(OneStep(&journal));
    task.Finished.Subscribe(&finished, &FinishRecorder::OnFinished);
    // A task counts as running from construction, before its routine has taken any step.
    EXPECT_TRUE(task.Running());
    EXPECT_TRUE(journal.lines.empty());
    Frames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"step@1", "finished@1"}));
    EXPECT_FALSE(task.Running());
    // Extra frames give a repeated finish the chance to show up in the count.
    Frames(3);
    EXPECT_EQ(finished.count, 1);
}

TEST_F(TaskTest, EachStepWaitsForWhatTheRoutineAskedFor) {
    Task task(Steps(&journal));
    task.Finished.Subscribe(&finished, &FinishRecorder::OnFinished);
    Frames(40);
    // 0.5 s from frame 2 is 30 frames of 1/60 s.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a@1", "b@2", "c@32", "finished@32"}));
}

TEST_F(TaskTest, ATaskMadeWithoutAutoStartWaitsForStart) {
    Task task(OneStep(&journal), false, "later");
    EXPECT_FALSE(task.Running());
    // Three idle frames put the first step on frame 4, one after Start.
    Frames(3);
    EXPECT_TRUE(journal.lines.empty());
    task.Start();
    task.Start();  // a second start does not run the routine twice
    Frames(2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"step@4"}));
    EXPECT_EQ(task.name, "later");
}

TEST_F(TaskTest, APausedTaskHoldsAndAStoppedOneFinishesAsManual) {
    Task task(Steps(&journal));
    task.Finished.Subscribe(&finished, &FinishRecorder::OnFinished);
    Frames(1);
    task.Pause();
    EXPECT_TRUE(task.Paused());
    Frames(10);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a@1"}));
    // Frames 1 and 2 to 11 have passed by now, so the stop is reported on the next one, frame 12.
    task.Stop();
    Frames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a@1", "finished manual@12"}));
    // Longer than the routine's remaining waits, so a stopped routine that woke again would finish
    // a second time.
    Frames(60);
    EXPECT_EQ(finished.count, 1);
}

TEST_F(TaskTest, UnpausingResumesWhereItHeld) {
    Task task(Steps(&journal));
    Frames(1);
    task.Pause();
    Frames(5);
    task.Unpause();
    // 1 frame run, 5 held and 1 resumed make 7: "b" comes on the first frame after the pause
    // instead of on frame 2.
    Frames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a@1", "b@7"}));
}

TEST_F(TaskTest, TheRoutineRunsOnAfterTheTaskObjectIsGone) {
    {
        // The task is destroyed at the closing brace before any frame has run, yet both the
        // routine and the Finished subscription live on.
        Task task(Steps(&journal));
        task.Finished.Subscribe(&finished, &FinishRecorder::OnFinished);
    }
    Frames(40);
    EXPECT_EQ(finished.count, 1);
    EXPECT_EQ(journal.lines.back(), "finished@32");
}

TEST_F(TaskTest, TheRunnerIsFoundInTheSceneOrMadeOnce) {
    // Must come before the first call to Instance, which makes the runner when the scene has none.
    EXPECT_EQ(engine->Scenes().FindObjectOfType<TaskManager>(), nullptr);
    TaskManager* made = TaskManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetNode()->GetName(), "TaskManager");
    EXPECT_EQ(TaskManager::Instance(), made);
}

// The contract the drop and effect queues follow with a task item.
TEST_F(TaskTest, PlayingATaskItemRaisesStartedThenEndedWhenItsRoutineEnds) {
    TaskItem item;
    item.Name = "SilverBurstEffect";
    item.DelayedRoutine = Steps(&journal);
    struct Events {
        Journal* j;
        void Started() { j->Add("started"); }
        void Ended() { j->Add("ended"); }
    } events{&journal};
    item.OnAnimationStarted.Subscribe(&events, &Events::Started);
    item.OnAnimationEnded.Subscribe(&events, &Events::Ended);
    // Made without auto start, so the handler that turns the end of the task into the item's ended
    // event is in place before the routine can run.
    auto task = std::make_shared<Task>(item.Play(), false, item.Name);
    task->Finished.Subscribe(&item, [&item](bool) { item.TriggerAnimationEndedEvents(); });
    task->Start();
    // Raised in the same frame as Start. The routine waits for frame 1, so "started@0" still comes
    // ahead of "a@1".
    item.TriggerAnimationStartEvents();
    Frames(40);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"started@0", "a@1", "b@2", "c@32", "ended@32"}));
}

// The queue both the drop queue and the effect queue play their task items from.
Routine TwoFrames(Journal* j) {
    j->Add("first step");
    co_yield Wait::Frame();
    j->Add("last step");
}

class TaskItemQueueTest : public testing_support::EngineTest {
protected:
    // The handlers capture the fixture, so the journal must be there for as long as an item may
    // still run.
    std::shared_ptr<TavrelGame::TaskItem> Item(const std::string& name) {
        auto item = TavrelGame::TaskItem::Create(name, TwoFrames(&journal));
        item->OnAnimationStarted.Subscribe(nullptr, [this] { journal.Add("started"); });
        item->OnAnimationEnded.Subscribe(nullptr, [this] { journal.Add("ended"); });
        return item;
    }
    Journal journal;
};

TEST_F(TaskItemQueueTest, ThePlayedItemRunsByNameFramedByItsEvents) {
    TavrelGame::TaskItemQueue queue;
    auto first = queue.Add(Item("Shower"), "test");
    queue.Add(Item("Gift"), "test");
    EXPECT_EQ(queue.WaitingNames(), (std::vector<std::string>{"Shower", "Gift"}));
    // Read before playing, so the expected stamps are offsets from the frame in which the item
    // starts.
    uint64_t frame = engine::Time::FrameCount();
    EXPECT_EQ(queue.PlayNext("test"), first);
    EXPECT_EQ(queue.WaitingNames(), (std::vector<std::string>{"Gift"}));
    EXPECT_EQ(queue.RunningNames(), (std::vector<std::string>{"Shower"}));
    Frames(4);
    auto at = [frame](int later) { return "@" + std::to_string(frame + static_cast<uint64_t>(later)); };
    // Started at once, the routine's first step a frame later, ended when its last step has run.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"started" + at(0), "first step" + at(1),
                                                       "last step" + at(2), "ended" + at(2)}));
    EXPECT_FALSE(queue.IsRunning());
    // The end of one item does not start the next: "Gift" waits for another PlayNext. A null item
    // is refused and leaves the waiting list at one.
    EXPECT_TRUE(queue.HasWaiting());
    EXPECT_EQ(queue.Add(nullptr, "test"), nullptr);
    EXPECT_EQ(queue.Waiting().size(), 1u);
}

TEST_F(TaskItemQueueTest, AnItemOutlivesTheQueueThatWasPlayingIt) {
    auto queue = std::make_unique<TavrelGame::TaskItemQueue>();
    queue->Add(Item("Earthquake"), "test");
    queue->PlayNext("test");
    // One frame runs the first step only, so the queue goes while the item still has its last step
    // to take.
    Frames(1);
    queue.reset();  // its scene went away mid-routine
    Frames(3);
    ASSERT_EQ(journal.lines.size(), 4u);
    // A search from the end limited to position 0 is a prefix test, which leaves the frame number
    // out of the check.
    EXPECT_EQ(journal.lines.back().rfind("ended@", 0), 0u);
}

}  // namespace
}  // namespace TavrelGame::Core
