#pragma once
#include "game/framework/EntityName.h"
#include "game/framework/RecyclableObject.h"

namespace TavrelGame {

// A board item or a pooled visual effect: made only by EntityFactory from a
// catalogue template and given back only through EntityFactory::DestroyEntity.
class Entity : public RecyclableObject {
public:
    virtual void InitEntity();
    virtual void OnDestroyEntity();

    EntityName m_entityName() const { return _entityName; }
    bool m_isEntityInit() const { return _isEntityInit; }
    bool m_isEntityDestroy() const { return _isEntityDestroy; }

    // Set from the catalogue when the entity is made.
    EntityName _entityName = EntityName::None;

protected:
    void Awake() override;

private:
    bool _isEntityInit = false;
    bool _isEntityDestroy = false;
};

}  // namespace TavrelGame
