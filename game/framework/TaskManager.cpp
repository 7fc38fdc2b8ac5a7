/*
 * Steps a task's routine from a wrapper coroutine on a runner component. Start launches the
 * wrapper, while Stop and Pause merely set flags that it reads between steps, so Finished is
 * raised by the wrapper and not inside Stop.
 */
#include "game/framework/TaskManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"

namespace TavrelGame::Core {

TaskManager* TaskManager::Instance() {
    if (auto* found = engine::Engine::Get().Scenes().FindObjectOfType<TaskManager>()) return found;
    engine::Node* node = engine::Node::Create("TaskManager");
    return node->AddComponent<TaskManager>();
}

void TaskManager::TaskState::Start() {
    if (m_started) return;  // one runner per task: a second start would advance the routine twice
    m_started = true;
    m_running = true;
    Instance()->StartRoutine(CallWrapper(shared_from_this()));
}

void TaskManager::TaskState::Stop() {
    m_stopped = true;
    m_running = false;
}

// Takes the shared pointer by value, so the coroutine keeps the state alive until Finished has
// been raised.
engine::Routine TaskManager::TaskState::CallWrapper(std::shared_ptr<TaskState> self) {
    co_yield engine::Wait::Frame();
    while (self->m_running) {
        if (self->m_paused) {
            co_yield engine::Wait::Frame();
        } else if (self->m_routine.MoveNext()) {
            co_yield self->m_routine.TakeCurrent();
        } else {
            self->m_running = false;
        }
    }
    self->Finished.Raise(self->m_stopped);
}

}  // namespace TavrelGame::Core
