/*
 * Runs one shake tween at a time on the target node. Each start first kills an active tween and
 * returns the node to local zero, so shakes neither add up nor drift.
 */
#include "game/machine/CameraShake.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"

namespace TavrelGame::GameShuvel {

float CameraShake::StrengthOfLevel(int level) {
    if (level < 2) return 0.05f;
    if (level == 2) return 0.1f;
    return 0.15f;
}

engine::Node* CameraShake::Target() const {
    engine::Node* target = m_targetObject.Get();
    return target ? target : GetNode();
}

void CameraShake::StopShake() {
    if (_shake.IsActive()) _shake.Kill();
    _shake = {};
    // Restores the rest position, since the shake may have been cut off midway.
    if (engine::Node* target = Target()) target->SetLocalPosition(engine::Vector3::Zero());
}

void CameraShake::StartShake(int level) {
    StopShake();
    engine::Node* target = Target();
    if (!target) return;
    engine::Ref<engine::Node> shaken(target);
    // The rig or this component may be gone when the tween completes, so the callback holds Refs
    // and checks both.
    engine::Ref<CameraShake> self(this);
    _shake = engine::Tweens::ShakePosition(target, SHAKE_DURATION, StrengthOfLevel(level), _vibrator,
                                           _randomness, false, true)
                 .OnComplete([shaken, self] {
                     if (engine::Node* n = shaken.Get()) n->SetLocalPosition(engine::Vector3::Zero());
                     if (CameraShake* s = self.Get()) s->_shake = {};
                 });
}

void CameraShake::OnDestroy() {
    if (_shake.IsActive()) _shake.Kill();
}

}  // namespace TavrelGame::GameShuvel
