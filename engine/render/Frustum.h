#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// The six planes of a view-projection's view volume, for culling bounding spheres.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool SeesSphere(const Vector3& centre, float radius) const;

private:
    struct Plane {
        Vector3 normal;  // pointing inward
        float distance;
    };
    Plane m_planes[6];
};

}  // namespace engine
