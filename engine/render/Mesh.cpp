/*
 * Holds triangle geometry on the CPU and mirrors it lazily into GL buffers. Each change to
 * vertices or indices raises m_version, and BindForDrawing uploads when that differs from the
 * version last sent, so several edits between two draws cost one upload. The GPU fields are
 * mutable because drawing a const mesh may create or refill them. Code that edits the vertices
 * must raise the version, and recalculate the bounds if positions move.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/log/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuContext.h"

namespace engine {

Mesh::Mesh(std::string name) : m_name(std::move(name)) {}

Mesh::~Mesh() {
    ReleaseGpu();
}

std::shared_ptr<Mesh> Mesh::Create(std::string name, std::vector<Vertex> vertices,
                                   std::vector<uint32_t> indices) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetGeometry(std::move(vertices), std::move(indices));
    return mesh;
}

void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    m_vertices = std::move(vertices);
    // Rounds down to whole triangles: 7 indices keep 6, and the stray last one is left out.
    size_t whole = indices.size() / 3 * 3;
    std::vector<uint32_t> kept;
    kept.reserve(whole);
    size_t dropped = 0;
    for (size_t i = 0; i < whole; i += 3) {
        // Checked against the new vertex list, which is why that is stored first. The index loops
        // elsewhere rely on this and do no range checks of their own.
        if (indices[i] < m_vertices.size() && indices[i + 1] < m_vertices.size() &&
            indices[i + 2] < m_vertices.size())
            kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
        else
            ++dropped;
    }
    if (dropped || whole != indices.size())
        Log::Warning(Str("mesh ", m_name, ": dropped ", dropped, " triangles with missing vertices"));
    m_indices = std::move(kept);
    RecalculateBounds();
    ++m_version;
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_min = m_max = Vector3::Zero();
        m_radius = 0;
        return;
    }
    m_min = m_max = m_vertices[0].position;
    for (const Vertex& v : m_vertices) {
        m_min = {std::min(m_min.x, v.position.x), std::min(m_min.y, v.position.y),
                 std::min(m_min.z, v.position.z)};
        m_max = {std::max(m_max.x, v.position.x), std::max(m_max.y, v.position.y),
                 std::max(m_max.z, v.position.z)};
    }
    // The sphere is centred on the box, so it holds every vertex but need not be the smallest
    // possible. Vertices at x 0 and 2 alone give centre 1 and radius 1.
    Vector3 c = BoundsCenter();
    float r2 = 0;
    for (const Vertex& v : m_vertices)
        r2 = std::max(r2, (v.position - c).SqrMagnitude());
    m_radius = std::sqrt(r2);
}

void Mesh::RecalculateNormals() {
    for (Vertex& v : m_vertices)
        v.normal = Vector3::Zero();
    for (size_t i = 0; i + 2 < m_indices.size(); i += 3) {
        Vertex &a = m_vertices[m_indices[i]], &b = m_vertices[m_indices[i + 1]],
               &c = m_vertices[m_indices[i + 2]];
        Vector3 n =
            Vector3::Cross(b.position - a.position, c.position - a.position);  // length = twice the area
        // Adding the unnormalized cross products lets larger faces weigh more; normalizing waits
        // until all faces are summed.
        a.normal += n, b.normal += n, c.normal += n;
    }
    for (Vertex& v : m_vertices)
        v.normal = v.normal.Normalized();
    ++m_version;
}

void Mesh::Transform(const Matrix4x4& m) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them. Scaling also changes their length, hence the
    // normalizing.
    Matrix4x4 normalMatrix = m.Inverse().Transposed();
    for (Vertex& v : m_vertices) {
        v.position = m.MultiplyPoint3x4(v.position);
        v.normal = normalMatrix.MultiplyVector(v.normal).Normalized();
    }
    RecalculateBounds();
    ++m_version;
}

void Mesh::ReleaseGpu() const {
    // Object names mean something only in the context that made them, so that context is passed
    // along.
    GpuContext::DeleteLater(GpuContext::Kind::VertexArray, m_vao, m_context);
    GpuContext::DeleteLater(GpuContext::Kind::Buffer, m_vbo, m_context);
    GpuContext::DeleteLater(GpuContext::Kind::Buffer, m_ibo, m_context);
    m_vao = m_vbo = m_ibo = 0;
}

uint32_t Mesh::BindForDrawing() const {
    uint32_t context = GpuContext::Current();
    if (!context) return 0;
    if (m_context != context) {
        m_vao = m_vbo = m_ibo = 0;  // died with the old context
        m_context = context;
        // Versions start at 1 and grow, so 0 forces an upload into the new buffers.
        m_uploaded = 0;
    }
    if (!m_vao) {
        GLuint vao, buffers[2];
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, buffers);
        m_vao = vao, m_vbo = buffers[0], m_ibo = buffers[1];
        GlState::BindVertexArray(m_vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        // The index buffer binding and the attribute layout are stored in the vertex array, so
        // this setup runs once per context.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
    }
    GlState::BindVertexArray(m_vao);
    if (m_uploaded != m_version) {
        // The array buffer binding is not part of the vertex array and may have changed since, so
        // it is bound again; the index buffer came back with the vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glBufferData(GL_ARRAY_BUFFER, m_vertices.size() * sizeof(Vertex), m_vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, m_indices.size() * sizeof(uint32_t), m_indices.data(),
                     GL_STATIC_DRAW);
        m_uploaded = m_version;
    }
    return m_vao;
}

}  // namespace engine
