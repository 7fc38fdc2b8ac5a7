#pragma once
#include <memory>
#include <string>

#include "engine/time/Routine.h"
#include "game/framework/Event.h"
#include "game/framework/TaskManager.h"

namespace TavrelGame::Core {

// Runs one timed routine on the TaskManager; it can be paused, resumed and
// stopped, and reports Finished(manual) once, manual being true only after Stop.
class Task {
    // First, so that Finished below can refer to it.
    std::shared_ptr<TaskManager::TaskState> m_task;

public:
    explicit Task(engine::Routine routine, bool autoStart = true, std::string name = "");
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    bool Running() const { return m_task->Running(); }
    bool Paused() const { return m_task->Paused(); }

    void Start() { m_task->Start(); }
    void Stop() { m_task->Stop(); }
    void Pause() { m_task->Pause(); }
    void Unpause() { m_task->Unpause(); }

    std::string name;
    // The runner state's event: it lives on while the routine runs, even when the Task is gone.
    Event<bool>& Finished;
};

}  // namespace TavrelGame::Core
