#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/framework/Task.h"
#include "game/framework/TaskItem.h"

namespace TavrelGame::GameShuvel {

class ItemManager;

// The queue of pending drop tasks (coin drops, giant coins, prizes, puzzle
// pieces, bonus boxes, showers, bursts, gifts). It plays them strictly one
// at a time, in order of arrival, and only while the board is calm: nothing
// still falling and no UI in front of the table. While any task waits, the
// player's taps are refused.
class ItemDropQueue : public engine::Component {
public:
    // The pause after starting a task whose WaitDuration is 0.
    static constexpr float DEFAULT_WAIT_DURATION = 0.5f;
    static constexpr const char* STATE_SECTION = "dropQueue";

    // Appends a task and returns it.
    std::shared_ptr<TaskItem> AddDropTask(std::shared_ptr<TaskItem> taskItem);

    // Tasks waiting, first in first out.
    const std::deque<std::shared_ptr<TaskItem>>& m_dropTasks() const { return _dropTasks; }
    // The task being played, by name (at most one in practice).
    const std::map<std::string, std::unique_ptr<Core::Task>>& m_runningTask() const { return _runningTask; }
    bool m_isStarted() const { return _isStarted; }
    ItemManager* m_itemManager() const;

    // Whether a task may start now: one waits, none runs, nothing falls, no UI in front.
    bool CanStartTask() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine ConsumeQueue();
    void PlayTask(const std::shared_ptr<TaskItem>& taskItem);

    std::deque<std::shared_ptr<TaskItem>> _dropTasks;
    std::map<std::string, std::unique_ptr<Core::Task>> _runningTask;
    engine::Ref<ItemManager> _itemManager;
    bool _isStarted = false;
    bool _firstEnabled = false;
};

}  // namespace TavrelGame::GameShuvel
