#include "engine/physics/bullet/CylinderPairAlgorithm.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

#include "engine/physics/bullet/ConvexPairAlgorithm.h"

namespace engine {

// Where a cylinder is and how big, in world space.
struct CylinderPose {
    btVector3 center, axis;
    btVector3 side;  // a direction across the axis that turns with the body
    btScalar halfHeight, radius, flatRadius;
};

namespace {

// Faces within this angle of each other count as parallel (cos 10 degrees).
constexpr btScalar PARALLEL_COS = 0.985f;
// Pairs told apart without the convex test are apart by this much more than
// the distance at which it would make a point: its rounding cannot tip them over.
constexpr btScalar APART_SLACK = 0.001f;

CylinderPose Describe(const btCollisionObjectWrapper* w) {
    auto* shape = static_cast<const btCylinderShape*>(w->getCollisionShape());
    const int up = shape->getUpAxis();
    const btVector3 he = shape->getHalfExtentsWithMargin();
    const btMatrix3x3& basis = w->getWorldTransform().getBasis();
    CylinderPose c;
    c.center = w->getWorldTransform().getOrigin();
    c.axis = basis.getColumn(up);
    c.side = basis.getColumn((up + 1) % 3);
    c.halfHeight = he[up];
    c.radius = he[(up + 1) % 3];
    // The rim is rounded by the margin: the flat part of a face ends that much inside.
    c.flatRadius = btMax(c.radius - shape->getMargin(), c.radius * 0.5f);
    return c;
}

// How far apart A and B are along the unit direction s (from B towards A), at
// least: negative when their extents along it overlap. Each whole cylinder
// (its rounded edges lie within it) reaches no further along s than this.
btScalar SeparationAlong(const CylinderPose& A, const CylinderPose& B, const btVector3& s) {
    auto reach = [&s](const CylinderPose& c) {
        const btScalar along = btFabs(c.axis.dot(s));
        return c.halfHeight * along + c.radius * btSqrt(btMax(btScalar(0), 1 - along * along));
    };
    return (A.center - B.center).dot(s) - reach(A) - reach(B);
}

// True when the two are further than `distance` apart along the line between their centres.
bool Apart(const CylinderPose& A, const CylinderPose& B, btScalar distance) {
    const btVector3 delta = A.center - B.center;
    const btScalar length2 = delta.length2();
    if (length2 <= SIMD_EPSILON) return false;
    return SeparationAlong(A, B, delta / btSqrt(length2)) > distance;
}

}  // namespace

CylinderPairAlgorithm::CylinderPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                             const btCollisionObjectWrapper* a,
                                             const btCollisionObjectWrapper* b,
                                             btConvexPenetrationDepthSolver* solver, int perturbation,
                                             bool earlyReject, PhysicsStats* stats)
    : btActivatingCollisionAlgorithm(ci, a, b),
      m_solver(solver),
      m_perturbation(perturbation),
      m_earlyReject(earlyReject),
      m_stats(stats) {
    m_manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    m_breakingThreshold = m_manifold->getContactBreakingThreshold();
}

CylinderPairAlgorithm::~CylinderPairAlgorithm() {
    if (m_fallback) {
        m_fallback->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(m_fallback);
    }
    m_dispatcher->releaseManifold(m_manifold);
}

