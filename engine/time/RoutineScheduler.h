#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class Component;

// Runs the routines that components start, resuming each at the frame phase
// its wait belongs to. Routines started while the scheduler walks its list are
// looked at from the next walk on.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    void ResumeFixedStep();   // routines waiting for the physics step
    void ResumeFrame();       // frames, seconds, conditions, other routines, async work
    void ResumeEndOfFrame();  // end-of-frame waits

private:
    struct Entry;
    enum class Phase { Fixed, Frame, EndOfFrame };
    void Advance(Entry& e);
    bool Ready(Entry& e, Phase phase) const;
    void Finish(Entry& e);
    void Resume(Phase phase);
    void Compact();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<uint64_t, Entry*> m_byId;
    uint64_t m_nextId = 1;
    uint64_t m_fixedSteps = 0;
    int m_walking = 0;
};

}  // namespace engine
