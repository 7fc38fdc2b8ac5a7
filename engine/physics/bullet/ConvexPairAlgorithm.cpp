/*
 * Tests a convex pair through two Bullet algorithms that write into one shared manifold, one plain
 * and one with perturbation. The create function picks the perturbation count once, when the pair
 * is made, and processCollision then chooses which algorithm to run from the number of points the
 * manifold holds. The wrapper owns both algorithms, and the manifold too unless it was given one.
 */
#include "engine/physics/bullet/ConvexPairAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

namespace engine {

namespace {

// Handing over an existing manifold keeps the inner algorithm from making its own, so it neither
// releases nor refreshes it.
btCollisionAlgorithm* NewConvexConvex(btDispatcher* dispatcher, btPersistentManifold* manifold,
                                      const btCollisionAlgorithmConstructionInfo& ci,
                                      const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                      btConvexPenetrationDepthSolver* solver, int perturbation,
                                      int minimumPoints) {
    btCollisionAlgorithmConstructionInfo shared = ci;
    shared.m_manifold = manifold;
    void* mem = dispatcher->allocateCollisionAlgorithm(sizeof(btConvexConvexAlgorithm));
    return new (mem) btConvexConvexAlgorithm(manifold, shared, a, b, solver, perturbation, minimumPoints);
}

}  // namespace

ConvexPairAlgorithm::ConvexPairAlgorithm(btPersistentManifold* manifold,
                                         const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                         btConvexPenetrationDepthSolver* solver, int perturbation,
                                         int minimumPoints, PhysicsStats* stats)
    : btActivatingCollisionAlgorithm(ci, a, b),
      m_manifold(manifold),
      m_ownManifold(!manifold),
      m_minimumPoints(minimumPoints),
      m_stats(stats) {
    if (m_ownManifold)
        m_manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    m_plain = NewConvexConvex(m_dispatcher, m_manifold, ci, a, b, solver, 0, minimumPoints);
    if (perturbation > 0)
        m_perturbed =
            NewConvexConvex(m_dispatcher, m_manifold, ci, a, b, solver, perturbation, minimumPoints);
}

// The algorithms were built with placement new in the dispatcher's memory, so they are destroyed
// by hand and given back there. The manifold they point to is released after them.
ConvexPairAlgorithm::~ConvexPairAlgorithm() {
    for (btCollisionAlgorithm* algorithm : {m_plain, m_perturbed}) {
        if (!algorithm) continue;
        algorithm->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(algorithm);
    }
    if (m_ownManifold) m_dispatcher->releaseManifold(m_manifold);
}

void ConvexPairAlgorithm::processCollision(const btCollisionObjectWrapper* a,
                                           const btCollisionObjectWrapper* b, const btDispatcherInfo& info,
                                           btManifoldResult* result) {
    result->setPersistentManifold(m_manifold);
    if (m_stats) ++m_stats->convexPairTests;
    const int before = m_manifold->getNumContacts();
    // With a minimum of 3, a pair holding 1 or 2 points goes straight to the perturbed algorithm,
    // which includes the plain test; one holding 3 or more gets the plain test alone.
    bool perturb = m_perturbed && before > 0 && before < m_minimumPoints;
    if (!perturb) {
        m_plain->processCollision(a, b, info, result);
        // Apart until now: perturbed only when the one test finds them touching.
        perturb = m_perturbed && before == 0 && m_manifold->getNumContacts() > 0;
    }
    if (perturb) {
        if (m_stats) ++m_stats->convexPairsPerturbed;
        m_perturbed->processCollision(a, b, info, result);
    }
    // Done once, after the last test, so that old points are dropped against the current poses.
    if (m_ownManifold) result->refreshContactPoints();
}

btScalar ConvexPairAlgorithm::calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b,
                                                    const btDispatcherInfo& info, btManifoldResult* result) {
    return m_plain->calculateTimeOfImpact(a, b, info, result);
}

// One fixed side is enough for the static count. An object that is not a btRigidBody, such as a
// plain collision object, counts as fixed.
int ConvexPairAlgorithm::PerturbationFor(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                         int staticIterations, int bodyIterations) {
    auto fixed = [](const btCollisionObject* o) { return !btRigidBody::upcast(o) || o->isKinematicObject(); };
    return fixed(a->getCollisionObject()) || fixed(b->getCollisionObject()) ? staticIterations
                                                                            : bodyIterations;
}

// The memory comes from the dispatcher because Bullet returns a pair's algorithm to it.
btCollisionAlgorithm* ConvexPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
    const btCollisionObjectWrapper* b) {
    const int iterations = PerturbationFor(a, b, staticIterations, bodyIterations);
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(ConvexPairAlgorithm));
    return new (mem)
        ConvexPairAlgorithm(ci.m_manifold, ci, a, b, m_solver, iterations, minimumPoints, m_stats);
}

}  // namespace engine
