#pragma once
#include <memory>
#include <string>

namespace engine {

// How two touching materials' values are combined. When the two colliders ask
// for different modes, the later one in this list wins.
enum class PhysicsMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface properties of a collider: a plain object that colliders share
// (std::shared_ptr). A collider reads it when it is given the material (or is
// placed in the world): after editing one, give it again.
//
// Bullet has one friction coefficient per contact; it gets the combined dynamic
// friction. Static friction is kept for the game's own use.
class PhysicsMaterial {
public:
    PhysicsMaterial() = default;
    explicit PhysicsMaterial(std::string name, float dynamicFriction = 0.6f, float staticFriction = 0.6f,
                             float bounciness = 0.0f)
        : m_name(std::move(name)),
          m_dynamicFriction(dynamicFriction),
          m_staticFriction(staticFriction),
          m_bounciness(bounciness) {}

    static std::shared_ptr<PhysicsMaterial> Create(std::string name, float dynamicFriction = 0.6f,
                                                   float staticFriction = 0.6f, float bounciness = 0.0f) {
        return std::make_shared<PhysicsMaterial>(std::move(name), dynamicFriction, staticFriction,
                                                 bounciness);
    }

    // Combines two values the way two touching materials do.
    static float Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB);

    std::string m_name;
    float m_dynamicFriction = 0.6f;
    float m_staticFriction = 0.6f;
    float m_bounciness = 0.0f;  // 0: no bounce, 1: no energy lost
    PhysicsMaterialCombine m_frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine m_bounceCombine = PhysicsMaterialCombine::Average;
};

}  // namespace engine
