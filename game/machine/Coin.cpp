/*
 * Adds to the shared item behaviour a clink on landing, and lets one coin take over another's pose
 * and motion.
 */
#include "game/machine/Coin.h"

#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioManager.h"
#include "game/framework/Finder.h"

namespace TavrelGame::GameShuvel {

void Coin::OnBoard() {
    // Read before the base call, which moves the state to OnBoard and so hides whether the coin
    // was falling.
    bool landing = m_state() == State::Dropping;  // not a coin put there directly, nor one already lying
    GameItem::OnBoard();
    // The base call raises the state event, so a listener may already have moved the coin on; then
    // it stays silent.
    if (!landing || m_state() != State::OnBoard) return;
    if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>())
        audio->PlayOneOf(Audio::SfxName::Coin_Collide1, Audio::SfxName::Coin_Collide2, GetNode());
}

void Coin::CopyTransformAndPhysics(Coin* coin) {
    if (!coin || coin == this) return;
    engine::Node* from = coin->GetNode();
    engine::Node* to = GetNode();
    to->SetRotation(from->GetRotation());
    to->SetPosition(from->GetPosition());
    to->SetLocalScale(from->GetLocalScale());
    engine::Rigidbody* body = m_rigidbody.Get();
    if (!body) return;
    // A kinematic body is not driven by its velocity, so it is released before the motion is
    // copied.
    body->SetIsKinematic(false);
    if (engine::Rigidbody* other = coin->m_rigidbody.Get()) {
        body->SetVelocity(other->GetVelocity());
        body->SetAngularVelocity(other->GetAngularVelocity());
    }
}

}  // namespace TavrelGame::GameShuvel
