#pragma once
#include "engine/core/Component.h"
#include "engine/time/Timer.h"
#include "game/economy/AbilityType.h"
#include "game/economy/InventoryItemReasonType.h"
#include "game/economy/VirtualItemType.h"
#include "game/framework/GameState.h"

namespace TavrelGame::GameShuvel {

class AbilityManager;
class Inventory;
class Player;

// Gives one coin per online interval while the wallet is below the online
// limit, and pays the coins that would have come while the app was away (at
// most OFFLINE_COIN_CAP per calculation). Regenerating exactly while a timer
// exists; the time left to the next coin survives a stop in the player
// record's regenerationTimeLeft.
class CoinRegenerationManager : public engine::Component {
public:
    static constexpr int OFFLINE_COIN_CAP = 20;

    // Computes m_coinGainedWhileOffline for an absence; pays nothing. 0 seconds changes nothing.
    void UpdateOfflineReward(int offlineSecond);
    bool IsRegeneratingCoin() const;
    // With a timer: the time to its next coin, rounded to the nearest second
    // (halves to even); without: the stored time left.
    float GetCoinRegenerationTimeLeft() const;
    int GetCoinGainWhileOffline() const { return m_coinGainedWhileOffline; }
    engine::TimerHandle m_coinRegenerationHandle() const { return m_timer; }

    // Hub handlers.
    void OnAppPausedDurationChange(int duration);
    void OnVirtualItemChanged(VirtualItemType type, int lastValue, int newValue,
                              InventoryItemReasonType reason);
    void OnPlayerAbilityChanged(AbilityType type, int lastLevel, int newLevel);
    void OnGameStateChanged(GameState::State from, GameState::State to);

    // Coins computed by the last offline calculation.
    int m_coinGainedWhileOffline = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool ShouldRegenerate() const;
    void Schedule();
    void Tick();
    float Stop();
    void Restart();
    int OnlineInterval() const;
    int OnlineLimit() const;
    Player* GetPlayer() const;
    Inventory* GetInventory() const;
    AbilityManager* GetAbilities() const;

    engine::TimerHandle m_timer;
};

}  // namespace TavrelGame::GameShuvel
