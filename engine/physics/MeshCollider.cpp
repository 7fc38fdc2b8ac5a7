/*
 * Keeps mesh data in local space and builds either a convex hull or a triangle shape from it. The
 * vertices are scaled into a temporary copy, so the originals serve again when the scale changes.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/bullet/ShapeFactory.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (m_convex == convex) return;
    m_convex = convex;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale,
                                                            const ShapeSettings& settings) const {
    // No vertices means no shape, and callers must accept null.
    if (m_vertices.empty()) return nullptr;
    std::vector<Vector3> scaled;
    scaled.reserve(m_vertices.size());
    for (const Vector3& v : m_vertices)
        scaled.push_back(Vector3::Scale(v, scale));
    // The hull depends on the points alone; indices matter only to the triangle shape.
    if (m_convex) return ShapeFactory::ConvexHull(scaled, settings);
    return ShapeFactory::TriangleMesh(scaled, m_indices, settings);
}

}  // namespace engine
