#pragma once
// Contacts between two cylinders. Internal to engine/physics.
//
// Bullet's general convex test (GJK) finds one contact point a step. Two coins
// lying flat on each other then rest on a single point, tip, and a stack falls
// over. When the two axes are nearly parallel and the faces touch (rather than
// the rims), this gives the whole face contact at once: four points spanning
// the overlap of the two discs. Other cases go to Bullet's convex test.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

class CylinderPairAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CylinderPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                          const btCollisionObjectWrapper* b, btConvexPenetrationDepthSolver* solver,
                          int perturbation);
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
        explicit CreateFunc(btConvexPenetrationDepthSolver* solver) : m_solver(solver) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
        btConvexPenetrationDepthSolver* m_solver;
        // Extra points for the cases Bullet's convex test handles: with a static
        // or kinematic cylinder, between two bodies.
        int m_staticPerturbation = 0;
        int m_bodyPerturbation = 0;
    };

private:
    // True when the faces touch and the contact points were added.
    bool FaceContact(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                     btManifoldResult* result);

    btPersistentManifold* m_manifold = nullptr;
    btCollisionAlgorithm* m_fallback = nullptr;
};

}  // namespace engine
