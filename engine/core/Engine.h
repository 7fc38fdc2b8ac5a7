#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/time/Timer.h"

namespace engine {

class Component;
class Node;
class Object;

// The running engine: the object registry's life, the scenes, the clocks,
// the routines, the timers and the frame loop. One exists at a time; tests
// make a fresh one per case.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* Current();
    // Numbers the engines of the process from 1: tells one run from the next
    // for state that lives in statics (single instances, counters).
    uint64_t RunId() const { return m_runId; }

    // One frame that took `realDelta` seconds of real time (a virtual frame
    // clock passes exactly 1/60; the window's loop passes what it measured).
    void Step(double realDelta);
    void StepFrames(int frames, double realDelta = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i)
            Step(realDelta);
    }

    SceneManager& Scenes() { return *m_scenes; }
    TimeState& GetTime() { return m_time; }
    RoutineScheduler& Routines() { return *m_routines; }
    TimerManager& Timers() { return *m_timers; }

    // Destroys every node of every scene now (OnDisable, OnDestroy), as the
    // engine's own end does; for owners of systems that must go first.
    void DestroyAllScenes();

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    template <typename T>
    T* FindSystem() const {
        for (const auto* list : {&m_systems, &m_systemsAdded})
            for (EngineSystem* s : *list)
                if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // Application events, delivered to every enabled component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    bool IsPaused() const { return m_paused; }

    // Node building: components added inside a build scope wake (Awake, OnEnable)
    // together when the outermost scope ends, as a scene or template would.
    void BeginBuild() { ++m_buildDepth; }
    void EndBuild();
    bool IsBuilding() const { return m_buildDepth > 0; }

    // The frame phase the engine is in, for code that must know.
    enum class Phase {
        Idle,
        PlatformEvents,
        FixedStep,
        Pointer,
        Update,
        Routines,
        Animate,
        LateUpdate,
        Render,
        FrameEnd
    };
    Phase CurrentPhase() const { return m_phase; }

private:
    friend class Component;
    friend class Node;
    friend class Object;

    void Register(Component* c);    // becomes enabled and active: OnEnable
    void Unregister(Component* c);  // stops being so: OnDisable
    void Forget(Component* c);      // leaves the list without a call (destruction)
    void Wake(Component* c);        // Awake, then OnEnable when enabled
    void QueueStart(Component* c);
    void QueueWake(Component* c);
    void QueueDestroy(Object* o);
    void RunPendingStarts();
    void CompactRegistry();
    void FlushDestroyed();
    template <typename F>
    void ForEachEnabled(F&& f);
    template <typename F>
    void ForEachWithHook(int hook, F&& f);
    template <typename F>
    void ForEachSystem(F&& f);

    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<TimerManager> m_timers;
    TimeState m_time;
    std::vector<EngineSystem*> m_systems;       // by Order; nullptr marks one removed during a walk
    std::vector<EngineSystem*> m_systemsAdded;  // added during a walk
    int m_walkingSystems = 0;
    std::vector<Component*> m_enabled;  // tombstoned with nullptr while walked
    // The enabled components with each hook (FixedUpdate, Update, LateUpdate), in the same order.
    std::vector<Component*> m_withHook[3];
    bool m_enabledHasHoles = false;
    int m_walkingEnabled = 0;
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<Ref<Component>> m_pendingWake;
    std::vector<Ref<Object>> m_pendingDestroy;
    int m_buildDepth = 0;
    bool m_quitRequested = false;
    bool m_paused = false;
    uint64_t m_runId = 0;
    Phase m_phase = Phase::Idle;
};

// RAII form of BeginBuild / EndBuild.
class BuildScope {
public:
    BuildScope() { Engine::Get().BeginBuild(); }
    ~BuildScope() { Engine::Get().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
