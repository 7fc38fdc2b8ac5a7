#pragma once
#include <memory>

#include "engine/core/Node.h"
#include "engine/io/ObjectTemplate.h"
#include "engine/log/Log.h"
#include "engine/pool/NodePool.h"
#include "game/framework/EntityPrefab.h"
#include "game/framework/KindName.h"
#include "game/framework/RecyclableObject.h"

namespace TavrelGame {

// The glue between the game's recyclable objects and the pool library.
class PoolExtensions {
public:
    // The template's pool; when it has one already, an error and that pool.
    static engine::NodePool* CreatePool(const std::shared_ptr<const engine::ObjectTemplate>& objectTemplate,
                                        int preloadCount, int capacity);
    static engine::NodePool* CreatePool(const EntityPrefab& prefab, int preloadCount, int capacity);

    // A ready component of kind T: from the prefab's pool when it has one,
    // else from a fresh clone of the template.
    template <typename T>
    static T* SpawnEntity(const EntityPrefab& prefab) {
        if (!prefab.GetTemplate()) return nullptr;
        if (engine::NodePool* pool = prefab.GetPool()) {
            engine::Node* node = pool->Spawn(nullptr, true);
            if (!node) return nullptr;
            if (!node->ActiveSelf()) node->SetActive(true);
            T* entity = Get<T>(node, prefab);
            if (entity) entity->OnSpawnInPool(pool);
            return entity;
        }
        engine::Node* node = prefab.GetTemplate()->Instantiate();
        if (!node) return nullptr;
        node->SetName(prefab.GetName());
        T* entity = Get<T>(node, prefab);
        if (entity) entity->OnSpawn();
        return entity;
    }

    // Gives a recyclable object back to its pool; one without a pool has its node destroyed.
    static void Despawn(RecyclableObject* entity);

    // Plain nodes, through NormalPools.
    static engine::Node* SpawnFromPool(const std::shared_ptr<const engine::ObjectTemplate>& objectTemplate,
                                       engine::Node* parent = nullptr, bool active = true);
    static void Despawn(engine::Node* node);

private:
    template <typename T>
    static T* Get(engine::Node* node, const EntityPrefab& prefab) {
        T* entity = node->GetComponent<T>();
        if (!entity) engine::Log::Error(engine::Str(prefab.GetName(), " has no ", KindName<T>()));
        return entity;
    }
};

}  // namespace TavrelGame
