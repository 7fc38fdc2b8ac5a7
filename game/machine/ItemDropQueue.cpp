/*
 * Feeds waiting drop tasks one by one to Core::Task. AddDropTask only appends; the ConsumeQueue
 * routine, started on enable, polls CanStartTask, takes the front task and hands it to PlayTask.
 * The task's entry in _runningTask holds the next one back until the Finished handler erases it.
 */
#include "game/machine/ItemDropQueue.h"

#include "engine/automation/AutomationServer.h"
#include "engine/log/Log.h"
#include "game/framework/Finder.h"
#include "game/framework/TableCover.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

void ItemDropQueue::Awake() {
    // The callback keeps a Ref rather than `this`, so it can report null once the queue is gone.
    engine::Ref<ItemDropQueue> self(this);
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> engine::AutomationServer::Json {
        const ItemDropQueue* queue = self.Get();
        if (!queue) return nullptr;
        engine::AutomationServer::Json running = engine::AutomationServer::Json::array();
        for (const auto& [name, task] : queue->_runningTask)
            running.push_back(name);
        return {{"waiting", queue->_dropTasks.size()}, {"running", running}};
    });
}

void ItemDropQueue::OnDestroy() {
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

void ItemDropQueue::OnEnable() {
    if (!_firstEnabled) {
        _firstEnabled = true;
        _itemManager = Finder::FindObjectInCached<ItemManager>();
    }
    // The queue runs for the life of the component; a node that was switched
    // off stopped the routine, so it starts again when it is back.
    StartRoutine(ConsumeQueue());
}

ItemManager* ItemDropQueue::m_itemManager() const {
    return _itemManager.Get();
}

std::shared_ptr<TaskItem> ItemDropQueue::AddDropTask(std::shared_ptr<TaskItem> taskItem) {
    if (!taskItem) {
        engine::Log::Warning("ItemDropQueue: no task to add");
        return nullptr;
    }
    _dropTasks.push_back(taskItem);
    return taskItem;
}

bool ItemDropQueue::CanStartTask() const {
    if (_dropTasks.empty() || !_runningTask.empty()) return false;
    // Without a manager the falling check is skipped and the other conditions alone decide.
    if (ItemManager* items = _itemManager.Get(); items && !items->m_droppingList().empty()) return false;
    return !TableCover::IsTableCovered();
}

engine::Routine ItemDropQueue::ConsumeQueue() {
    _isStarted = true;
    for (;;) {
        if (!CanStartTask()) {
            // Gives the frame back before asking again; without this yield the loop would spin
            // forever inside one frame.
            co_yield engine::Wait::Frame();
            continue;
        }
        std::shared_ptr<TaskItem> task = _dropTasks.front();
        _dropTasks.pop_front();
        // This is a minimum, not the task's length: a task with WaitDuration 0 that runs for 2
        // seconds is checked again after 0.5, is found still running, and holds the queue until it
        // ends.
        float wait = task->WaitDuration != 0 ? task->WaitDuration : DEFAULT_WAIT_DURATION;
        PlayTask(task);
        co_yield engine::Wait::Seconds(wait);
    }
}

void ItemDropQueue::PlayTask(const std::shared_ptr<TaskItem>& taskItem) {
    std::string name = taskItem->Name;
    if (_runningTask.count(name)) {
        // Two running tasks never share a name; the queue only starts one at a time anyway.
        engine::Log::Warning(engine::Str("ItemDropQueue: a task named ", name, " is already running"));
        return;
    }
    auto task = std::make_unique<Core::Task>(taskItem->Play(), false, name);
    engine::Ref<ItemDropQueue> self(this);
    // The handlers keep the task item alive until its routine has ended.
    task->Finished.Subscribe(nullptr, [taskItem](bool) { taskItem->TriggerAnimationEndedEvents(); });
    task->Finished.Subscribe(nullptr, [self, name](bool) {
        if (ItemDropQueue* queue = self.Get()) queue->_runningTask.erase(name);
    });
    // The plain pointer is taken before the move empties `task`. The entry goes into the map
    // before Start, because an entry added after the Finished handler had run would never be
    // erased and would block the queue.
    Core::Task* started = task.get();
    _runningTask[name] = std::move(task);
    started->Start();
    taskItem->TriggerAnimationStartEvents();
}

}  // namespace TavrelGame::GameShuvel
