/*
 * Keeps the list of enabled animation components and advances each live one once per pass with
 * scaled or unscaled frame time. Components may come and go from callbacks during a pass, so
 * removal then leaves a hole that is swept up at the end. One system is owned here and replaced
 * when a new engine run asks for it.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "engine/anim/AnimationComponent.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine {

AnimationSystem::~AnimationSystem() {
    if (Engine* e = Engine::Current()) e->RemoveSystem(this);
}

void AnimationSystem::Add(AnimationComponent* component) {
    Ref<AnimationComponent> ref(component);
    // A component added twice would be advanced twice a frame.
    if (std::find(m_components.begin(), m_components.end(), ref) == m_components.end())
        m_components.push_back(ref);
}

void AnimationSystem::Remove(AnimationComponent* component) {
    Ref<AnimationComponent> ref(component);
    for (auto& c : m_components) {
        if (c == ref) {
            c.Reset();
            m_holes = true;
        }
    }
    // During a pass the entries must keep their places, since Animate walks by index. The erasing
    // is then left to the end of that pass.
    if (!m_walking && m_holes) {
        std::erase_if(m_components, [](const Ref<AnimationComponent>& c) { return c.RawGeneration() == 0; });
        m_holes = false;
    }
}

size_t AnimationSystem::Count() const {
    return static_cast<size_t>(std::count_if(m_components.begin(), m_components.end(),
                                             [](const Ref<AnimationComponent>& c) { return c.IsAlive(); }));
}

void AnimationSystem::Animate() {
    const float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    m_walking = true;
    // Components enabled by a callback during the pass first move next frame.
    const size_t n = m_components.size();
    // Walks by index because Advance can reach Add, and a push_back may move the vector's storage.
    for (size_t i = 0; i < n; ++i) {
        AnimationComponent* c = m_components[i].Get();
        if (!c) {
            m_holes = true;
            continue;
        }
        c->Advance((c->IsUnscaledTime() ? unscaled : scaled) * c->GetSpeed());
    }
    m_walking = false;
    if (m_holes) {
        // Also drops components that died without being removed.
        std::erase_if(m_components, [](const Ref<AnimationComponent>& c) { return !c.IsAlive(); });
        m_holes = false;
    }
}

AnimationSystem& EnsureAnimationSystem(Engine& engine) {
    if (AnimationSystem* s = engine.FindSystem<AnimationSystem>()) return *s;
    static std::unique_ptr<AnimationSystem> owned;
    static uint64_t ownedRun = 0;
    // A new run needs a fresh system. Within the same run, one that was merely taken out of the
    // engine is added again with its components.
    if (!owned || ownedRun != engine.RunId()) {
        owned.reset();  // it served an engine that has gone
        owned = std::make_unique<AnimationSystem>();
        ownedRun = engine.RunId();
    }
    engine.AddSystem(owned.get());
    return *owned;
}

}  // namespace engine
