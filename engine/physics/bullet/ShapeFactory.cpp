/*
 * Turns collider dimensions into Bullet collision shapes. Primitive sizes are made positive and,
 * apart from boxes, kept above a small minimum, and margins are limited so that thin shapes keep a
 * core. Hulls and triangle meshes check their input and return null with a logged warning when it
 * cannot be used, so callers must test for that. A triangle mesh meant for a dynamic body goes
 * through the hull path instead.
 */
#include "engine/physics/bullet/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/bullet/BulletMath.h"

namespace engine {

namespace {

// Bullet bounds a cylinder by its rotated local box, which for a coin turned
// about its axis is up to 41% wider than the coin. In a heap those loose boxes
// overlap neighbours the coin does not touch, and every such pair costs a
// narrow-phase test each step. This gives the exact box of the two end discs.
template <typename Base>
class ExactBoundsCylinder : public Base {
public:
    using Base::Base;
    // For a coin of radius 1 and half height 0.1 lying flat, a is 1 along the up axis, giving 0.1,
    // and 0 along the others, giving 1, however it is turned about its axis. Tilted 45 degrees,
    // both axes of the tilt get 0.071 + 0.707 = 0.778.
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
        const int up = this->getUpAxis();
        const btVector3 he = this->getHalfExtentsWithMargin();
        const btScalar halfHeight = he[up];
        const btScalar radius = he[(up + 1) % 3];
        const btMatrix3x3& basis = t.getBasis();
        btVector3 e;
        for (int i = 0; i < 3; ++i) {
            btScalar a = basis[i][up];  // world axis i's share of the cylinder axis
            // Rounding can push a * a slightly above 1; the clamp keeps the square root from
            // returning NaN.
            e[i] = halfHeight * btFabs(a) + radius * btSqrt(btMax(btScalar(0), btScalar(1) - a * a));
        }
        aabbMin = t.getOrigin() - e;
        aabbMax = t.getOrigin() + e;
    }
};

// Bullet keeps a pointer to the triangles; this shape owns them.
struct TriangleStore {
    std::unique_ptr<btTriangleMesh> mesh;
};
// The store must stay the first base: bases are built in order and destroyed in reverse, so the
// triangles exist before the Bullet shape reads them and outlive it.
class OwningTriangleMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
public:
    explicit OwningTriangleMeshShape(std::unique_ptr<btTriangleMesh> triangles)
        : TriangleStore{std::move(triangles)}, btBvhTriangleMeshShape(TriangleStore::mesh.get(), true) {}
};

float ClampMargin(float margin, float thinnestHalf) {
    return std::max(0.0f, std::min(margin, thinnestHalf * 0.5f));
}

}  // namespace

ShapeSettings ShapeSettings::From(const PhysicsSettings& settings, bool forDynamicBody) {
    ShapeSettings s;
    s.defaultMargin = settings.defaultMargin;
    s.cylinderMargin = settings.cylinderMargin;
    s.exactCylinderBounds = settings.exactCylinderBounds;
    s.forDynamicBody = forDynamicBody;
    return s;
}

