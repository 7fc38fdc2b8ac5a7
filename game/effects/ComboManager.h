#pragma once
#include "engine/core/Component.h"

namespace TavrelGame::GameShuvel {

class GameItem;

// Counts the coins paid in quick succession. Each paid coin restarts the
// combo window; the coin that brings the run to the coin-attack threshold
// makes one coin attack, after which the run still counts coins but no longer
// extends the window, so it ends a window's length after the attack. Coins
// paid in the same frame count together, after all frame updates.
class ComboManager : public engine::Component {
public:
    static constexpr const char* STATE_SECTION = "combo";

    // --- set with the scene ---
    // The combo window, in seconds of game time.
    float _comboCollectTimeThreshold = 5;
    // The combo count that makes a coin attack.
    int _coinAttackThreshold = 4;

    int m_comboCount() const { return _comboCount; }
    bool m_hasCoinAttack() const { return _hasCoinAttack; }
    // Coin attacks since the scene began.
    int m_coinAttackSum() const { return _coinAttackSum; }
    float m_comboTimeLeft() const { return _comboTimeLeft; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnGameItemCollected(GameItem* item);

    int m_coinCountLastFrame = 0;
    int _comboCount = 0;
    bool _hasCoinAttack = false;
    int _coinAttackSum = 0;
    float _comboTimeLeft = 0;
    bool _subscribed = false;
};

}  // namespace TavrelGame::GameShuvel
