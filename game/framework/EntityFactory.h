#pragma once
#include <string>

#include "game/framework/EntityName.h"

namespace TavrelGame {

class Entity;
class EntityBuildInfo;
class EntityPrefab;

// The only way the game makes and removes entities: from the template's pool,
// initialised, then built by the scene's builders when build information is given.
class EntityFactory {
public:
    // The core form; none for no template.
    static Entity* CreateEntity(EntityPrefab* prefab, EntityBuildInfo* buildInfo);
    // By key, else by the build information's name.
    static Entity* CreateEntity(EntityName prefabName, EntityBuildInfo* buildInfo = nullptr);
    // By node name, else by the build information's key.
    static Entity* CreateEntity(const std::string& name, EntityBuildInfo* buildInfo = nullptr);
    // By the build information's key, else its name.
    static Entity* CreateEntity(EntityBuildInfo* buildInfo);
    // By key when it is not None, else by name.
    static Entity* CreateEntity(EntityName prefabName, const std::string& name, EntityBuildInfo* buildInfo);

    // Ends the entity's life and gives it back to its pool.
    static void DestroyEntity(Entity* entity);
};

}  // namespace TavrelGame
