#include "engine/physics/bullet/CylinderPairAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include <algorithm>

namespace engine {

namespace {

// Faces within this angle of each other count as parallel (cos 10 degrees).
constexpr btScalar PARALLEL_COS = 0.985f;
// Pairs told apart without the convex test are apart by this much more than
// the distance at which it would make a point: its rounding cannot tip them over.
constexpr btScalar APART_SLACK = 0.001f;

struct Cylinder {
    btVector3 center, axis;
    btScalar halfHeight, radius, flatRadius;
};

Cylinder Describe(const btCollisionObjectWrapper* w) {
    auto* shape = static_cast<const btCylinderShape*>(w->getCollisionShape());
    const int up = shape->getUpAxis();
    const btVector3 he = shape->getHalfExtentsWithMargin();
    Cylinder c;
    c.center = w->getWorldTransform().getOrigin();
    c.axis = w->getWorldTransform().getBasis().getColumn(up);
    c.halfHeight = he[up];
    c.radius = he[(up + 1) % 3];
    // The rim is rounded by the margin: the flat part of a face ends that much inside.
    c.flatRadius = btMax(c.radius - shape->getMargin(), c.radius * 0.5f);
    return c;
}

}  // namespace

CylinderPairAlgorithm::CylinderPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                             const btCollisionObjectWrapper* a,
                                             const btCollisionObjectWrapper* b,
                                             btConvexPenetrationDepthSolver* solver, int perturbation,
                                             bool earlyReject, PhysicsStats* stats)
    : btActivatingCollisionAlgorithm(ci, a, b), m_earlyReject(earlyReject), m_stats(stats) {
    m_manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    btCollisionAlgorithmConstructionInfo shared = ci;
    shared.m_manifold = m_manifold;
    void* mem = m_dispatcher->allocateCollisionAlgorithm(sizeof(btConvexConvexAlgorithm));
    m_fallback = new (mem) btConvexConvexAlgorithm(m_manifold, shared, a, b, solver, perturbation, 3);
}

CylinderPairAlgorithm::~CylinderPairAlgorithm() {
    m_fallback->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(m_fallback);
    m_dispatcher->releaseManifold(m_manifold);
}

void CylinderPairAlgorithm::processCollision(const btCollisionObjectWrapper* a,
                                             const btCollisionObjectWrapper* b, const btDispatcherInfo& info,
                                             btManifoldResult* result) {
    result->setPersistentManifold(m_manifold);
    if (m_stats) ++m_stats->cylinderPairTests;
    if (FaceContact(a, b, result)) {
        if (m_stats) ++m_stats->cylinderFaceContacts;
    } else if (m_earlyReject && Apart(a, b,
                                      m_manifold->getContactBreakingThreshold() +
                                          result->m_closestPointDistanceThreshold + APART_SLACK)) {
        if (m_stats) ++m_stats->cylinderPairsApart;
    } else {
        if (m_stats) ++m_stats->cylinderFallbacks;
        m_fallback->processCollision(a, b, info, result);
    }
    result->refreshContactPoints();
}

bool CylinderPairAlgorithm::Apart(const btCollisionObjectWrapper* wa, const btCollisionObjectWrapper* wb,
                                  btScalar distance) {
    const Cylinder A = Describe(wa), B = Describe(wb);
    const btVector3 delta = B.center - A.center;
    const btScalar length2 = delta.length2();
    if (length2 <= SIMD_EPSILON) return false;
    const btScalar length = btSqrt(length2);
    const btVector3 s = delta / length;
    // How far a whole cylinder (its rounded edges lie within it) reaches along s.
    auto reach = [&s](const Cylinder& c) {
        const btScalar along = btFabs(c.axis.dot(s));
        return c.halfHeight * along + c.radius * btSqrt(btMax(btScalar(0), 1 - along * along));
    };
    return length - reach(A) - reach(B) > distance;
}

