#include "game/machine/Coin.h"

#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"

namespace TavrelGame::GameShuvel {

void Coin::CopyTransformAndPhysics(Coin* coin) {
    if (!coin || coin == this) return;
    engine::Node* from = coin->GetNode();
    engine::Node* to = GetNode();
    to->SetRotation(from->GetRotation());
    to->SetPosition(from->GetPosition());
    to->SetLocalScale(from->GetLocalScale());
    engine::Rigidbody* body = m_rigidbody.Get();
    if (!body) return;
    body->SetIsKinematic(false);
    if (engine::Rigidbody* other = coin->m_rigidbody.Get()) {
        body->SetVelocity(other->GetVelocity());
        body->SetAngularVelocity(other->GetAngularVelocity());
    }
}

}  // namespace TavrelGame::GameShuvel
