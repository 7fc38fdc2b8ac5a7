#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vertex {
    Vector3 position;
    Vector3 normal{0, 1, 0};
    Vector2 uv;
};

// Triangles (counter-clockwise seen from the front) over a vertex list, with
// bounds. Plain CPU data that uploads itself to the current GL context on
// first draw and again after a change.
class Mesh {
public:
    explicit Mesh(std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    static std::shared_ptr<Mesh> Create(std::string name, std::vector<Vertex> vertices,
                                        std::vector<uint32_t> indices);

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::vector<Vertex>& Vertices() const { return m_vertices; }
    const std::vector<uint32_t>& Indices() const { return m_indices; }
    // Triangles that name a missing vertex are dropped (with one log line).
    void SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    size_t VertexCount() const { return m_vertices.size(); }
    size_t TriangleCount() const { return m_indices.size() / 3; }

    Vector3 BoundsMin() const { return m_min; }
    Vector3 BoundsMax() const { return m_max; }
    Vector3 BoundsCenter() const { return (m_min + m_max) * 0.5f; }
    Vector3 BoundsSize() const { return m_max - m_min; }
    // Radius of the sphere around the bounds centre that holds every vertex.
    float BoundingRadius() const { return m_radius; }

    // Smooth normals from the faces around each vertex (area weighted).
    void RecalculateNormals();
    // Moves every vertex (normals turn with it).
    void Transform(const Matrix4x4& m);
    // A simpler mesh that stands in for this one in the shadow map (a coin's
    // shadow needs no minted rim); null: the mesh itself.
    const std::shared_ptr<Mesh>& GetShadowProxy() const { return m_shadowProxy; }
    void SetShadowProxy(std::shared_ptr<Mesh> proxy) { m_shadowProxy = std::move(proxy); }

    // Grows whenever the geometry changes.
    uint32_t Version() const { return m_version; }

    // For the renderer: binds the vertex array of the current context, uploading
    // first when needed. Vertex attributes: 0 position, 1 normal, 2 uv. 0 without a context.
    uint32_t BindForDrawing() const;

private:
    void RecalculateBounds();
    void ReleaseGpu() const;

    std::string m_name;
    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_indices;
    Vector3 m_min, m_max;
    float m_radius = 0;
    uint32_t m_version = 1;
    std::shared_ptr<Mesh> m_shadowProxy;

    mutable uint32_t m_context = 0;
    mutable uint32_t m_uploaded = 0;
    mutable uint32_t m_vao = 0, m_vbo = 0, m_ibo = 0;
};

}  // namespace engine
