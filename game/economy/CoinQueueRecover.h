#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "game/economy/SlotState.h"
#include "game/framework/Constants.h"
#include "game/framework/GameState.h"

namespace TavrelGame::GameShuvel {

// The coin queue: six drop slots that limit how fast the player can drop.
// A drop takes the last ready slot; used slots come back one at a time, the
// first used one first, each after its recovery time. The ready slots always
// form a prefix of the array, so the count of ready slots is the index of the
// first used one. Not saved: every game starts with six ready slots.
class CoinQueueRecover : public engine::Component {
public:
    static constexpr float RECOVERY_TIME = 1.0f;
    static constexpr int SLOT_COUNT = Constants::MAX_COIN_QUEUE;

    std::array<SlotState, SLOT_COUNT> m_slotStates{};

    // Slots ready to drop now (0 to 6).
    int GetCoinQueueCount() const;
    // Takes a slot for a drop; false, changing nothing, when none is ready.
    bool UseCoinQueue();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState::State from, GameState::State to);
    engine::Routine RecoveryLoop();
    void RecoverStep(float dt);

    bool m_subscribed = false;
    // The loop runs from the first entry into the running state on; a node
    // that is switched off and on again picks it up again.
    bool m_recoveryStarted = false;
};

}  // namespace TavrelGame::GameShuvel
