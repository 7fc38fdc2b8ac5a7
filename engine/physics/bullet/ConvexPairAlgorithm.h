#pragma once
// Contacts between two convex shapes (Bullet's general convex test), with extra
// points for new contacts. Internal to engine/physics.
//
// Bullet's convex pair perturbs the smaller shape's orientation a few times
// (three more GJK runs) whenever its pair has fewer than three contact points,
// so a flat coin landing on a table rests on a face rather than on one point.
// It does so too for a pair it has just found apart: in a heap most of the
// coins near the table, the walls and the pusher are, and their extra runs
// find nothing. Here a pair without points is tested once, and perturbed only
// when that test finds it touching; a pair with one or two points is perturbed
// as Bullet does.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsStats.h"

namespace engine {

class ConvexPairAlgorithm : public btActivatingCollisionAlgorithm {
public:
    // With `manifold`, the points go there (the caller refreshes them); without,
    // the pair makes its own.
    ConvexPairAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& ci,
                        const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        btConvexPenetrationDepthSolver* solver, int perturbation, int minimumPoints,
                        PhysicsStats* stats);
    ~ConvexPairAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b, const btDispatcherInfo& info,
                                   btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (m_ownManifold) manifolds.push_back(m_manifold);
    }

    // Extra points by kind: `staticIterations` when one side is static or
    // kinematic, where they are few and matter most, else `bodyIterations`.
    static int PerturbationFor(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                               int staticIterations, int bodyIterations);

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        CreateFunc(btConvexPenetrationDepthSolver* solver, PhysicsStats* stats)
            : m_solver(solver), m_stats(stats) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
        btConvexPenetrationDepthSolver* m_solver;
        PhysicsStats* m_stats;
        int staticIterations = 0;
        int bodyIterations = 0;
        int minimumPoints = 3;
    };

private:
    btPersistentManifold* m_manifold;
    bool m_ownManifold;
    int m_minimumPoints;
    PhysicsStats* m_stats;
    btCollisionAlgorithm* m_plain = nullptr;  // one test
    btCollisionAlgorithm* m_perturbed =
        nullptr;  // one test and the perturbed ones; none without perturbation
};

}  // namespace engine
