#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationComponent;
class Engine;

// Moves every enabled animator and skeleton animation on in the frame's
// animation hook, after the tweens, in the order they were enabled.
class AnimationSystem : public EngineSystem {
public:
    AnimationSystem() = default;
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    int Order() const override { return 10; }
    void Animate() override;

    void Add(AnimationComponent* component);
    void Remove(AnimationComponent* component);
    size_t Count() const;

private:
    std::vector<Ref<AnimationComponent>> m_components;  // null entries are removed after a pass
    bool m_walking = false;
    bool m_holes = false;
};

// The animation system of `engine`: the one it has, or a new one that lives
// until the next engine asks (one engine runs at a time).
AnimationSystem& EnsureAnimationSystem(Engine& engine);

}  // namespace engine
