#pragma once
// One Bullet dynamics world set up the way the engine runs it. Internal to
// engine/physics; the raw-Bullet bench scene builds on it directly so both
// scenes run the same Bullet configuration.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsStats.h"
#include "engine/physics/bullet/RestManager.h"

namespace engine {

class ContactSolver;

class BulletWorld {
public:
    explicit BulletWorld(const PhysicsSettings& settings);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void Apply(const PhysicsSettings& settings);
    const PhysicsSettings& Settings() const { return m_settings; }

    btDiscreteDynamicsWorld& World() { return *m_world; }
    RestManager& Rest() { return m_rest; }
    const RestManager& Rest() const { return m_rest; }
    const PhysicsStats& Stats() const { return m_stats; }
    void ResetStats() { m_stats = PhysicsStats(); }

    // One step of exactly dt, then the rest pass. The engine writes poses back
    // in between, so it calls the two halves itself.
    void Step(float dt) {
        StepSimulation(dt);
        UpdateRest(dt);
    }
    void StepSimulation(float dt);
    void UpdateRest(float dt);

    // Bullet's damping factor that scales velocity by 1 / (1 + drag * dt) each step.
    static float DampingFor(float drag, float dt);

    // How a rigid body moves; applied the same way by the engine and the bench.
    struct BodyConfig {
        float mass = 1;
        float drag = 0;
        float angularDrag = 0.05f;
        bool useGravity = true;
        bool kinematic = false;
        bool continuous = false;  // sweep a core sphere along each step's motion (convex shapes)
    };
    // Mass and inertia from the body's shape, kinematic flag, gravity, sweeps and drag for steps of dt.
    void ConfigureBody(btRigidBody& body, const BodyConfig& config, float dt);
    // Into the world on `layer`, set up for sleeping, waking what it lands in.
    void AddBody(btRigidBody& body, int layer, const BodyConfig& config, float dt);
    // Out of the world, waking what rested on it.
    void RemoveBody(btRigidBody& body);
    // A collider's own object: static, or following a body (kinematic) when `follows`.
    void AddObject(btCollisionObject& object, int layer, bool follows);
    void RemoveObject(btCollisionObject& object);
    // Wakes resting bodies whose bounds touch the object's (slightly grown).
    void ThawAround(const btCollisionObject& object);

    // Per-object material data read by the contact callbacks: friction and
    // restitution in Bullet's fields, the two combine modes in the user index 3.
    static void SetMaterial(btCollisionObject* object, float friction, int frictionCombine, float bounciness,
                            int bounceCombine);

    // Collision filter of an object on `layer`, from the layer matrix.
    static int FilterGroup(int layer);
    static int FilterMask(int layer);

private:
    // Continuous detection (Bullet's own sweeps only a sphere at the centre,
    // which lets the edge of a tilted thin coin through a thin table):
    // - before the step, a fast body's shape is swept along its motion and, if
    //   it would hit something, moved to just short of the hit, so the step finds
    //   the contact ahead of it and stops it there;
    // - after the step, the shape (as it was) is swept along the path the step
    //   gave its centre; if that carried it into something (a tilted coin
    //   pivots on its first edge and its far edge swings through), the body goes
    //   back to where it first touched, with its velocity from before the step
    //   less the part into the surface, and no spin.
    struct Swept {
        btRigidBody* body;
        btScalar threshold;  // sweep when a step's motion is longer than this
        btTransform before;
        btVector3 velocityBefore;
    };
    void SetSwept(btRigidBody& body, bool swept);
    void SweepBeforeStep(float dt);
    void RepairAfterStep();
    std::vector<Swept> m_swept;

    PhysicsSettings m_settings;
    btDefaultCollisionConfiguration* m_configuration = nullptr;
    btConvexPenetrationDepthSolver* m_penetrationSolver = nullptr;
    btCollisionAlgorithmCreateFunc* m_convexCreateFunc = nullptr;
    btCollisionAlgorithmCreateFunc* m_cylinderCreateFunc = nullptr;
    btCollisionDispatcher* m_dispatcher = nullptr;
    btBroadphaseInterface* m_broadphase = nullptr;
    ContactSolver* m_solver = nullptr;
    btDiscreteDynamicsWorld* m_world = nullptr;
    RestManager m_rest;
    PhysicsStats m_stats;
};

}  // namespace engine
