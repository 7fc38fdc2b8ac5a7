/*
 * Holds items in arrival order until the owner asks for the next one, which is then wrapped in a
 * Task and kept in a map under its name. The Task's finished handlers raise the item's ended
 * events and drop the map entry, so an empty map means nothing is running. No handler here starts
 * a following item; that takes another PlayNext.
 */
#include "game/framework/TaskItemQueue.h"

#include "engine/log/Log.h"

namespace TavrelGame {

TaskItemQueue::TaskItemQueue() : m_running(std::make_shared<Running>()) {}

std::shared_ptr<TaskItem> TaskItemQueue::Add(std::shared_ptr<TaskItem> taskItem, const char* owner) {
    if (!taskItem) {
        engine::Log::Warning(engine::Str(owner, ": no task to add"));
        return nullptr;
    }
    m_waiting.push_back(taskItem);
    return taskItem;
}

std::vector<std::string> TaskItemQueue::WaitingNames() const {
    std::vector<std::string> names;
    for (const auto& item : m_waiting)
        names.push_back(item->Name);
    return names;
}

std::vector<std::string> TaskItemQueue::RunningNames() const {
    std::vector<std::string> names;
    for (const auto& [name, task] : *m_running)
        names.push_back(name);
    return names;
}

std::shared_ptr<TaskItem> TaskItemQueue::PlayNext(const char* owner) {
    if (m_waiting.empty()) return nullptr;
    std::shared_ptr<TaskItem> taskItem = m_waiting.front();
    // Taken out before playing, so an item refused for a duplicate name is not put back, yet
    // PlayNext still returns it.
    m_waiting.pop_front();
    Play(taskItem, owner);
    return taskItem;
}

void TaskItemQueue::Play(const std::shared_ptr<TaskItem>& taskItem, const char* owner) {
    std::string name = taskItem->Name;
    if (m_running->count(name)) {
        // Two running tasks never share a name; the owners only start one at a time anyway.
        engine::Log::Warning(engine::Str(owner, ": a task named ", name, " is already running"));
        return;
    }
    auto task = std::make_unique<Core::Task>(taskItem->Play(), false, name);
    // The handlers keep the task item alive until its routine has ended.
    task->Finished.Subscribe(nullptr, [taskItem](bool) { taskItem->TriggerAnimationEndedEvents(); });
    // Weak because the map owns the task whose event holds this handler; a shared pointer would
    // close an ownership cycle.
    std::weak_ptr<Running> running = m_running;
    task->Finished.Subscribe(nullptr, [running, name](bool) {
        if (auto tasks = running.lock()) tasks->erase(name);
    });
    // Taken now because the move into the map leaves `task` empty.
    Core::Task* started = task.get();
    (*m_running)[name] = std::move(task);
    started->Start();
    taskItem->TriggerAnimationStartEvents();
}

}  // namespace TavrelGame
