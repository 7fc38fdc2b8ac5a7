/*
 * Connects game objects to pools along two paths. Recyclable objects remember their own pool and
 * are told when they leave, while plain nodes go through the scene's NormalPools, which does the
 * remembering. Without a NormalPools in the scene, plain spawns return null and plain despawns do
 * nothing.
 */
#include "game/framework/PoolExtensions.h"

#include "engine/pool/PoolManager.h"
#include "game/framework/Finder.h"
#include "game/framework/NormalPools.h"

namespace TavrelGame {

engine::NodePool* PoolExtensions::CreatePool(
    const std::shared_ptr<const engine::ObjectTemplate>& objectTemplate, int preloadCount, int capacity) {
    if (!objectTemplate) return nullptr;
    engine::PoolManager& pools = engine::PoolManager::Get();
    if (engine::NodePool* existing = pools.FindPool(*objectTemplate)) {
        engine::Log::Error(engine::Str("CreatePool fail, pool is exit for ", objectTemplate->GetName()));
        // The existing pool keeps its sizes; the counts passed in are ignored.
        return existing;
    }
    return pools.CreatePool(objectTemplate, preloadCount, capacity);
}

engine::NodePool* PoolExtensions::CreatePool(const EntityPrefab& prefab, int preloadCount, int capacity) {
    // The prefab finds its pool through the library, which keeps one per template.
    return CreatePool(prefab.GetTemplate(), preloadCount, capacity);
}

void PoolExtensions::Despawn(RecyclableObject* entity) {
    if (!entity) return;
    // Read before OnDespawn, which clears the object's pool pointer; read afterwards, a pooled
    // object would look unpooled and its node would be destroyed instead of returned.
    engine::NodePool* pool = entity->GetPool();
    entity->OnDespawn();
    if (pool) {
        pool->Despawn(entity->GetNode());
    } else {
        engine::Object::Destroy(entity->GetNode());
    }
}

engine::Node* PoolExtensions::SpawnFromPool(
    const std::shared_ptr<const engine::ObjectTemplate>& objectTemplate, engine::Node* parent, bool active) {
    NormalPools* pools = Finder::FindObjectInCached<NormalPools>();
    return pools ? pools->SpawnFromPool(objectTemplate, parent, active) : nullptr;
}

void PoolExtensions::Despawn(engine::Node* node) {
    if (NormalPools* pools = Finder::FindObjectInCached<NormalPools>()) pools->Despawn(node);
}

}  // namespace TavrelGame
