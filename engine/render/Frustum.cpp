/*
 * Extracts the six clip planes from a matrix and tests spheres against them. Each plane is the
 * matrix's last row plus or minus another row, since a visible point has -w <= x, y, z <= w in
 * clip space.
 */
#include "engine/render/Frustum.h"

#include "engine/math/Vector4.h"

namespace engine {

Frustum::Frustum(const Matrix4x4& m) {
    auto row = [&](int r) { return Vector4(m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Vector4 p[6] = {{r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w},
                    {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
                    {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w},
                    {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
                    {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w},
                    {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w}};
    for (int i = 0; i < 6; ++i) {
        Vector3 n(p[i].x, p[i].y, p[i].z);
        float len = n.Magnitude();
        // Dividing by the length makes distances comparable with a radius. A zero normal gets
        // distance 1, so that plane rejects no sphere of non-negative radius.
        m_planes[i] = len > 0 ? Plane{n / len, p[i].w / len} : Plane{{0, 0, 0}, 1};
    }
}

bool Frustum::SeesSphere(const Vector3& centre, float radius) const {
    for (const Plane& plane : m_planes)
        if (Vector3::Dot(plane.normal, centre) + plane.distance < -radius) return false;
    return true;
}

}  // namespace engine
