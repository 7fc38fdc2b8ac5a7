#pragma once

namespace TavrelGame {

class Entity;
class EntityBuildInfo;

class EntityBuilderExtension {
public:
    // Passes the entity to every builder of the scene's EntityBuilderManager that handles it, in order.
    static void BuilderEntity(Entity* entity, EntityBuildInfo* buildInfo);
};

}  // namespace TavrelGame
