#pragma once
#include <cmath>
#include <limits>
#include <memory>
#include <span>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsStats.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsMaterial;
class PhysicsWorldImpl;

// Whether a query reports trigger colliders.
enum class TriggerQuery { Hit, Ignore };

// The rigid-body world: add one to the engine (Engine::AddSystem) and the
// bodies and colliders of the scene take part in it. Each fixed step it applies
// moved nodes (a moved node teleports its body) and kinematic moves, steps
// Bullet once, writes the bodies' poses back to their nodes, then raises
// trigger and collision events (PhysicsListener).
//
// Rendering: in Render(alpha) the nodes of bodies that moved in the last step
// are set to the pose between their last two steps, and FrameEnd puts the
// stepped pose back, so game logic (updates, routines, physics) always reads
// the stepped pose. Its Order is low so it runs before any renderer.
class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = PhysicsSettings());
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world made last that still exists, or null.
    static PhysicsWorld* Current();

    static constexpr int ORDER = -100;
    int Order() const override { return ORDER; }
    void FixedStep(float dt) override;
    void Render(float alpha) override;
    void FrameEnd() override;

    const PhysicsSettings& GetSettings() const;
    void SetSettings(const PhysicsSettings& settings);
    Vector3 GetGravity() const;
    void SetGravity(const Vector3& gravity);
    // Used by colliders that have no material of their own.
    const std::shared_ptr<PhysicsMaterial>& GetDefaultMaterial() const;
    void SetDefaultMaterial(std::shared_ptr<PhysicsMaterial> material);

    // Applies what changed since the last step (new colliders and bodies, moved
    // nodes) at once; queries do this themselves.
    void SyncTransforms();

    // The nearest hit along the ray within maxDistance on the layers of `mask`.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 LayerMask mask = LayerMask::DefaultRaycastLayers(),
                 TriggerQuery triggers = TriggerQuery::Hit);
    // Colliders overlapping the sphere, written to `results` up to its size.
    // Returns how many it wrote.
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                      LayerMask mask = LayerMask::DefaultRaycastLayers(),
                      TriggerQuery triggers = TriggerQuery::Hit);

    int BodyCount() const;
    int AwakeBodyCount() const;
    // What the world did since it was made or since ResetStats.
    const PhysicsStats& Stats() const;
    void ResetStats();

    PhysicsWorldImpl& Internal() const { return *m_impl; }

private:
    std::unique_ptr<PhysicsWorldImpl> m_impl;
};

}  // namespace engine
