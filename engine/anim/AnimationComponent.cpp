/*
 * Joins a component to the engine's animation system when it is enabled, creating that system if
 * needed, and takes it out when disabled.
 */
#include "engine/anim/AnimationComponent.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void AnimationComponent::OnEnable() {
    EnsureAnimationSystem(Engine::Get()).Add(this);
}

void AnimationComponent::OnDisable() {
    // Looks the system up without creating one, as disabling may come when the engine has already
    // gone.
    if (Engine* e = Engine::Current())
        if (AnimationSystem* s = e->FindSystem<AnimationSystem>()) s->Remove(this);
}

}  // namespace engine
