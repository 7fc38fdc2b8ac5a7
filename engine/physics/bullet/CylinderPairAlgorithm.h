#pragma once
// Contacts between two cylinders. Internal to engine/physics.
//
// Bullet's general convex test (GJK) finds one contact point a step. Two coins
// lying flat on each other then rest on a single point, tip, and a stack falls
// over. When the two axes are nearly parallel and the faces touch (rather than
// the rims), this gives the whole face contact at once: four points spanning
// the overlap of the two discs. Two cylinders further apart along the line
// between their centres than they reach along it cannot touch: they get no
// points at once (Bullet's convex test would find none either; in a heap most
// such pairs are coins side by side whose bounds overlap at the corners).
// Other cases go to Bullet's convex test; when it finds the two apart, the
// direction it ended on is kept, and while they stay apart along it the next
// steps need no test (a heap's neighbours barely move from step to step).
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsStats.h"

namespace engine {

struct CylinderPose;

class CylinderPairAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CylinderPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                          const btCollisionObjectWrapper* b, btConvexPenetrationDepthSolver* solver,
                          int perturbation, bool earlyReject, PhysicsStats* stats);
    ~CylinderPairAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (m_manifold) manifolds.push_back(m_manifold);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        CreateFunc(btConvexPenetrationDepthSolver* solver, PhysicsStats* stats)
            : m_solver(solver), m_stats(stats) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
        btConvexPenetrationDepthSolver* m_solver;
        PhysicsStats* m_stats;
        bool m_earlyReject = true;
        // Extra points for the cases Bullet's convex test handles: with a static
        // or kinematic cylinder, between two bodies.
        int m_staticPerturbation = 0;
        int m_bodyPerturbation = 0;
    };

private:
    // True when the faces touch and the contact points were added.
    bool FaceContact(const CylinderPose& a, const CylinderPose& b, btManifoldResult* result);
    // Bullet's convex test (GJK, and EPA for deep overlaps) between the two
    // bodies, keeping the direction it ends on when they are apart along it.
    void ConvexTest(const CylinderPose& A, const CylinderPose& B, const btCollisionObjectWrapper* a,
                    const btCollisionObjectWrapper* b, const btDispatcherInfo& info, btManifoldResult* result,
                    btScalar touch);

    // Bullet's convex pair on the same manifold, for the pairs the own test does
    // not take (early reject off, a static or kinematic cylinder): made when first needed.
    btCollisionAlgorithm* Fallback(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b);

    btPersistentManifold* m_manifold = nullptr;
    btScalar m_breakingThreshold;  // the manifold's, kept here to leave it untouched
    bool m_hadPoints = true;       // the manifold had points after the last step
    btCollisionAlgorithm* m_fallback = nullptr;
    btConvexPenetrationDepthSolver* m_solver;
    int m_perturbation;
    // A direction along which the two were found apart by the last convex test.
    btVector3 m_axis{0, 0, 0};
    bool m_hasAxis = false;
    bool m_earlyReject;
    PhysicsStats* m_stats;
};

}  // namespace engine
