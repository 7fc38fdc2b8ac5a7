/*
 * Runs drop tasks through the queue and checks their order and spacing against a journal of lines
 * stamped with game time. A task carries the Work coroutine and two event listeners, all writing
 * to the same journal, so a test queues tasks, steps the engine and then reads back what happened
 * when. Most tests use a bare queue, where only a task's routine, its wait or a test cover holds
 * things up. The last two use the machine scene, where a coin still falling holds the queue as
 * well.
 */
#include "game/effects/ItemDropQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/time/Time.h"
#include "tests/game/machine/Machine3Fixture.h"
#include "tests/game/support/TestTableCover.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

struct Journal {
    std::vector<std::string> lines;
    // Adding 0.5 before the cast rounds to the nearest hundredth: 0.4999 s is written as 50, not
    // 49. The '@' parts text from time, and the readers below search for it.
    void Add(const std::string& what) {
        // Game time in whole hundredths, so that the lines compare exactly.
        lines.push_back(what + "@" + std::to_string(static_cast<int>(engine::Time::GetTime() * 100 + 0.5)));
    }
};

// The name is taken by value because the coroutine reads it again after the wait, when the
// caller's string may be gone. Calling Work writes nothing yet; "begins" appears when the queue
// first runs the routine. With zero seconds there is no yield, so both lines come in one go.
engine::Routine Work(Journal* journal, std::string name, float seconds) {
    journal->Add(name + " begins");
    if (seconds > 0) co_yield engine::Wait::Seconds(seconds);
    journal->Add(name + " ends");
}

class ItemDropQueueTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::BuildScope scope;
        queue = MakeNode("ItemDropQueue")->AddComponent<ItemDropQueue>();
    }
    // A waitDuration of 0 does not mean "no wait": the queue then leaves half a second between
    // starts, as the wait test below shows.
    std::shared_ptr<TaskItem> Task(const std::string& name, float seconds, float waitDuration = 0) {
        auto item = std::make_shared<TaskItem>();
        item->Name = name;
        item->WaitDuration = waitDuration;
        item->DelayedRoutine = Work(&journal, name, seconds);
        item->OnAnimationStarted.Subscribe(nullptr, [this, name] { journal.Add(name + " started"); });
        item->OnAnimationEnded.Subscribe(nullptr, [this, name] { journal.Add(name + " ended"); });
        return item;
    }
    // The game time (hundredths) of a journal line, or -1.
    int TimeOf(const std::string& what) const {
        // Matching the whole text up to '@' keeps one line from passing for a longer one. The
        // first match counts, so a test that reuses names must clear the journal between rounds.
        for (const std::string& line : journal.lines)
            if (line.rfind(what + "@", 0) == 0) return std::stoi(line.substr(what.size() + 1));
        return -1;
    }

    ItemDropQueue* queue = nullptr;
    Journal journal;
};

TEST_F(ItemDropQueueTest, AddedTasksWaitInOrderAndTheQueueIsStarted) {
    EXPECT_TRUE(queue->m_isStarted());
    auto a = queue->AddDropTask(Task("a", 0));
    queue->AddDropTask(Task("b", 0));
    // Adding starts nothing by itself: with no frame stepped, both tasks are still waiting.
    ASSERT_EQ(queue->m_dropTasks().size(), 2u);
    EXPECT_EQ(queue->m_dropTasks().front(), a);
}

TEST_F(ItemDropQueueTest, TasksPlayOneAtATimeEachAfterTheLastHasEnded) {
    queue->AddDropTask(Task("shower", 2.0f));
    queue->AddDropTask(Task("prize", 0));
    Seconds(4);
    ASSERT_GE(TimeOf("prize begins"), 0);
    // The prize starts only once the shower's routine is over, never in its middle.
    EXPECT_GE(TimeOf("prize begins"), TimeOf("shower ended"));
    // The half-second spacing after the shower's start has run out long before its two-second
    // routine ends, so only the routine still holds the prize back.
    EXPECT_LE(TimeOf("prize begins") - TimeOf("shower ended"), 5);  // a few frames
    EXPECT_TRUE(queue->m_dropTasks().empty());
    EXPECT_TRUE(queue->m_runningTask().empty());
}

TEST_F(ItemDropQueueTest, StartedAndEndedEventsFrameTheTaskRoutine) {
    queue->AddDropTask(Task("gift", 0.5f));
    // One frame moves the task from the waiting list to the running ones, which are keyed by task
    // name.
    Frames(1);
    EXPECT_TRUE(queue->m_dropTasks().empty());
    EXPECT_EQ(queue->m_runningTask().count("gift"), 1u);
    Seconds(1);
    std::vector<std::string> order;
    for (const std::string& line : journal.lines)
        order.push_back(line.substr(0, line.find('@')));
    EXPECT_EQ(order, (std::vector<std::string>{"gift started", "gift begins", "gift ends", "gift ended"}));
    EXPECT_TRUE(queue->m_runningTask().empty());
}

