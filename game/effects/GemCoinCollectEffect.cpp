/*
 * Flies a coin or gem look in a straight line to its HUD counter, then hides it, waits for the
 * fade and gives the entity back. The tween and the routine that watches it form a pair: they are
 * started together and stopped together.
 */
#include "game/effects/GemCoinCollectEffect.h"

#include "engine/gui/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "game/framework/EntityFactory.h"

namespace TavrelGame::GameShuvel {

namespace {
void Show(const engine::Ref<engine::Node>& look, bool shown) {
    if (engine::Node* node = look.Get()) node->SetActive(shown);
}

engine::Vector3 WorldPosition(engine::Node* node) {
    // The HUD lays its elements out lazily; brought in line first, so the counter is where it is drawn.
    if (const engine::RectTransform* rect = engine::RectTransform::Of(node)) rect->SyncChain();
    return node->GetPosition();
}
}  // namespace

void GemCoinCollectEffect::SetTarget(bool isGem) {
    _targetIsGem = isGem;
    Show(m_particleGem, isGem);
    Show(m_particleCoin, !isGem);
}

void GemCoinCollectEffect::MoveToTarget(const engine::Vector3& fromPos) {
    // A flight still under way is ended first; otherwise its old routine could give this effect
    // back in the middle of the new flight.
    Stop();
    SetTarget(_targetIsGem);  // a look hidden by the last arrival shows again
    engine::Node* node = GetNode();
    node->SetPosition(fromPos);
    engine::Node* target = (_targetIsGem ? m_gemTarget : m_coinTarget).Get();
    // With no counter set, the flight ends where it began and still goes through the arrival
    // steps, so the effect is given back.
    engine::Vector3 to = target ? WorldPosition(target) : fromPos;
    _flight =
        engine::Tweens::Move(node, to, m_speed).SetSpeedBased().SetEase(engine::Ease::Linear).SetLink(node);
    _isRunning = true;
    _routine = StartRoutine(Arrive());
}

engine::Routine GemCoinCollectEffect::Arrive() {
    while (_flight.IsActive())
        co_yield engine::Wait::Frame();
    co_yield engine::Wait::Seconds(ARRIVAL_SECONDS);
    Show(_targetIsGem ? m_particleGem : m_particleCoin, false);
    co_yield engine::Wait::Seconds(FADE_SECONDS);
    _isRunning = false;
    // Comes last, because the instance may be handed out again once it is given back.
    EntityFactory::DestroyEntity(this);
}

void GemCoinCollectEffect::Stop() {
    if (_flight.IsActive()) _flight.Kill();
    if (_routine.IsValid()) StopRoutine(_routine);
    _routine = {};
    _isRunning = false;
}

void GemCoinCollectEffect::OnDestroyEntity() {
    // Ending the flight before the base class cleans up keeps a tween or routine from acting on a
    // returned instance.
    Stop();
    BaseEffect::OnDestroyEntity();
}

}  // namespace TavrelGame::GameShuvel
