#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderStats.h"

namespace engine {

class Material;
class Mesh;
class MeshRenderer;

// Instances of one mesh with one material (and one way of receiving shadows),
// drawn in one call; `first` counts instances into the pass's buffer.
struct InstanceBatch {
    const Mesh* mesh;
    const Material* material;
    bool receiveShadows;
    size_t first;
    size_t count;
};

// The model matrices of one pass, laid out batch after batch in one stream
// buffer, and the instanced draws of its batches. The shadow map and each
// camera fill it in turn; the vectors are kept to spare allocations.
class InstanceBatches {
public:
    InstanceBatches() = default;
    ~InstanceBatches();
    InstanceBatches(const InstanceBatches&) = delete;
    InstanceBatches& operator=(const InstanceBatches&) = delete;

    void Init();
    void Clear();

    // Counts the renderer into the batch of (material, mesh, shadow reception), made on first use.
    void Add(const MeshRenderer& renderer, const Mesh* mesh, const Material* material, bool receiveShadows);
    // Orders the batches, between the last Add and LayOut; equal ones keep the order they were made in.
    void SortBatches(bool (*less)(const InstanceBatch&, const InstanceBatch&));
    // Gives each batch its place in the buffer and writes the added renderers' model matrices there.
    void LayOut();
    // After LayOut: adds the renderer at the end of the buffer, to the last batch when that batch
    // is at index `mergeFrom` or later and has the same mesh, material and shadow reception.
    void Append(const MeshRenderer& renderer, size_t mergeFrom);

    const std::vector<InstanceBatch>& Batches() const { return m_batches; }
    bool IsEmpty() const { return m_batches.empty(); }
    void Upload();
    // Binds the mesh with the batch's model matrices and draws it.
    void Draw(const InstanceBatch& batch, RenderStats& stats);

private:
    struct Key {
        uint64_t material;
        const Mesh* mesh;
        bool receive;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Item {
        const MeshRenderer* renderer;
        size_t batch;
    };

    std::vector<float> m_instances;
    std::vector<InstanceBatch> m_batches;
    std::unordered_map<Key, size_t, KeyHash> m_batchOf;
    std::vector<Item> m_items;
    std::vector<size_t> m_order, m_placeOf;  // for sorting
    std::vector<InstanceBatch> m_sorted;
    uint32_t m_vbo = 0;
    size_t m_capacity = 0;
    uint32_t m_context = 0;
};

}  // namespace engine
