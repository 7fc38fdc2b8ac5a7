#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/Task.h"
#include "game/framework/TaskItem.h"

namespace TavrelGame {

// Task items waiting in order of arrival and the one being played: the part
// the drop queue and the effect queue share. Playing an item wraps its routine
// in a Task named after the item, keyed by that name while it runs; the
// item's started events follow the start, its ended events the routine's end,
// and only then does the name leave the running tasks. When to play the next
// item is the owner's call.
class TaskItemQueue {
public:
    using Running = std::map<std::string, std::unique_ptr<Core::Task>>;

    TaskItemQueue();
    TaskItemQueue(const TaskItemQueue&) = delete;
    TaskItemQueue& operator=(const TaskItemQueue&) = delete;

    // Appends an item and returns it; none (with a warning naming `owner`) for no item.
    std::shared_ptr<TaskItem> Add(std::shared_ptr<TaskItem> taskItem, const char* owner);

    const std::deque<std::shared_ptr<TaskItem>>& Waiting() const { return m_waiting; }
    const Running& RunningTasks() const { return *m_running; }
    bool HasWaiting() const { return !m_waiting.empty(); }
    bool IsRunning() const { return !m_running->empty(); }
    // The names of the waiting items, first first.
    std::vector<std::string> WaitingNames() const;
    std::vector<std::string> RunningNames() const;

    // Takes the first waiting item out and plays it; the item, or none when none waits.
    std::shared_ptr<TaskItem> PlayNext(const char* owner);

private:
    void Play(const std::shared_ptr<TaskItem>& taskItem, const char* owner);

    std::deque<std::shared_ptr<TaskItem>> m_waiting;
    // Shared with the finished handlers, which may outlive the queue.
    std::shared_ptr<Running> m_running;
};

}  // namespace TavrelGame
