#pragma once
#include "engine/core/Component.h"

namespace TavrelGame {

class Entity;
class EntityBuildInfo;

// Applies the per-kind build information to the entities it handles.
class EntityBuilder : public engine::Component {
public:
    virtual bool CanHandle(Entity* entity) = 0;
    virtual void BuildEntity(Entity* entity, EntityBuildInfo* buildInfo) = 0;
};

}  // namespace TavrelGame
