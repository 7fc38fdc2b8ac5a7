#include "game/framework/EntityPrefab.h"

#include "engine/core/Node.h"
#include "engine/io/ObjectTemplate.h"
#include "engine/pool/PoolManager.h"

namespace TavrelGame {

EntityPrefab::EntityPrefab(std::shared_ptr<const engine::ObjectTemplate> objectTemplate,
                           EntityName entityName, int preloadCount, int capacity)
    : _entityName(entityName),
      _preloadCount(preloadCount),
      _capacity(capacity),
      m_template(std::move(objectTemplate)) {}

const std::string& EntityPrefab::GetName() const {
    static const std::string none;
    return m_template ? m_template->GetName() : none;
}

engine::NodePool* EntityPrefab::GetPool() const {
    // Asked of the pool library each time: pools end with their engine, the catalogue lives on.
    return m_template ? engine::PoolManager::Get().FindPool(*m_template) : nullptr;
}

}  // namespace TavrelGame
