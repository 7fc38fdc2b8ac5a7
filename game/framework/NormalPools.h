#pragma once
#include <memory>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
class NodePool;
class ObjectTemplate;
}  // namespace engine

namespace TavrelGame {

// Pools of plain nodes (no RecyclableObject): remembers which pool each node it handed out came from.
class NormalPools : public engine::Component {
public:
    engine::Node* SpawnFromPool(const std::shared_ptr<const engine::ObjectTemplate>& objectTemplate,
                                engine::Node* parent, bool active);
    // Gives a node back to its pool; an error, and nothing done, for a node this did not hand out.
    void Despawn(engine::Node* node);

    std::unordered_map<engine::Ref<engine::Node>, engine::NodePool*> m_spawnedObjects;
};

}  // namespace TavrelGame
