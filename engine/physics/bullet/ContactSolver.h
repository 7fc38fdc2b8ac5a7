#pragma once
// Bullet's sequential-impulse solver, given only the pairs that touch.
// Internal to engine/physics.
//
// Every pair whose bounds overlap has a manifold, and in a heap most have no
// points: coins side by side whose bounds overlap at the corners. Bullet's
// solver still looks each of them up (both bodies, then the empty point list)
// every step. Handing it only the manifolds with points, in the order they
// came, gives it the same constraints in the same order: the same result, bit
// for bit, without the walk over the empty ones.
#include <btBulletDynamicsCommon.h>

namespace engine {

class ContactSolver : public btSequentialImpulseConstraintSolver {
public:
    // Off: every manifold goes to the solver, as in Bullet.
    void SetTouchingOnly(bool on) { m_touchingOnly = on; }

    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;

private:
    bool m_touchingOnly = true;
};

}  // namespace engine
