/*
 * Tracks an entity's life with two flags: InitEntity opens it and OnDestroyEntity closes it.
 * Closing without an open life only logs an error and leaves both flags alone, while Awake starts
 * with neither set.
 */
#include "game/framework/Entity.h"

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "game/framework/EntityNameUtil.h"

namespace TavrelGame {

void Entity::Awake() {
    RecyclableObject::Awake();
    _isEntityInit = false;
    _isEntityDestroy = false;
}

void Entity::InitEntity() {
    _isEntityInit = true;
    _isEntityDestroy = false;
}

void Entity::OnDestroyEntity() {
    if (!_isEntityInit) {
        engine::Log::Error(engine::Str("OnDestroyEntity with no init ", GetNode()->GetName(),
                                       " prefabName = ", EntityNameUtil::EntityNameGetString(_entityName)));
        return;
    }
    _isEntityInit = false;
    _isEntityDestroy = true;
}

}  // namespace TavrelGame
