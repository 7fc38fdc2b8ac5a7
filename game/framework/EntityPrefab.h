#pragma once
#include <memory>
#include <string>

#include "game/framework/EntityName.h"

namespace engine {
class NodePool;
class ObjectTemplate;
}  // namespace engine

namespace TavrelGame {

// One entry of the entity catalogue: an object template whose root carries an
// Entity, with the catalogue key and the pool sizes of its instances.
class EntityPrefab {
public:
    EntityPrefab() = default;
    EntityPrefab(std::shared_ptr<const engine::ObjectTemplate> objectTemplate, EntityName entityName,
                 int preloadCount, int capacity);

    // The template's node name: the last part of its path.
    const std::string& GetName() const;
    const std::shared_ptr<const engine::ObjectTemplate>& GetTemplate() const { return m_template; }
    // The template's pool, once made (none before, and none in a later engine run).
    engine::NodePool* GetPool() const;

    EntityName m_entityName() const { return _entityName; }
    int m_capacity() const { return _capacity; }
    int m_preloadCount() const { return _preloadCount; }

    EntityName _entityName = EntityName::None;
    int _preloadCount = 0;
    int _capacity = 0;

private:
    std::shared_ptr<const engine::ObjectTemplate> m_template;
};

}  // namespace TavrelGame
