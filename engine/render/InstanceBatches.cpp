/*
 * Groups renderers by material, mesh and shadow reception, packs their world matrices group after
 * group, and issues one instanced draw for each non-empty batch. A pass goes Clear, Add,
 * optionally SortBatches, then LayOut, Append and Upload before Draw, which reads only what Upload
 * sent to the GPU. Add merely counts and remembers renderers; LayOut reads their matrices, so
 * renderers and nodes must stay alive until then.
 */
#include "engine/render/InstanceBatches.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
constexpr int INSTANCE_FLOATS = 16;
}  // namespace

size_t InstanceBatches::KeyHash::operator()(const Key& k) const {
    return std::hash<uint64_t>()(k.material) ^ (std::hash<const void*>()(k.mesh) * 31) ^
           (k.receive ? 0x9e37 : 0);
}

InstanceBatches::~InstanceBatches() {
    GpuContext::DeleteLater(GpuContext::Kind::Buffer, m_vbo, m_context);
}

void InstanceBatches::Init() {
    m_context = GpuContext::Current();
    glGenBuffers(1, &m_vbo);
}

void InstanceBatches::Clear() {
    m_instances.clear();
    m_batches.clear();
    m_batchOf.clear();
    m_items.clear();
}

void InstanceBatches::Add(const MeshRenderer& renderer, const Mesh* mesh, const Material* material,
                          bool receiveShadows) {
    Key key{material ? material->Id() : 0, mesh, receiveShadows};
    // The index is stored only for a new key; the push_back that follows makes it valid. A known
    // key keeps the index it has.
    auto [it, added] = m_batchOf.try_emplace(key, m_batches.size());
    if (added) m_batches.push_back({mesh, material, receiveShadows, 0, 0});
    m_batches[it->second].count++;
    m_items.push_back({&renderer, it->second});
}

void InstanceBatches::SortBatches(bool (*less)(const InstanceBatch&, const InstanceBatch&)) {
    m_order.resize(m_batches.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = i;
    // Indices are sorted instead of batches so that the items can be redirected afterwards. An
    // m_order of {2, 0, 1} puts old batch 2 first and gives m_placeOf {1, 2, 0}: items of old
    // batch 0 now point at batch 1.
    std::stable_sort(m_order.begin(), m_order.end(),
                     [&](size_t a, size_t b) { return less(m_batches[a], m_batches[b]); });
    m_sorted.clear();
    m_placeOf.resize(m_batches.size());
    for (size_t place = 0; place < m_order.size(); ++place) {
        m_sorted.push_back(m_batches[m_order[place]]);
        m_placeOf[m_order[place]] = place;
    }
    m_batches.swap(m_sorted);
    for (Item& item : m_items)
        item.batch = m_placeOf[item.batch];
    m_batchOf.clear();  // its indices are the old ones
}

void InstanceBatches::LayOut() {
    size_t at = 0;
    // Counts 3 and 2 give firsts 0 and 3 and a buffer of 80 floats. Each count restarts at zero as
    // the write position within its batch and is back at its full value after the item loop.
    for (InstanceBatch& b : m_batches)
        b.first = at, at += b.count, b.count = 0;
    m_instances.resize(at * INSTANCE_FLOATS);
    for (const Item& item : m_items) {
        InstanceBatch& b = m_batches[item.batch];
        std::copy_n(item.renderer->GetNode()->LocalToWorld().m, 16,
                    &m_instances[(b.first + b.count++) * INSTANCE_FLOATS]);
    }
}

void InstanceBatches::Append(const MeshRenderer& renderer, size_t mergeFrom) {
    const Material* material = renderer.GetSharedMaterial().get();
    const Mesh* mesh = renderer.GetMesh().get();
    const float* matrix = renderer.GetNode()->LocalToWorld().m;
    // Only the last batch can grow, since its matrices end where the buffer ends. Appended
    // renderers are not in m_items, so a later LayOut would not write their matrices.
    if (m_batches.size() > mergeFrom) {
        InstanceBatch& last = m_batches.back();
        if (last.material == material && last.mesh == mesh &&
            last.receiveShadows == renderer.GetReceiveShadows()) {
            last.count++;
            m_instances.insert(m_instances.end(), matrix, matrix + 16);
            return;
        }
    }
    m_batches.push_back(
        {mesh, material, renderer.GetReceiveShadows(), m_instances.size() / INSTANCE_FLOATS, 1});
    m_instances.insert(m_instances.end(), matrix, matrix + 16);
}

void InstanceBatches::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    size_t bytes = m_instances.size() * sizeof(float);
    // Capacity never shrinks and grows with half as much to spare: 100000 bytes reserve 150000,
    // while 10000 get the 65536 minimum.
    if (bytes > m_capacity) m_capacity = std::max(bytes + bytes / 2, size_t(64 * 1024));
    glBufferData(GL_ARRAY_BUFFER, m_capacity, nullptr, GL_STREAM_DRAW);  // orphans last frame's too
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_instances.data());
}

void InstanceBatches::Draw(const InstanceBatch& batch, RenderStats& stats) {
    const Mesh& mesh = *batch.mesh;
    // Binding the mesh comes first because the attribute settings below are recorded in its vertex
    // array.
    if (!mesh.BindForDrawing() || mesh.Indices().empty() || batch.count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // A matrix fills four vec4 attributes, 3 to 6, advancing once per instance. The batch's start
    // is part of the pointer, so it is set anew for each draw: first 3 and i 1 give byte (48 + 4)
    // * 4 = 208.
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(
            3 + i, 4, GL_FLOAT, GL_FALSE, INSTANCE_FLOATS * sizeof(float),
            reinterpret_cast<void*>((batch.first * INSTANCE_FLOATS + i * 4) * sizeof(float)));
        glVertexAttribDivisor(3 + i, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.Indices().size()), GL_UNSIGNED_INT,
                            nullptr, static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(mesh.TriangleCount()) * static_cast<int64_t>(batch.count);
}

}  // namespace engine
