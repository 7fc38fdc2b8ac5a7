#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "game/framework/Event.h"

namespace TavrelGame::Core {

// The one runner on which every task's routine is resumed, frame by frame.
class TaskManager : public engine::Component {
public:
    // A routine run on the runner a step at a time, so that it can be paused,
    // resumed and stopped, and report once that it finished.
    class TaskState : public std::enable_shared_from_this<TaskState> {
    public:
        explicit TaskState(engine::Routine routine) : m_routine(std::move(routine)) {}

        bool Running() const { return m_running; }
        bool Paused() const { return m_paused; }
        bool Stopped() const { return m_stopped; }
        // Raised once, with true when Stop ended it.
        Event<bool> Finished;

        void Start();
        void Stop();
        void Pause() { m_paused = true; }
        void Unpause() { m_paused = false; }

    private:
        static engine::Routine CallWrapper(std::shared_ptr<TaskState> self);

        engine::Routine m_routine;
        bool m_running = false;
        bool m_paused = false;
        bool m_stopped = false;
        bool m_started = false;
    };

    // The runner of the loaded scenes, or a new one on a node of its own.
    static TaskManager* Instance();
};

}  // namespace TavrelGame::Core
