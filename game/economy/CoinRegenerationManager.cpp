/*
 * Pays coins over time: one per timer tick while the coin count is below the limit, and a lump sum
 * for time spent away. Coin, ability, pause and game-state events drive the timer. Schedule starts
 * it, Stop cancels it and returns the time left, and Restart does both so that a new interval
 * applies. The time left is parked in the player data, where Schedule picks it up as the first
 * delay, so reaching the limit does not throw away the wait already served.
 */
#include "game/economy/CoinRegenerationManager.h"

#include <algorithm>
#include <cmath>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "game/economy/AbilityDataDef.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"

namespace TavrelGame::GameShuvel {

namespace {
constexpr const char* STATE_SECTION = "regeneration";
// A timer with no interval would pay a coin every frame.
constexpr int MIN_ONLINE_INTERVAL = 1;
}  // namespace

Player* CoinRegenerationManager::GetPlayer() const {
    return Player::Instance();
}

// The player is looked up on each call instead of being kept, so these helpers follow whichever
// instance is current and give null when there is none.
Inventory* CoinRegenerationManager::GetInventory() const {
    Player* player = GetPlayer();
    return player ? player->GetInventory() : nullptr;
}

AbilityManager* CoinRegenerationManager::GetAbilities() const {
    Player* player = GetPlayer();
    return player ? player->m_playerAbility() : nullptr;
}

// Without abilities the base alone serves, which with the class defaults equals level 0: 30 + 0.
int CoinRegenerationManager::OnlineInterval() const {
    AbilityManager* abilities = GetAbilities();
    int interval = abilities ? abilities->GetOnlineCoinRegenerationInterval()
                             : Ability::DataDef::Instance().m_coinOnlineRegenerationIntervalBase;
    return std::max(interval, MIN_ONLINE_INTERVAL);
}

int CoinRegenerationManager::OnlineLimit() const {
    AbilityManager* abilities = GetAbilities();
    return abilities ? abilities->GetOnlineCoinRegenerationLimit()
                     : Ability::DataDef::Instance().m_coinRegenerationlimitBase;
}

void CoinRegenerationManager::UpdateOfflineReward(int offlineSecond) {
    if (offlineSecond == 0) return;
    m_coinGainedWhileOffline = 0;
    AbilityManager* abilities = GetAbilities();
    // Without abilities the rate is the base alone; in the class defaults that is 0, so nothing is
    // paid.
    float interval = abilities ? abilities->GetOfflineRegenerationInterval()
                               : Ability::DataDef::Instance().m_coinOfflineRegenerationIntervalBase;
    engine::Log::Info(engine::Str("Offline second ", offlineSecond));
    engine::Log::Info(engine::Str("Offline regeneration rate ", interval));
    // A negative absence (a clock set back) or a rate of no time pays nothing.
    if (offlineSecond > 0 && interval > 0) {
        // An absence of 1000 at an interval of 540 gives 1.85, cut to 1 coin, and the remainder is
        // dropped. The cap is applied while the value is still a double, because a huge quotient
        // would not fit an int.
        double coins = std::trunc(static_cast<double>(offlineSecond) / interval);
        m_coinGainedWhileOffline = static_cast<int>(std::min(coins, static_cast<double>(OFFLINE_COIN_CAP)));
    }
    engine::Log::Info(engine::Str("Gain ", m_coinGainedWhileOffline, " while offline"));
}

void CoinRegenerationManager::OnAppPausedDurationChange(int duration) {
    UpdateOfflineReward(duration);
    if (m_coinGainedWhileOffline > 0)
        if (Inventory* inventory = GetInventory())
            inventory->ChangeVirtualItem(VirtualItemType::Coin, m_coinGainedWhileOffline,
                                         InventoryItemReasonType::Regeneration);
    // Runs after the payment, which may have reached the limit and stopped the timer; Restart then
    // does nothing and the parked time stays.
    Restart();
}

bool CoinRegenerationManager::IsRegeneratingCoin() const {
    return m_timer.IsValid();
}

// A running timer is rounded to a whole number, with halves going to the even side by default, so
// 2.5 reads as 2. Without a timer the parked time comes back unrounded, or 0 if there is no player
// data.
float CoinRegenerationManager::GetCoinRegenerationTimeLeft() const {
    if (m_timer.IsValid()) return std::nearbyint(engine::TimerManager::Main().TimeUntilNext(m_timer));
    Player* player = GetPlayer();
    const PlayerData* data = player ? player->m_playerData() : nullptr;
    return data ? data->regenerationTimeLeft : 0.0f;
}

// The test is strict: with a limit of 40, a count of 39 regenerates and 40 does not. Player data
// is required too, since Schedule cannot start without it.
bool CoinRegenerationManager::ShouldRegenerate() const {
    Inventory* inventory = GetInventory();
    Player* player = GetPlayer();
    if (!inventory || !player || !player->m_playerData()) return false;
    return inventory->GetVirtualItem(VirtualItemType::Coin) < OnlineLimit();
}

void CoinRegenerationManager::Schedule() {
    // Overwriting the handle of a running timer would leave that timer paying coins with no way to
    // cancel it.
    if (m_timer.IsValid()) {
        engine::Log::Error("ScheduleCoinRegeneration timer is running");
        return;
    }
    Player* player = GetPlayer();
    PlayerData* data = player ? player->m_playerData() : nullptr;
    if (!data) return;
    // The parked time is taken and cleared together, so it shortens one wait only.
    float t = data->regenerationTimeLeft;
    data->regenerationTimeLeft = 0;
    float interval = static_cast<float>(OnlineInterval());
    // With an interval of 30, a parked 12 brings the first coin after 12, while 0 or 50 waits the
    // full 30. The upper bound matters when the interval has shrunk since the time was parked.
    float firstDelay = t <= 0 ? interval : std::min(t, interval);
    // The timer manager holds this callback, so it goes through a Ref and a call after the
    // component is gone does nothing.
    engine::Ref<CoinRegenerationManager> self(this);
    m_timer = engine::TimerManager::Main().Repeat(firstDelay, interval, [self] {
        if (CoinRegenerationManager* live = self.Get()) live->Tick();
    });
}

// Pays first and tests afterwards, so the tick that reaches the limit is the last one.
void CoinRegenerationManager::Tick() {
    if (Inventory* inventory = GetInventory())
        inventory->ChangeVirtualItem(VirtualItemType::Coin, 1, InventoryItemReasonType::Regeneration);
    // The coin-change handler has usually stopped the timer already and kept its time left.
    if (!ShouldRegenerate()) Stop();
}

// The time left must be read before the cancel. It is not stored here: a caller that wants the
// wait to continue later has to park the result in the player data.
float CoinRegenerationManager::Stop() {
    if (!m_timer.IsValid()) return 0;
    auto& timers = engine::TimerManager::Main();
    float left = timers.TimeUntilNext(m_timer);
    timers.Cancel(m_timer);
    m_timer = {};
    return left;
}

// Does nothing when no timer runs, so an ability change alone cannot start one. The wait carries
// over, bounded by the new interval: 25 left with a new interval of 20 becomes 20.
void CoinRegenerationManager::Restart() {
    if (!m_timer.IsValid()) return;
    float left = Stop();
    if (Player* player = GetPlayer())
        if (PlayerData* data = player->m_playerData()) data->regenerationTimeLeft = left;
    if (ShouldRegenerate()) Schedule();
}

// Acts only when the count and the timer disagree. Spending coins while already below the limit
// leaves a running timer alone, so it does not delay the next coin.
void CoinRegenerationManager::OnVirtualItemChanged(VirtualItemType type, int /*lastValue*/, int newValue,
                                                   InventoryItemReasonType /*reason*/) {
    if (type != VirtualItemType::Coin) return;
    bool below = newValue < OnlineLimit();
    if (below && !m_timer.IsValid()) {
        Schedule();
    } else if (!below && m_timer.IsValid()) {
        // Parking the time lets a later drop below the limit resume this wait instead of beginning
        // a full one.
        float left = Stop();
        if (Player* player = GetPlayer())
            if (PlayerData* data = player->m_playerData()) data->regenerationTimeLeft = left;
    }
}

void CoinRegenerationManager::OnPlayerAbilityChanged(AbilityType type, int /*lastLevel*/, int /*newLevel*/) {
    // Only the intervals need the timer redone; a new limit applies at the next coin change or tick.
    if (type == AbilityType::Ability4) Restart();
}

void CoinRegenerationManager::OnGameStateChanged(GameState::State from, GameState::State to) {
    if (to != GameState::State::Running || !GameState::IsForwardState(from, to)) return;
    // A negative parked time is raised to 0, which Schedule treats as a full interval.
    if (Player* player = GetPlayer())
        if (PlayerData* data = player->m_playerData())
            data->regenerationTimeLeft = std::max(data->regenerationTimeLeft, 0.0f);
    // A coin change may already have started the timer while the game was loading.
    if (!m_timer.IsValid() && ShouldRegenerate()) Schedule();
}

void CoinRegenerationManager::Awake() {
    engine::Ref<CoinRegenerationManager> self(this);
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> engine::AutomationServer::Json {
        const CoinRegenerationManager* manager = self.Get();
        if (!manager) return nullptr;
        // The two times differ only while the timer runs, when one is rounded and the other is
        // not.
        float exact = manager->m_timer.IsValid()
                          ? engine::TimerManager::Main().TimeUntilNext(manager->m_timer)
                          : manager->GetCoinRegenerationTimeLeft();
        return {{"running", manager->IsRegeneratingCoin()},
                {"timeLeft", manager->GetCoinRegenerationTimeLeft()},
                {"exactTimeLeft", exact}};
    });
}

