#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

// Keeps its node on another node's world position (not its rotation).
class FollowTarget : public engine::Component {
public:
    engine::Ref<engine::Node> m_target;

protected:
    void Update() override;
};

}  // namespace TavrelGame::GameShuvel
