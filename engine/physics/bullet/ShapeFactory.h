#pragma once
// Builds Bullet shapes for the colliders (and for the raw-Bullet bench scene, so
// both use exactly the same shapes). Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

struct PhysicsSettings;

struct ShapeSettings {
    float defaultMargin = 0.04f;
    float cylinderMargin = 0.04f;
    bool exactCylinderBounds = true;
    bool forDynamicBody = false;  // triangle meshes become hulls on dynamic bodies

    static ShapeSettings From(const PhysicsSettings& settings, bool forDynamicBody = false);
};

class ShapeFactory {
public:
    static std::unique_ptr<btCollisionShape> Box(const Vector3& halfExtents, const ShapeSettings& s);
    static std::unique_ptr<btCollisionShape> Sphere(float radius);
    static std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int axis);
    static std::unique_ptr<btCollisionShape> Cylinder(float radius, float halfHeight, int axis,
                                                      const ShapeSettings& s);
    static std::unique_ptr<btCollisionShape> ConvexHull(const std::vector<Vector3>& points,
                                                        const ShapeSettings& s);
    static std::unique_ptr<btCollisionShape> TriangleMesh(const std::vector<Vector3>& vertices,
                                                          const std::vector<uint32_t>& indices,
                                                          const ShapeSettings& s);
    // A shape that touches nothing, for bodies without solid colliders.
    static btCollisionShape* Empty();
};

}  // namespace engine