void CylinderPairAlgorithm::processCollision(const btCollisionObjectWrapper* a,
                                             const btCollisionObjectWrapper* b, const btDispatcherInfo& info,
                                             btManifoldResult* result) {
    result->setPersistentManifold(m_manifold);
    if (m_stats) ++m_stats->cylinderPairTests;
    // Bullet's convex test makes points within `touch`; pairs told apart without it are further.
    const btScalar touch = m_breakingThreshold + result->m_closestPointDistanceThreshold;
    const btScalar distance = touch + APART_SLACK;
    const CylinderPose A = Describe(a), B = Describe(b);
    bool apart = false;
    if (FaceContact(A, B, result)) {
        m_hasAxis = false;
        if (m_stats) ++m_stats->cylinderFaceContacts;
    } else if (m_earlyReject && m_hasAxis && SeparationAlong(A, B, m_axis) > distance) {
        if (m_stats) {
            ++m_stats->cylinderPairsApart;
            ++m_stats->cylinderPairsKeptApart;
        }
        apart = true;
    } else if (m_earlyReject && Apart(A, B, distance)) {
        if (m_stats) ++m_stats->cylinderPairsApart;
        apart = true;
    } else {
        if (m_stats) ++m_stats->cylinderFallbacks;
        if (m_earlyReject && m_perturbation == 0)
            ConvexTest(A, B, a, b, info, result, touch);
        else
            Fallback(a, b)->processCollision(a, b, info, result);
    }
    // Found apart after a step that left no points, the manifold has none to
    // drop: it is not touched (in a heap most pairs are such, and their
    // manifolds would be read from memory only for that).
    if (!apart || m_hadPoints) {
        result->refreshContactPoints();
        m_hadPoints = m_manifold->getNumContacts() > 0;
    }
}

btCollisionAlgorithm* CylinderPairAlgorithm::Fallback(const btCollisionObjectWrapper* a,
                                                      const btCollisionObjectWrapper* b) {
    if (!m_fallback) {
        btCollisionAlgorithmConstructionInfo ci;
        ci.m_dispatcher1 = m_dispatcher;
        ci.m_manifold = m_manifold;
        void* mem = m_dispatcher->allocateCollisionAlgorithm(sizeof(ConvexPairAlgorithm));
        m_fallback =
            new (mem) ConvexPairAlgorithm(m_manifold, ci, a, b, m_solver, m_perturbation, 3, nullptr);
    }
    return m_fallback;
}

void CylinderPairAlgorithm::ConvexTest(const CylinderPose& A, const CylinderPose& B,
                                       const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                       const btDispatcherInfo& info, btManifoldResult* result,
                                       btScalar touch) {
    auto* shapeA = static_cast<const btConvexShape*>(a->getCollisionShape());
    auto* shapeB = static_cast<const btConvexShape*>(b->getCollisionShape());
    btVoronoiSimplexSolver simplex;
    btGjkPairDetector gjk(shapeA, shapeB, &simplex, m_solver);
    btGjkPairDetector::ClosestPointInput input;
    const btScalar reach = shapeA->getMargin() + shapeB->getMargin() + touch;
    input.m_maximumDistanceSquared = reach * reach;
    input.m_transformA = a->getWorldTransform();
    input.m_transformB = b->getWorldTransform();
    gjk.getClosestPoints(input, *result, info.m_debugDraw);
    // The direction the test ended on, from B towards A: when the two are
    // apart along it, it is kept and tried first next step.
    const btVector3 axis = gjk.getCachedSeparatingAxis();
    const btScalar length2 = axis.length2();
    m_hasAxis = false;
    if (length2 > SIMD_EPSILON) {
        const btVector3 s = axis / btSqrt(length2);
        if (SeparationAlong(A, B, s) > touch + APART_SLACK) {
            m_axis = s;
            m_hasAxis = true;
        }
    }
}
bool CylinderPairAlgorithm::FaceContact(const CylinderPose& A, const CylinderPose& B,
                                        btManifoldResult* result) {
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
        const btVector3 u = (A.side - n * A.side.dot(n)).normalized();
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
    const btScalar limit = m_breakingThreshold;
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
    const int perturbation =
        ConvexPairAlgorithm::PerturbationFor(a, b, m_staticPerturbation, m_bodyPerturbation);
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CylinderPairAlgorithm));
    return new (mem) CylinderPairAlgorithm(ci, a, b, m_solver, perturbation, m_earlyReject, m_stats);
}

}  // namespace engine
