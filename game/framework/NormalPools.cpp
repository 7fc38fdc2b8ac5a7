/*
 * Spawns plain nodes from their template's pool and records the pool of each, so that Despawn
 * needs only the node. A node is in the record just while it is handed out.
 */
#include "game/framework/NormalPools.h"

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/pool/PoolManager.h"

namespace TavrelGame {

engine::Node* NormalPools::SpawnFromPool(const std::shared_ptr<const engine::ObjectTemplate>& objectTemplate,
                                         engine::Node* parent, bool active) {
    if (!objectTemplate) return nullptr;
    engine::PoolManager& pools = engine::PoolManager::Get();
    engine::NodePool* pool = pools.FindPool(*objectTemplate);
    // A template without a pool gets one on its first spawn, with nothing preloaded.
    if (!pool) pool = pools.CreatePool(objectTemplate, 0, 0);
    if (!pool) return nullptr;
    engine::Node* instance = pool->Spawn(parent, active);
    if (instance) m_spawnedObjects[instance] = pool;
    return instance;
}

void NormalPools::Despawn(engine::Node* node) {
    auto it = node ? m_spawnedObjects.find(node) : m_spawnedObjects.end();
    if (it == m_spawnedObjects.end()) {
        engine::Log::Error(engine::Str("Cannot Despawn ins ", node ? node->GetName() : std::string("null")));
        return;
    }
    engine::NodePool* pool = it->second;
    // Forgotten before it goes back, so a second Despawn of the same node ends in the error above
    // instead of reaching the pool twice.
    m_spawnedObjects.erase(it);
    pool->Despawn(node);
}

}  // namespace TavrelGame