std::unique_ptr<btCollisionShape> ShapeFactory::Box(const Vector3& halfExtents, const ShapeSettings& s) {
    btVector3 he(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
    auto shape = std::make_unique<btBoxShape>(he);
    // btBoxShape keeps its outer size when the margin changes.
    shape->setMargin(ClampMargin(s.defaultMargin, he[he.minAxis()]));
    return shape;
}

// Takes no margin setting, and neither does Capsule, because Bullet uses the radius of these
// shapes as their margin.
std::unique_ptr<btCollisionShape> ShapeFactory::Sphere(float radius) {
    return std::make_unique<btSphereShape>(std::max(std::fabs(radius), 1e-4f));
}

std::unique_ptr<btCollisionShape> ShapeFactory::Capsule(float radius, float height, int axis) {
    radius = std::max(std::fabs(radius), 1e-4f);
    // height includes both caps, but Bullet wants only the part between them: radius 0.5 and
    // height 2 give 1. A height below the diameter gives 0, which is a sphere.
    float cylinder = std::max(0.0f, std::fabs(height) - 2.0f * radius);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

std::unique_ptr<btCollisionShape> ShapeFactory::Cylinder(float radius, float halfHeight, int axis,
                                                         const ShapeSettings& s) {
    radius = std::max(std::fabs(radius), 1e-4f);
    halfHeight = std::max(std::fabs(halfHeight), 1e-4f);
    btVector3 he(radius, radius, radius);
    // Any axis other than 0 or 2 means y, matching the shape choice below. Radius 1 and half
    // height 0.1 on axis 0 give (0.1, 1, 1).
    he[axis == 0 || axis == 2 ? axis : 1] = halfHeight;
    std::unique_ptr<btCylinderShape> shape;
    if (s.exactCylinderBounds) {
        if (axis == 0)
            shape = std::make_unique<ExactBoundsCylinder<btCylinderShapeX>>(he);
        else if (axis == 2)
            shape = std::make_unique<ExactBoundsCylinder<btCylinderShapeZ>>(he);
        else
            shape = std::make_unique<ExactBoundsCylinder<btCylinderShape>>(he);
    } else {
        if (axis == 0)
            shape = std::make_unique<btCylinderShapeX>(he);
        else if (axis == 2)
            shape = std::make_unique<btCylinderShapeZ>(he);
        else
            shape = std::make_unique<btCylinderShape>(he);
    }
    // btCylinderShape keeps its outer size when the margin changes.
    shape->setMargin(ClampMargin(s.cylinderMargin, std::min(radius, halfHeight)));
    return shape;
}

std::unique_ptr<btCollisionShape> ShapeFactory::ConvexHull(const std::vector<Vector3>& points,
                                                           const ShapeSettings& s) {
    if (points.size() < 4) {
        Log::Warning(Str("convex hull of ", points.size(), " points: at least 4 are needed"));
        return nullptr;
    }
    // A hull's margin lies outside its points: shrink the hull by the margin first
    // so the collision surface stays where the mesh is.
    std::vector<float> coords;
    coords.reserve(points.size() * 3);
    for (const Vector3& p : points)
        coords.insert(coords.end(), {p.x, p.y, p.z});
    btConvexHullComputer hull;
    float margin = std::max(0.0f, s.defaultMargin);
    // The last argument limits the shrink to a quarter of the hull's inner radius, and the result
    // is the shrink really applied. With a margin of 0.04 and an inner radius of 0.1 that is
    // 0.025, so the shape must get 0.025 as its margin or its surface would stand outside the
    // mesh.
    btScalar shrunk =
        hull.compute(coords.data(), 3 * sizeof(float), static_cast<int>(points.size()), margin, 0.25f);
    if (hull.vertices.size() < 4) {
        Log::Warning("convex hull: the points span no volume");
        return nullptr;
    }
    auto shape = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update, which is then done once after the last point.
    for (int i = 0; i < hull.vertices.size(); ++i)
        shape->addPoint(hull.vertices[i], false);
    shape->recalcLocalAabb();
    shape->setMargin(shrunk > 0 ? shrunk : margin);
    return shape;
}

std::unique_ptr<btCollisionShape> ShapeFactory::TriangleMesh(const std::vector<Vector3>& vertices,
                                                             const std::vector<uint32_t>& indices,
                                                             const ShapeSettings& s) {
    // Bullet's BVH triangle mesh is for static objects only. The indices are neither used nor
    // checked on this path.
    if (s.forDynamicBody) return ConvexHull(vertices, s);
    if (indices.size() < 3 || indices.size() % 3 != 0) {
        Log::Warning(Str("triangle mesh with ", indices.size(), " indices: needs whole triangles"));
        return nullptr;
    }
    // Checked up front because the loop below indexes vertices without a test.
    for (uint32_t i : indices)
        if (i >= vertices.size()) {
            Log::Warning(Str("triangle mesh index ", i, " is past its ", vertices.size(), " vertices"));
            return nullptr;
        }
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        mesh->addTriangle(ToBt(vertices[indices[t]]), ToBt(vertices[indices[t + 1]]),
                          ToBt(vertices[indices[t + 2]]));
    return std::make_unique<OwningTriangleMeshShape>(std::move(mesh));
}

// One static shape shared by all callers and owned by none: it must not be deleted or put in a
// unique_ptr.
btCollisionShape* ShapeFactory::Empty() {
    static btEmptyShape empty;
    return &empty;
}

}  // namespace engine
