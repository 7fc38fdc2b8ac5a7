/*
 * Copies the target's position on each update; without a target the node stays put.
 */
#include "game/machine/FollowTarget.h"

#include "engine/core/Node.h"

namespace TavrelGame::GameShuvel {

void FollowTarget::Update() {
    if (engine::Node* target = m_target.Get()) GetNode()->SetPosition(target->GetPosition());
}

}  // namespace TavrelGame::GameShuvel
