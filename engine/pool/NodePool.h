#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/io/ObjectTemplate.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Node;

// The instances of one template: idle ones wait inactive under the pool's
// holder node; Spawn hands one out (or builds one), Despawn takes it back.
// An instance is never handed to two users: taking back one that is already
// idle is refused with an error.
class NodePool {
public:
    // Builds `preloadCount` idle instances at once. `capacity` is how many idle
    // instances the pool keeps; more given back are destroyed. 0 keeps all.
    NodePool(std::shared_ptr<const ObjectTemplate> objectTemplate, int preloadCount, int capacity,
             Node* holder);
    ~NodePool();
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    const ObjectTemplate& GetTemplate() const { return *m_template; }
    const std::shared_ptr<const ObjectTemplate>& GetTemplatePtr() const { return m_template; }
    int PreloadCount() const { return m_preloadCount; }
    int Capacity() const { return m_capacity; }
    Node* Holder() const { return m_holder.Get(); }

    // An idle instance (last given back first) or a new one, under `parent`
    // (a root of the active scene when null), with the template's own local
    // transform, active or not. None only when the template fails to build.
    Node* Spawn(Node* parent = nullptr, bool active = true);
    // Takes an instance back: deactivated, then parented under the holder.
    // False, with an error, when it is idle already or not from this pool.
    bool Despawn(Node* instance);

    bool IsSpawned(const Node* instance) const;
    bool IsIdle(const Node* instance) const;
    size_t IdleCount() const;
    size_t SpawnedCount() const;
    // Instances built so far, including those destroyed since.
    size_t BuiltCount() const { return m_built; }

private:
    Node* Build(Node* parent, bool active);
    void PruneIdle() const;
    void PruneSpawned() const;

    std::shared_ptr<const ObjectTemplate> m_template;
    int m_preloadCount = 0;
    int m_capacity = 0;
    Ref<Node> m_holder;
    // Instances destroyed by others drop out of these lazily.
    mutable std::vector<Ref<Node>> m_idle;  // a stack
    mutable std::unordered_set<Ref<Node>> m_idleSet;
    mutable std::unordered_set<Ref<Node>> m_spawned;
    size_t m_pruneSpawnedAt = 64;
    size_t m_built = 0;
    bool m_haveFreshTransform = false;
    Vector3 m_freshPosition;
    Quaternion m_freshRotation;
    Vector3 m_freshScale = Vector3::One();
};

}  // namespace engine
