/*
 * Follows coroutines run by Task frame by frame, checking when steps run, when Finished is raised
 * and with which flag. Each routine writes to a Journal that stamps entries with the frame number,
 * so one comparison covers both order and timing. Starting a task does not run its routine at
 * once: the first step comes on the next frame, and the following ones wait for whatever the
 * routine yielded. The later tests cover the TaskManager instance and the pairing of a Task with a
 * TaskItem.
 */
#include "game/framework/Task.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/framework/TaskItem.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::Core {
namespace {

using engine::Routine;
using engine::Wait;

// Entries look like "b@2", the text followed by the frame count at the moment of writing, so a
// step that runs one frame early or late fails the comparison.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s + "@" + std::to_string(engine::Time::FrameCount())); }
};

struct FinishRecorder {
    Journal* journal;
    int count = 0;
    void OnFinished(bool manual) {
        ++count;
        journal->Add(manual ? "finished manual" : "finished");
    }
};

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
    Journal journal;
    // Declared after journal because it stores its address and writes to it whenever Finished is
    // raised.
    FinishRecorder finished{&journal};
};

TEST_F(TaskTest, ARoutineEndingOnItsFirstStepStillWaitsAFrameAndFinishesNormally) {
    Task task(OneStep(&journal));
    task.Finished.Subscribe(&finished, &FinishRecorder::OnFinished);
    EXPECT_TRUE(task.Running());
    // The constructor starts the task, so Running is already true, but the routine body has not
    // been entered yet.
    EXPECT_TRUE(journal.lines.empty());
    Frames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"step@1", "finished@1"}));
    EXPECT_FALSE(task.Running());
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
    Frames(3);
    EXPECT_TRUE(journal.lines.empty());
    task.Start();
    task.Start();  // a second start does not run the routine twice
    Frames(2);
    // Three idle frames pass before Start, so the step falls on frame 4. The single entry also
    // shows that the second Start had no effect.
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
    task.Stop();
    Frames(1);
    // One frame runs before the pause and ten during it, which makes 11. Stop is acted on in the
    // next frame, 12, even though the task is still paused, and "b" is never written.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a@1", "finished manual@12"}));
    Frames(60);
    EXPECT_EQ(finished.count, 1);
}

TEST_F(TaskTest, UnpausingResumesWhereItHeld) {
    Task task(Steps(&journal));
    Frames(1);
    task.Pause();
    Frames(5);
    task.Unpause();
    Frames(1);
    // The pause covers frames 2 to 6, so the step that was due on frame 2 runs on frame 7, the
    // first one after Unpause.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a@1", "b@7"}));
}

TEST_F(TaskTest, TheRoutineRunsOnAfterTheTaskObjectIsGone) {
    {
        // The task leaves scope before any frame has run. The routine and the subscription must
        // therefore live on independently of the Task object.
        Task task(Steps(&journal));
        task.Finished.Subscribe(&finished, &FinishRecorder::OnFinished);
    }
    Frames(40);
    EXPECT_EQ(finished.count, 1);
    EXPECT_EQ(journal.lines.back(), "finished@32");
}

TEST_F(TaskTest, TheRunnerIsFoundInTheSceneOrMadeOnce) {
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
    auto task = std::make_shared<Task>(item.Play(), false, item.Name);
    // The task's end is passed on to the item here; without this subscription "ended" would not be
    // written. The lambda holds the item by reference, so the item has to outlive the run.
    task->Finished.Subscribe(&item, [&item](bool) { item.TriggerAnimationEndedEvents(); });
    task->Start();
    // Raised after Start, yet "started@0" still comes before "a@1", because the routine's first
    // step waits for the next frame.
    item.TriggerAnimationStartEvents();
    Frames(40);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"started@0", "a@1", "b@2", "c@32", "ended@32"}));
}

}  // namespace
}  // namespace TavrelGame::Core
