#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A shape from mesh data in the node's local space. Convex: the convex hull of
// the vertices (for moving bodies: prizes). Not convex: the triangles as they
// are (static or kinematic only; a dynamic body uses the hull instead).
class MeshCollider : public Collider {
public:
    // `indices` lists triangles, three per triangle; a convex hull needs none.
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices = {});
    const std::vector<Vector3>& GetVertices() const { return m_vertices; }
    const std::vector<uint32_t>& GetIndices() const { return m_indices; }
    bool IsConvex() const { return m_convex; }
    void SetConvex(bool convex);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale,
                                                  const ShapeSettings& settings) const override;

private:
    std::vector<Vector3> m_vertices;
    std::vector<uint32_t> m_indices;
    bool m_convex = false;
};

}  // namespace engine
