/*
 * Keeps one NodePool per template and routes instances to and from them. Spawn finds or creates
 * the template's pool, while Despawn searches the pools for the one that knows the node. The
 * manager is a static that can outlive an engine, so lookups first drop pools whose root node has
 * died.
 */
#include "engine/pool/PoolManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"

namespace engine {

PoolManager& PoolManager::Get() {
    static PoolManager manager;
    return manager;
}

void PoolManager::DropIfEngineGone() {
    // The holder nodes die with their engine; pools without them hold only dead handles.
    if (!m_pools.empty() && !m_root) m_pools.clear();
}

// Made on first use. The root is inactive, so whatever waits below it stays inactive too.
Node* PoolManager::PoolsRoot() {
    if (Node* root = m_root.Get()) return root;
    Node* root = Node::Create("Pools", nullptr);
    Engine::Get().Scenes().KeepAcrossLoads(root);
    root->SetActive(false);
    m_root = root;
    return root;
}

// Pools are keyed by the template's address, not its path: two template objects with the same path
// get separate pools.
NodePool* PoolManager::FindPool(const ObjectTemplate& objectTemplate) {
    DropIfEngineGone();
    auto it = m_pools.find(&objectTemplate);
    return it == m_pools.end() ? nullptr : it->second.get();
}

NodePool* PoolManager::CreatePool(std::shared_ptr<const ObjectTemplate> objectTemplate, int preloadCount,
                                  int capacity) {
    if (!objectTemplate) return nullptr;
    if (NodePool* existing = FindPool(*objectTemplate)) return existing;
    if (!Engine::Current()) {
        Log::Error(Str("pool ", objectTemplate->GetPath(), ": no engine to build in"));
        return nullptr;
    }
    Node* holder = Node::Create(objectTemplate->GetName(), PoolsRoot());
    // Taken before the move below empties the pointer. The key stays valid because the pool shares
    // ownership of the template.
    const ObjectTemplate* key = objectTemplate.get();
    auto pool = std::make_unique<NodePool>(std::move(objectTemplate), preloadCount, capacity, holder);
    return m_pools.emplace(key, std::move(pool)).first->second.get();
}

Node* PoolManager::Spawn(const std::shared_ptr<const ObjectTemplate>& objectTemplate, Node* parent,
                         bool active) {
    if (!objectTemplate) return nullptr;
    NodePool* pool = FindPool(*objectTemplate);
    if (!pool) pool = CreatePool(objectTemplate, 0, 0);
    return pool ? pool->Spawn(parent, active) : nullptr;
}

NodePool* PoolManager::PoolOf(const Node* instance) {
    DropIfEngineGone();
    if (!instance) return nullptr;
    for (auto& [key, pool] : m_pools)
        if (pool->IsSpawned(instance)) return pool.get();
    // Idle instances are searched as well, so that giving one back twice reaches the pool's own
    // error rather than "no pool knows".
    for (auto& [key, pool] : m_pools)
        if (pool->IsIdle(instance)) return pool.get();
    return nullptr;
}

bool PoolManager::Despawn(Node* instance) {
    if (!instance) return false;
    NodePool* pool = PoolOf(instance);
    if (!pool) {
        Log::Error(Str("no pool knows ", instance->GetName()));
        return false;
    }
    return pool->Despawn(instance);
}

size_t PoolManager::PoolCount() {
    DropIfEngineGone();
    return m_pools.size();
}

// Instances still handed out are forgotten, and giving one back later fails with an error.
void PoolManager::Clear() {
    m_pools.clear();
    if (Node* root = m_root.Get()) Object::Destroy(root);
    // Without the reset, PoolsRoot could return the node that is about to be destroyed.
    m_root.Reset();
}

}  // namespace engine
