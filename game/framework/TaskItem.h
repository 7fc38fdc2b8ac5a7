#pragma once
#include <memory>
#include <string>

#include "engine/time/Routine.h"
#include "game/framework/Event.h"

namespace TavrelGame {

// One queued piece of timed board work (a coin drop, a shower, a burst, a
// gift). The queue that holds it plays it and raises its events: started when
// the queue starts it, ended when its routine has finished.
class TaskItem {
public:
    virtual ~TaskItem() = default;

    // A new item of that name running `routine`.
    static std::shared_ptr<TaskItem> Create(std::string name, engine::Routine routine) {
        auto item = std::make_shared<TaskItem>();
        item->Name = std::move(name);
        item->DelayedRoutine = std::move(routine);
        return item;
    }

    // The routine that performs the work; handed over by Play.
    virtual engine::Routine Play() { return std::move(DelayedRoutine); }

    void TriggerAnimationStartEvents() { OnAnimationStarted.Raise(); }
    void TriggerAnimationEndedEvents() { OnAnimationEnded.Raise(); }

    engine::Routine DelayedRoutine;
    // The key of the running task in its queue: two running tasks never share one.
    std::string Name;
    // How long the drop queue waits after starting this task; 0 is the queue's own default.
    float WaitDuration = 0;
    Event<> OnAnimationStarted;
    Event<> OnAnimationEnded;
};

}  // namespace TavrelGame
