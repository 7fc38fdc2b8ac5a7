#pragma once
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/effects/BaseEffect.h"

namespace TavrelGame::GameShuvel {

// A coin or a gem flying on the HUD from where it was paid to its counter,
// lingering there a moment and fading out, then going back to its pool. A new
// flight of the same effect starts over from its new point.
class GemCoinCollectEffect : public BaseEffect {
public:
    static constexpr float ARRIVAL_SECONDS = 0.25f;
    static constexpr float FADE_SECONDS = 0.5f;

    // --- set with the template ---
    // The coin look and the gem look: one is shown.
    engine::Ref<engine::Node> m_particleCoin;
    engine::Ref<engine::Node> m_particleGem;
    // Flight speed, in the HUD's units (pixels) per second.
    float m_speed = 3;
    // --- set by whoever makes it: the HUD's counters ---
    engine::Ref<engine::Node> m_coinTarget;
    engine::Ref<engine::Node> m_gemTarget;

    bool m_targetIsGem() const { return _targetIsGem; }
    // In flight or lingering at its counter.
    bool m_isRunning() const { return _isRunning; }

    // Shows the gem look (the coin look hidden) when true, the coin look otherwise.
    void SetTarget(bool isGem);
    // Flies from `fromPos` (the HUD's world space) to the chosen counter, then disappears.
    void MoveToTarget(const engine::Vector3& fromPos);

    void OnDestroyEntity() override;

private:
    engine::Routine Arrive();
    void Stop();

    bool _targetIsGem = false;
    engine::Tween _flight;
    engine::RoutineHandle _routine;
    bool _isRunning = false;
};

}  // namespace TavrelGame::GameShuvel
