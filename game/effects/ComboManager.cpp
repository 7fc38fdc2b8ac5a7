/*
 * Gathers paid coins from the collection event during a frame and settles them once in LateUpdate.
 * There the gathered coins join the run, may set off its one coin attack, and then the window
 * counts down. When the window runs out, the count and the attack flag are cleared together, which
 * opens the way for the next attack.
 */
#include "game/effects/ComboManager.h"

#include "engine/automation/AutomationServer.h"
#include "engine/time/Time.h"
#include "game/economy/GameEvents.h"
#include "game/machine/GameItem.h"

namespace TavrelGame::GameShuvel {

namespace {
// The manager whose section the state shows: one of a scene being unloaded must not take away the section
// of the one that replaced it.
engine::Ref<ComboManager> g_sectionOwner;
}  // namespace

void ComboManager::Awake() {
    engine::Ref<ComboManager> self(this);
    g_sectionOwner = self;
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> engine::AutomationServer::Json {
        const ComboManager* combo = self.Get();
        if (!combo) return nullptr;
        return {{"count", combo->_comboCount},
                {"windowLeft", combo->_comboTimeLeft},
                {"hasCoinAttack", combo->_hasCoinAttack},
                {"attacks", combo->_coinAttackSum}};
    });
}

void ComboManager::Start() {
    GameEvents::m_onGameItemCollectedEvent.Subscribe(this, &ComboManager::OnGameItemCollected);
    _subscribed = true;
}

void ComboManager::OnDestroy() {
    // Subscribing happens in Start, so a manager destroyed before that has nothing to take back.
    if (_subscribed)
        GameEvents::m_onGameItemCollectedEvent.Unsubscribe(this, &ComboManager::OnGameItemCollected);
    _subscribed = false;
    if (g_sectionOwner.Get() == this || !g_sectionOwner) {
        engine::AutomationServer::RemoveStateSection(STATE_SECTION);
        g_sectionOwner.Reset();
    }
}

void ComboManager::OnGameItemCollected(GameItem* item) {
    // Only paid coins: lost items, prizes and puzzle pieces do not keep a run going.
    if (item && item->m_isCollectedWithReward() && item->m_itemGroup() == GameItemGroup::Coin)
        ++m_coinCountLastFrame;
}

void ComboManager::LateUpdate() {
    if (m_coinCountLastFrame > 0) {
        int old = _comboCount;
        _comboCount += m_coinCountLastFrame;
        m_coinCountLastFrame = 0;
        GameEvents::OnComboChange(old, _comboCount);
        // After an attack the window is no longer refilled, so coins still raise the count but
        // cannot prolong the run.
        if (!_hasCoinAttack) {
            _comboTimeLeft = _comboCollectTimeThreshold;
            // Coins of one frame can jump past the threshold: with a threshold of 4, a count going
            // from 3 to 5 still makes one attack.
            if (_comboCount >= _coinAttackThreshold) {
                _hasCoinAttack = true;
                ++_coinAttackSum;
                GameEvents::OnCoinAttack();
            }
        }
    }
    // A window refilled just above loses this frame's time too.
    if (_comboTimeLeft > 0) {
        _comboTimeLeft -= engine::Time::DeltaTime();
        if (_comboTimeLeft <= 0) {
            int old = _comboCount;
            _comboTimeLeft = 0;
            _hasCoinAttack = false;
            _comboCount = 0;
            // Raised after the fields are reset, so a listener that asks the manager sees the
            // ended run.
            GameEvents::OnComboChange(old, 0);
        }
    }
}

}  // namespace TavrelGame::GameShuvel