TEST_F(ItemDropQueueTest, TheNextTaskWaitsTheStartedTasksWaitDuration) {
    struct Case {
        float waitDuration;
        int hundredths;  // from the first start to the second
    };
    // Both routines take no time, so the wait alone separates the starts. A frame is about 1.67
    // hundredths, hence the upper bound of 2 over the wait.
    for (Case c : {Case{0.1f, 10}, Case{0.5f, 50}, Case{0, 50}, Case{1.5f, 150}}) {
        journal.lines.clear();
        queue->AddDropTask(Task("first", 0, c.waitDuration));
        queue->AddDropTask(Task("second", 0));
        // Long enough for the longest case: 1.5 s to the second start, then its own half second,
        // so the next case meets a queue that is free again.
        Seconds(2.5);
        int gap = TimeOf("second started") - TimeOf("first started");
        // Within a frame of the wait (the queue tests once a frame).
        EXPECT_GE(gap, c.hundredths) << "wait " << c.waitDuration;
        EXPECT_LE(gap, c.hundredths + 2) << "wait " << c.waitDuration;
    }
}

TEST_F(ItemDropQueueTest, ATaskIsHeldWhileTheTableIsCoveredAndStartsWithinAFrameOfItsUncovering) {
    auto* cover = MakeNode("Popup")->AddComponent<game_test::TestTableCover>();
    cover->m_covered = true;
    queue->AddDropTask(Task("coins", 0));
    // Far longer than the default spacing, so only the cover can be what keeps the task waiting.
    Seconds(3);
    EXPECT_EQ(TimeOf("coins started"), -1);
    EXPECT_EQ(queue->m_dropTasks().size(), 1u);
    cover->m_covered = false;
    Frames(1);
    EXPECT_GE(TimeOf("coins started"), 0);
}

TEST_F(ItemDropQueueTest, ASwitchedOffQueueGoesOnWhenSwitchedBackOn) {
    queue->GetNode()->SetActive(false);
    // A task is accepted while the node is inactive; it just isn't started until the node is
    // active again.
    queue->AddDropTask(Task("coins", 0));
    Seconds(1);
    EXPECT_EQ(TimeOf("coins started"), -1);
    queue->GetNode()->SetActive(true);
    Frames(2);
    EXPECT_GE(TimeOf("coins started"), 0);
}

TEST_F(ItemDropQueueTest, AnEmptyTaskIsRefused) {
    EXPECT_EQ(queue->AddDropTask(nullptr), nullptr);
    EXPECT_TRUE(queue->m_dropTasks().empty());
}

// The queue of the machine scene, where items really fall.
class ItemDropQueueOnTheMachineTest : public machine_test::Machine3Fixture {
protected:
    std::shared_ptr<TaskItem> Task(const std::string& name, float seconds) {
        auto item = std::make_shared<TaskItem>();
        item->Name = name;
        item->DelayedRoutine = Work(&journal, name, seconds);
        return item;
    }
    bool Begun(const std::string& name) const {
        for (const std::string& line : journal.lines)
            if (line.rfind(name + " begins@", 0) == 0) return true;
        return false;
    }
    Journal journal;
};

TEST_F(ItemDropQueueOnTheMachineTest, ATaskWaitsUntilTheLastFallingCoinHasLanded) {
    auto* coin = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
    ASSERT_NE(coin, nullptr);
    // The coin is dropped before the task is queued, so it is already in the falling list when the
    // queue first looks.
    parts.itemManager->DropItem(coin, {0, 6, 1}, -1, SpawnSourceType::User);
    parts.dropQueue->AddDropTask(Task("prize", 0));
    int frames = 0;
    // The cap of 300 frames ends the loop even if the coin never lands; the assertion after it
    // then fails.
    while (!parts.itemManager->m_droppingList().empty() && frames < 300) {
        Frames(1);
        ++frames;
        // Checked after the step, so it also covers the frame in which the falling list becomes
        // empty: the prize may begin only in a later one.
        EXPECT_FALSE(Begun("prize")) << "frame " << frames;
    }
    ASSERT_TRUE(parts.itemManager->m_droppingList().empty());
    EXPECT_GT(frames, 20);  // a fall of six units takes about a second
    Frames(3);
    EXPECT_TRUE(Begun("prize"));
}

TEST_F(ItemDropQueueOnTheMachineTest, DestroyingAFallingCoinLetsTheQueueGoOn) {
    auto* coin = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
    ASSERT_NE(coin, nullptr);
    parts.itemManager->DropItem(coin, {0, 20, 1}, -1, SpawnSourceType::User);
    parts.dropQueue->AddDropTask(Task("gift", 0));
    // Six units take about a second to fall, so ten frames from a height of twenty leave the coin
    // well in the air.
    Frames(10);
    EXPECT_FALSE(Begun("gift"));
    // Destroying the coin has to end its hold on the queue too, since it will never land to do so.
    parts.itemManager->DestroyGameItem(coin);
    Frames(3);
    EXPECT_TRUE(Begun("gift"));
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
