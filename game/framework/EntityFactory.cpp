/*
 * Makes entities from catalogue templates and returns them to their pools. The lookup overloads
 * turn a key or a node name into a template and end in the one that takes a template, which
 * spawns, initialises and then builds. A failed lookup travels on as a null template and comes
 * back as a null entity.
 */
#include "game/framework/EntityFactory.h"

#include "game/framework/Entity.h"
#include "game/framework/EntityBuildInfo.h"
#include "game/framework/EntityBuilderExtension.h"
#include "game/framework/EntityPrefabDB.h"
#include "game/framework/PoolExtensions.h"

namespace TavrelGame {

namespace {
EntityPrefab* ByKey(EntityName name) {
    DB::EntityPrefabDB* db = DB::EntityPrefabDB::Instance();
    return db ? db->GetPrefab(name) : nullptr;
}
EntityPrefab* ByName(const std::string& name) {
    DB::EntityPrefabDB* db = DB::EntityPrefabDB::Instance();
    return db ? db->GetPrefab(name) : nullptr;
}
}  // namespace

Entity* EntityFactory::CreateEntity(EntityPrefab* prefab, EntityBuildInfo* buildInfo) {
    if (!prefab) return nullptr;
    Entity* entity = PoolExtensions::SpawnEntity<Entity>(*prefab);
    if (!entity) return nullptr;
    // The catalogue values are set before InitEntity, so an override can already read them;
    // builders run last, on an initialised entity.
    entity->_entityName = prefab->m_entityName();
    entity->_capacity = prefab->m_capacity();
    entity->_preloadCount = prefab->m_preloadCount();
    entity->InitEntity();
    if (buildInfo) EntityBuilderExtension::BuilderEntity(entity, buildInfo);
    return entity;
}

Entity* EntityFactory::CreateEntity(EntityName prefabName, EntityBuildInfo* buildInfo) {
    // Written even when it is None, so a key left from an earlier use is overwritten.
    if (buildInfo) buildInfo->prefabName = prefabName;
    EntityPrefab* prefab = nullptr;
    // The name is tried only when the key is None. A key with no template gives null and does not
    // fall back to the name.
    if (prefabName != EntityName::None)
        prefab = ByKey(prefabName);
    else if (buildInfo && !buildInfo->name.empty())
        prefab = ByName(buildInfo->name);
    return CreateEntity(prefab, buildInfo);
}

Entity* EntityFactory::CreateEntity(const std::string& name, EntityBuildInfo* buildInfo) {
    // This replaces the stored name even with an empty one; the stored key is then the only way
    // left to find a template.
    if (buildInfo) buildInfo->name = name;
    EntityPrefab* prefab = nullptr;
    if (!name.empty())
        prefab = ByName(name);
    else if (buildInfo && buildInfo->prefabName != EntityName::None)
        prefab = ByKey(buildInfo->prefabName);
    return CreateEntity(prefab, buildInfo);
}

// The key goes first, so when both are set the name is not used for the lookup.
Entity* EntityFactory::CreateEntity(EntityBuildInfo* buildInfo) {
    if (!buildInfo) return nullptr;
    if (buildInfo->prefabName != EntityName::None) return CreateEntity(buildInfo->prefabName, buildInfo);
    if (!buildInfo->name.empty()) return CreateEntity(buildInfo->name, buildInfo);
    return nullptr;
}

Entity* EntityFactory::CreateEntity(EntityName prefabName, const std::string& name,
                                    EntityBuildInfo* buildInfo) {
    if (prefabName != EntityName::None) return CreateEntity(prefabName, buildInfo);
    return CreateEntity(name, buildInfo);
}

void EntityFactory::DestroyEntity(Entity* entity) {
    if (!entity) return;
    // The entity ends its life before the pool takes it back, so an override still works on a
    // spawned entity.
    entity->OnDestroyEntity();
    PoolExtensions::Despawn(entity);
}

}  // namespace TavrelGame
