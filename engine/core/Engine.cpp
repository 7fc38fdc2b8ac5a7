/*
 * Runs the frame and keeps the books that decide which component hook is called when. Enabled
 * components sit in one general list and in a list per hook; walks go by index, so removal leaves
 * a null behind and compaction waits until no walk is running. Starts, wakes and destructions are
 * queued as Refs and drained at set points, which lets an object die while it waits. Step ties
 * this together: it moves the clocks, catches up the fixed steps, then goes through update,
 * routines, timers, late update and render before it destroys what was asked for.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// Incremented before it is read, so the first engine gets run id 1 and 0 stays free to mean no
// run.
uint64_t g_runs = 0;
double LogClock() {
    return g_current ? g_current->GetTime().realtimeSinceStartup : 0.0;
}
}  // namespace

// g_current is set before the managers are built, so Current() already returns this engine while
// their constructors run.
Engine::Engine() {
    if (g_current) Log::Warning("a second engine was made while one runs; the new one takes over");
    g_current = this;
    m_runId = ++g_runs;
    m_routines = std::make_unique<RoutineScheduler>();
    m_timers = std::make_unique<TimerManager>();
    m_scenes = std::make_unique<SceneManager>();
    Log::SetClock(&LogClock);
}

// The root count is read again on each pass because OnDisable or OnDestroy may add or remove
// roots. Taking the last root avoids shifting the others. Requests still queued at the end are
// dropped.
void Engine::DestroyAllScenes() {
    for (Scene* s : m_scenes->AllScenes())
        while (s->GetRootCount() > 0)
            s->GetRoot(s->GetRootCount() - 1)->DestroyNow();
    m_pendingDestroy.clear();
}

Engine::~Engine() {
    // Tear the scenes down while the engine can still deliver OnDisable and OnDestroy.
    DestroyAllScenes();
    // Scenes go first, while the routines and timers still exist and Get() still works. Left to
    // the implicit member order, the timers and routines would be gone before the scenes.
    m_scenes.reset();
    m_routines.reset();
    m_timers.reset();
    // A newer engine may have taken over; then the global and the log clock belong to it and must
    // stay.
    if (g_current == this) {
        g_current = nullptr;
        Log::SetClock(nullptr);
    }
}

// Aborts when there is no engine; callers that may run without one should test Current() instead.
Engine& Engine::Get() {
    if (!g_current) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::Current() {
    return g_current;
}

// Keeps m_systems sorted by Order as read at insertion; a later change of Order does not move a
// system. Equal orders keep their order of arrival: adding a second 10 to 0, 10, 20 gives 0, 10,
// 10, 20. Inserting during a walk would shift entries under the index and call one twice, and the
// search would meet null entries, hence the waiting list.
void Engine::AddSystem(EngineSystem* system) {
    if (std::find(m_systems.begin(), m_systems.end(), system) != m_systems.end() ||
        std::find(m_systemsAdded.begin(), m_systemsAdded.end(), system) != m_systemsAdded.end())
        return;
    if (m_walkingSystems > 0) {
        m_systemsAdded.push_back(system);  // joins once the walk is over
        return;
    }
    auto at = std::upper_bound(m_systems.begin(), m_systems.end(), system,
                               [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
    m_systems.insert(at, system);
}

// The waiting list is cleared of the system first, so one added and removed within the same walk
// does not join afterwards.
void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(m_systemsAdded, system);
    auto it = std::find(m_systems.begin(), m_systems.end(), system);
    if (it == m_systems.end()) return;
    if (m_walkingSystems > 0) {
        *it = nullptr;  // compacted once the walk is over
    } else {
        m_systems.erase(it);
    }
}

template <typename F>
void Engine::ForEachSystem(F&& f) {
    // Index walk without a copy: a frame allocates nothing here. Systems added
    // during the walk join after it; removed ones are skipped.
    ++m_walkingSystems;
    for (size_t i = 0; i < m_systems.size(); ++i)
        if (EngineSystem* s = m_systems[i]) f(s);
    // Walks can nest; only the outermost may close the gaps, since an outer loop still relies on
    // its index.
    if (--m_walkingSystems > 0) return;
    std::erase(m_systems, nullptr);
    if (m_systemsAdded.empty()) return;
    // The list must be emptied before AddSystem is called: it treats a system found in
    // m_systemsAdded as a duplicate and would ignore it.
    auto added = std::move(m_systemsAdded);
    m_systemsAdded.clear();
    for (EngineSystem* s : added)
        AddSystem(s);
}

// --- component registry ---

void Engine::Wake(Component* c) {
    // The flag is set before the call, so waking again from inside Awake does not run it twice.
    // Awake may also destroy the component or deactivate its node, so both are checked again
    // before OnEnable.
    if (!c->m_awoken) {
        c->m_awoken = true;
        c->Awake();
        if (c->IsDestroyRequested() || !c->m_node || !c->m_node->ActiveInHierarchy()) return;
    }
    if (c->m_enabled) Register(c);
}

// The flag and list places are set before OnEnable, so a component that disables itself there is
// taken out properly. It may still be queued for Start afterwards, but RunPendingStarts skips it.
void Engine::Register(Component* c) {
    if (c->m_enabledCalled || !c->m_awoken) return;
    c->m_enabledCalled = true;
    c->m_registryIndex = static_cast<int>(m_enabled.size());
    m_enabled.push_back(c);
    // Bit h of the hooks selects list h: hooks 5 (1 + 4) puts the component in lists 0 and 2, for
    // FixedUpdate and LateUpdate.
    for (int h = 0; h < 3; ++h)
        if (c->m_hooks & (1 << h)) {
            c->m_hookIndex[h] = static_cast<int>(m_withHook[h].size());
            m_withHook[h].push_back(c);
        }
    c->OnEnable();
    if (!c->m_started && !c->m_startQueued) QueueStart(c);
}

// The component leaves the lists before OnDisable runs, so a nested call from there returns at
// once.
void Engine::Unregister(Component* c) {
    if (!c->m_enabledCalled) return;
    c->m_enabledCalled = false;
    Forget(c);
    c->OnDisable();
}

void Engine::Forget(Component* c) {
    if (c->m_registryIndex < 0) return;
    m_enabled[static_cast<size_t>(c->m_registryIndex)] = nullptr;
    c->m_registryIndex = -1;
    for (int h = 0; h < 3; ++h)
        if (c->m_hookIndex[h] >= 0) {
            m_withHook[h][static_cast<size_t>(c->m_hookIndex[h])] = nullptr;
            c->m_hookIndex[h] = -1;
        }
    m_enabledHasHoles = true;
    if (m_walkingEnabled == 0) CompactRegistry();
}

// Slides the survivors down in order and rewrites their stored places, which Forget relies on.
// With A, null, C, the place of C goes from 2 to 1 and the list shrinks to two.
void Engine::CompactRegistry() {
    if (!m_enabledHasHoles || m_walkingEnabled > 0) return;
    size_t out = 0;
    for (size_t i = 0; i < m_enabled.size(); ++i) {
        if (Component* c = m_enabled[i]) {
            c->m_registryIndex = static_cast<int>(out);
            m_enabled[out++] = c;
        }
    }
    m_enabled.resize(out);
    for (int h = 0; h < 3; ++h) {
        std::vector<Component*>& list = m_withHook[h];
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (Component* c = list[i]) {
                c->m_hookIndex[h] = static_cast<int>(kept);
                list[kept++] = c;
            }
        }
        list.resize(kept);
    }
    m_enabledHasHoles = false;
}

void Engine::QueueStart(Component* c) {
    c->m_startQueued = true;
    m_pendingStart.emplace_back(c);
}

void Engine::QueueWake(Component* c) {
    m_pendingWake.emplace_back(c);
}

// Ignores a call without a matching BeginBuild. The queue is moved out first, so a build scope
// opened inside an Awake collects and wakes its own components without disturbing this loop.
void Engine::EndBuild() {
    if (m_buildDepth <= 0 || --m_buildDepth > 0) return;
    auto pending = std::move(m_pendingWake);
    m_pendingWake.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (c && !c->IsDestroyRequested() && c->m_node && c->m_node->ActiveInHierarchy()) Wake(c);
    }
}

// Repeats until the queue is empty, so a component enabled by another's Start is started in the
// same call.
void Engine::RunPendingStarts() {
    while (!m_pendingStart.empty()) {
        auto pending = std::move(m_pendingStart);
        m_pendingStart.clear();
        for (auto& ref : pending) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even when Start is skipped, so a component disabled while it waited can be
            // queued again when it is next enabled.
            c->m_startQueued = false;
            if (c->m_started || !c->m_enabledCalled || c->IsDestroyRequested()) continue;
            c->m_started = true;
            c->Start();
        }
    }
}

template <typename F>
void Engine::ForEachEnabled(F&& f) {
    ++m_walkingEnabled;
    for (size_t i = 0; i < m_enabled.size(); ++i) {
        Component* c = m_enabled[i];
        if (c) f(c);
    }
    --m_walkingEnabled;
    CompactRegistry();
}

// Reads the live list and its size on every pass: a component enabled by a hook is appended and
// reached in this same walk, and growth cannot invalidate an index. It shares its counter with
// ForEachEnabled because Forget punches holes in both kinds of list.
template <typename F>
void Engine::ForEachWithHook(int hook, F&& f) {
    ++m_walkingEnabled;
    const std::vector<Component*>& list = m_withHook[hook];
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c) f(c);
    }
    --m_walkingEnabled;
    CompactRegistry();
}

// --- destruction ---

void Engine::QueueDestroy(Object* o) {
    m_pendingDestroy.emplace_back(o);
}

// A child queued along with its parent reads as null once the parent has taken it down. The outer
// loop handles requests made by OnDestroy.
void Engine::FlushDestroyed() {
    while (!m_pendingDestroy.empty()) {
        auto pending = std::move(m_pendingDestroy);
        m_pendingDestroy.clear();
        for (auto& ref : pending)
            if (Object* o = ref.Get()) Object::DestroyImmediate(o);
    }
}

// --- application events ---

void Engine::SendApplicationPause(bool paused) {
    // Set before delivery, so handlers that ask IsPaused() see the new state.
    m_paused = paused;
    ForEachEnabled([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    ForEachEnabled([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
    ForEachEnabled([](Component* c) { c->OnApplicationQuit(); });
    m_quitRequested = true;
}

// --- the frame ---

void Engine::Step(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    TimeState& t = m_time;
    ++t.frameCount;

    m_phase = Phase::PlatformEvents;
    ForEachSystem([](EngineSystem* s) { s->PlatformEvents(); });
    m_scenes->ProcessPendingLoads();

    t.unscaledDeltaTime = static_cast<float>(realDelta);
    t.unscaledTime += realDelta;
    t.realtimeSinceStartup += realDelta;
    // Only game time is capped and scaled. With a maximum of 0.1 and a scale of 2, a real delta of
    // 0.5 moves game time by 0.2, while the unscaled clocks move by 0.5.
    double scaled = std::min(realDelta, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;

    m_phase = Phase::FixedStep;
    RunPendingStarts();
    int steps = 0;
    const double eps = 1e-9;
    // Fixed time trails game time in whole steps. From 0 with a step of 0.02 and game time 0.05,
    // it steps to 0.02 and 0.04 and leaves 0.01 for later frames. The small tolerance keeps
    // rounding from delaying a step that is just due.
    while (t.fixedDeltaTime > 0 && t.fixedTime + t.fixedDeltaTime <= t.time + eps) {
        if (steps == t.maxFixedStepsPerFrame) {
            t.fixedTime = t.time;  // too far behind: drop the rest rather than spiral
            break;
        }
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        ForEachWithHook(0, [](Component* c) {
            // A component enabled during the fixed steps is already in the list but gets its Start
            // only before Update, so it is passed over until then.
            if (c->m_started) c->FixedUpdate();
        });
        m_routines->ResumeFixedStep();
        ForEachSystem([&t](EngineSystem* s) { s->FixedStep(t.fixedDeltaTime); });
        t.inFixedStep = false;
        ++steps;
    }

    m_phase = Phase::Pointer;
    ForEachSystem([](EngineSystem* s) { s->PointerEvents(); });

    m_phase = Phase::Update;
    RunPendingStarts();
    ForEachWithHook(1, [](Component* c) {
        if (c->m_started) c->Update();
    });

    m_phase = Phase::Routines;
    m_routines->ResumeFrame();

    m_phase = Phase::Animate;
    m_timers->Advance(t.deltaTime, t.unscaledDeltaTime);
    ForEachSystem([](EngineSystem* s) { s->Animate(); });

    m_phase = Phase::LateUpdate;
    ForEachWithHook(2, [](Component* c) {
        if (c->m_started) c->LateUpdate();
    });

    m_phase = Phase::Render;
    // With 0.01 left over from a 0.02 step, alpha is 0.5. The clamp covers a fixed time slightly
    // past game time, which the tolerance above allows.
    float alpha = t.fixedDeltaTime > 0 ? static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime) : 1.0f;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    ForEachSystem([alpha](EngineSystem* s) { s->Render(alpha); });

    m_phase = Phase::FrameEnd;
    m_routines->ResumeEndOfFrame();
    ForEachSystem([](EngineSystem* s) { s->FrameEnd(); });
    FlushDestroyed();
    CompactRegistry();
    m_phase = Phase::Idle;
}

}  // namespace engine