// Each subscription here needs its counterpart in OnDisable, or switching the component off and on
// would register the handler again.
void CoinRegenerationManager::OnEnable() {
    GameEvents::m_onVirtualItemChangedEvent.Subscribe(this, &CoinRegenerationManager::OnVirtualItemChanged);
    GameEvents::m_onPlayerAbilityChangeEvent.Subscribe(this,
                                                       &CoinRegenerationManager::OnPlayerAbilityChanged);
    GameEvents::m_onAppPausedDurationChangeEvent.Subscribe(
        this, &CoinRegenerationManager::OnAppPausedDurationChange);
    GameState::m_onStateChangedEvent.Subscribe(this, &CoinRegenerationManager::OnGameStateChanged);
}

// Only the subscriptions end here. A running timer goes on, and the limit check in Tick can still
// stop it without the coin event.
void CoinRegenerationManager::OnDisable() {
    GameEvents::m_onVirtualItemChangedEvent.Unsubscribe(this, &CoinRegenerationManager::OnVirtualItemChanged);
    GameEvents::m_onPlayerAbilityChangeEvent.Unsubscribe(this,
                                                         &CoinRegenerationManager::OnPlayerAbilityChanged);
    GameEvents::m_onAppPausedDurationChangeEvent.Unsubscribe(
        this, &CoinRegenerationManager::OnAppPausedDurationChange);
    GameState::m_onStateChangedEvent.Unsubscribe(this, &CoinRegenerationManager::OnGameStateChanged);
}

// Cancels directly instead of through Stop, as the time left is not kept at this point.
void CoinRegenerationManager::OnDestroy() {
    if (m_timer.IsValid()) engine::TimerManager::Main().Cancel(m_timer);
    m_timer = {};
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

}  // namespace TavrelGame::GameShuvel
