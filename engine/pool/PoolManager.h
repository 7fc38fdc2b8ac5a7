#pragma once
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/io/ObjectTemplate.h"
#include "engine/pool/NodePool.h"

namespace engine {

class Node;

// The pools of the running engine, one per template. Idle instances live
// under a "Pools" node that is kept across scene loads. When the engine that
// held them is gone, the pools go with it.
class PoolManager {
public:
    static PoolManager& Get();

    // The template's pool, or none; never creates one.
    NodePool* FindPool(const ObjectTemplate& objectTemplate);
    // Creates the template's pool. When it exists already, that pool is
    // returned unchanged (callers that care check FindPool first).
    NodePool* CreatePool(std::shared_ptr<const ObjectTemplate> objectTemplate, int preloadCount,
                         int capacity);

    // Hands out an instance from the template's pool, creating the pool (no
    // preload, no limit) when there is none.
    Node* Spawn(const std::shared_ptr<const ObjectTemplate>& objectTemplate, Node* parent = nullptr,
                bool active = true);
    // Gives an instance back to the pool it came from; false (with an error)
    // when no pool knows it or it is idle already.
    bool Despawn(Node* instance);
    // The pool an instance belongs to (spawned or idle), or none.
    NodePool* PoolOf(const Node* instance);

    size_t PoolCount();
    void Clear();

private:
    void DropIfEngineGone();
    Node* PoolsRoot();

    Ref<Node> m_root;
    std::map<const ObjectTemplate*, std::unique_ptr<NodePool>> m_pools;
};

}  // namespace engine
