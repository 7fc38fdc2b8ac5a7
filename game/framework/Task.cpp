/*
 * Puts the routine into shared runner state, which the TaskManager's wrapper can keep after the
 * Task is gone.
 */
#include "game/framework/Task.h"

namespace TavrelGame::Core {

Task::Task(engine::Routine routine, bool autoStart, std::string taskName)
    : m_task(std::make_shared<TaskManager::TaskState>(std::move(routine))),
      name(std::move(taskName)),
      Finished(m_task->Finished) {
    if (autoStart) Start();
}

}  // namespace TavrelGame::Core
