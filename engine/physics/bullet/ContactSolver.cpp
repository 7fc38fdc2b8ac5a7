/*
 * Drops manifolds without contact points from each group, if switched on, before passing it to
 * Bullet's solver.
 */
#include "engine/physics/bullet/ContactSolver.h"

namespace engine {

btScalar ContactSolver::solveGroup(btCollisionObject** bodies, int numBodies,
                                   btPersistentManifold** manifolds, int numManifolds,
                                   btTypedConstraint** constraints, int numConstraints,
                                   const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                   btDispatcher* dispatcher) {
    if (m_touchingOnly) {
        // In place: the array is this step's list of the island's manifolds.
        int kept = 0;
        // The write index never passes the read index, so no unread entry is lost. Point counts of
        // 2, 0 and 1 move the third manifold into the second slot and leave a count of 2; slots
        // beyond that are stale.
        for (int i = 0; i < numManifolds; ++i)
            if (manifolds[i]->getNumContacts() > 0) manifolds[kept++] = manifolds[i];
        numManifolds = kept;
    }
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds,
                                                           constraints, numConstraints, info, debugDrawer,
                                                           dispatcher);
}

}  // namespace engine