bool CylinderPairAlgorithm::FaceContact(const btCollisionObjectWrapper* wa,
                                        const btCollisionObjectWrapper* wb, btManifoldResult* result) {
    const Cylinder A = Describe(wa), B = Describe(wb);
    const btScalar cosAngle = A.axis.dot(B.axis);
    if (btFabs(cosAngle) < PARALLEL_COS) return false;
    const btVector3 common = (A.axis + (cosAngle < 0 ? -B.axis : B.axis)).normalized();
    const btVector3 delta = A.center - B.center;
    const btScalar axial = delta.dot(common);
    const btVector3 lateral = delta - common * axial;
    const btScalar apart = lateral.length();
    // Touching faces only: when the rims overlap less than the faces do, the
    // shallower way out is sideways, which Bullet's convex test finds.
    const btScalar rimOverlap = A.flatRadius + B.flatRadius - apart;
    const btScalar faceOverlap = A.halfHeight + B.halfHeight - btFabs(axial);
    if (rimOverlap <= 0 || faceOverlap >= rimOverlap) return false;

    const btVector3 n = axial >= 0 ? common : -common;  // from B towards A
    const btVector3 axisA = A.axis.dot(n) >= 0 ? A.axis : -A.axis;
    const btVector3 axisB = B.axis.dot(n) >= 0 ? B.axis : -B.axis;
    const btVector3 faceA = A.center - axisA * A.halfHeight;  // A's face towards B
    const btVector3 faceB = B.center + axisB * B.halfHeight;  // B's face towards A

    // The overlap of the two discs, in the plane across n through A's centre.
    const btScalar ra = A.flatRadius, rb = B.flatRadius;
    btVector3 points[4];
    if (apart < 0.1f * btMin(ra, rb)) {
        // Nearly concentric: the rim of the smaller disc, cut to lie inside the
        // other, in a frame that turns with A (not with the tiny offset, whose
        // direction changes every step), so the points persist from step to step.
        const int up = static_cast<const btCylinderShape*>(wa->getCollisionShape())->getUpAxis();
        const btVector3 side = wa->getWorldTransform().getBasis().getColumn((up + 1) % 3);
        const btVector3 u = (side - n * side.dot(n)).normalized();
        const btVector3 v = n.cross(u);
        const btVector3 c = ra <= rb ? btVector3(0, 0, 0) : -lateral;
        const btScalar r = btMin(btMin(ra, rb), btMax(ra, rb) - apart);
        points[0] = c + u * r;
        points[1] = c - u * r;
        points[2] = c + v * r;
        points[3] = c - v * r;
    } else if (apart + btMin(ra, rb) <= btMax(ra, rb)) {
        // One disc lies within the other: the smaller one's rim.
        const btVector3 u = -lateral / apart;
        const btVector3 v = n.cross(u);
        const btVector3 c = ra <= rb ? btVector3(0, 0, 0) : -lateral;
        const btScalar r = btMin(ra, rb);
        points[0] = c + u * r;
        points[1] = c - u * r;
        points[2] = c + v * r;
        points[3] = c - v * r;
    } else {
        // A lens: its two ends along u (towards B) and the two crossings of the rims.
        const btVector3 u = -lateral / apart;
        const btVector3 v = n.cross(u);
        const btScalar x = (apart * apart + ra * ra - rb * rb) / (2 * apart);
        const btScalar y = btSqrt(btMax(btScalar(0), ra * ra - x * x));
        points[0] = u * ra;
        points[1] = u * (apart - rb);
        points[2] = u * x + v * y;
        points[3] = u * x - v * y;
    }
    const btScalar limit = m_manifold->getContactBreakingThreshold();
    const btScalar denomA = n.dot(axisA), denomB = n.dot(axisB);
    for (const btVector3& q : points) {
        // Along n through the point: where it meets each face's plane.
        const btVector3 base = A.center + q;
        const btScalar ta = (faceA - base).dot(axisA) / denomA;
        const btScalar tb = (faceB - base).dot(axisB) / denomB;
        const btScalar depth = ta - tb;  // negative while the faces overlap
        if (depth < limit) result->addContactPoint(n, base + n * tb, depth);
    }
    return true;
}

btCollisionAlgorithm* CylinderPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
    const btCollisionObjectWrapper* b) {
    auto fixed = [](const btCollisionObject* o) { return !btRigidBody::upcast(o) || o->isKinematicObject(); };
    int perturbation = fixed(a->getCollisionObject()) || fixed(b->getCollisionObject()) ? m_staticPerturbation
                                                                                        : m_bodyPerturbation;
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CylinderPairAlgorithm));
    return new (mem) CylinderPairAlgorithm(ci, a, b, m_solver, perturbation, m_earlyReject, m_stats);
}

}  // namespace engine
