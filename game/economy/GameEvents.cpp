/*
 * Defines the hub's static events and the functions that raise them. A producer calls a function
 * here, as Inventory does after storing a new count, and its arguments go unchanged to the
 * matching event's Raise. These functions check nothing, so valid ranges, pointers and the order
 * of old and new values are up to the producer.
 */
#include "game/economy/GameEvents.h"

namespace TavrelGame::GameShuvel {

// Each event declared in the class needs one definition here with the same argument types; an
// event added to the header alone fails at link time once it is used.
Event<RewardObject*> GameEvents::m_onSetupNextLevelUpRewardEvent;
Event<int> GameEvents::m_onFreeCoinAdTickEvent;
Event<int> GameEvents::m_onFreeGemAdTickEvent;
Event<int> GameEvents::m_onAppDurationFromLastStartChangeEvent;
Event<int> GameEvents::m_onAppPausedDurationChangeEvent;
Event<int> GameEvents::m_onCoinQueueChangeEvent;
Event<bool> GameEvents::m_onSaveDataEvent;
Event<int> GameEvents::m_onExpChangedEvent;
Event<GameItem*> GameEvents::m_onCreateGameItemEvent;
Event<GameItem*> GameEvents::m_onGameItemCollectedEvent;
Event<VirtualItemType, int, int, InventoryItemReasonType> GameEvents::m_onVirtualItemChangedEvent;
Event<const std::string&, int, int, InventoryItemReasonType> GameEvents::m_onInventoyItemChangedEvent;
Event<> GameEvents::m_onCoinAttackEvent;
Event<int, int> GameEvents::m_onComboChangeEvent;
Event<int, int> GameEvents::m_onPlayerLevelUpEvent;
Event<GameItem*> GameEvents::m_onPlayerDropItemEvent;
Event<AbilityType, int, int> GameEvents::m_onPlayerAbilityChangeEvent;
Event<float, int, int> GameEvents::m_onBlastLevelChangeEvent;

void GameEvents::OnSetupNextLevelUpReward(RewardObject* ro) {
    m_onSetupNextLevelUpRewardEvent.Raise(ro);
}
void GameEvents::OnFreeCoinAdTick(int t) {
    m_onFreeCoinAdTickEvent.Raise(t);
}
void GameEvents::OnFreeGemAdTick(int t) {
    m_onFreeGemAdTickEvent.Raise(t);
}
void GameEvents::OnAppDurationFromLastStartChange(int count) {
    m_onAppDurationFromLastStartChangeEvent.Raise(count);
}
void GameEvents::OnAppPausedDurationChange(int count) {
    m_onAppPausedDurationChangeEvent.Raise(count);
}
void GameEvents::OnCoinQueueChange(int count) {
    m_onCoinQueueChangeEvent.Raise(count);
}
void GameEvents::OnSaveData(bool shouldAsync) {
    m_onSaveDataEvent.Raise(shouldAsync);
}
// The event raised here is m_onExpChangedEvent, without the "Player" of the function's name.
void GameEvents::OnPlayerExpChanged(int exp) {
    m_onExpChangedEvent.Raise(exp);
}
void GameEvents::OnCreateGameItem(GameItem* item) {
    m_onCreateGameItemEvent.Raise(item);
}
void GameEvents::OnGameItemCollected(GameItem* item) {
    m_onGameItemCollectedEvent.Raise(item);
}
// Inventory::ChangeVirtualItem calls this after writing the wallet slot, so listeners find the
// change already in place. newValue - lastValue is the change really made, which is smaller than
// the one asked for when the count hit the limit of int.
void GameEvents::OnVirtualItemChanged(VirtualItemType type, int lastValue, int newValue,
                                      InventoryItemReasonType reason) {
    m_onVirtualItemChangedEvent.Raise(type, lastValue, newValue, reason);
}
// Inventory::ChangeItem passes on its own caller's string by reference, so a listener that keeps
// the name needs its own copy.
void GameEvents::OnInventoyItemChanged(const std::string& name, int lastValue, int newValue,
                                       InventoryItemReasonType reason) {
    m_onInventoyItemChangedEvent.Raise(name, lastValue, newValue, reason);
}
void GameEvents::OnCoinAttack() {
    m_onCoinAttackEvent.Raise();
}
void GameEvents::OnComboChange(int lastCombo, int newCombo) {
    m_onComboChangeEvent.Raise(lastCombo, newCombo);
}
void GameEvents::OnPlayerLevelUp(int oldLevel, int newLevel) {
    m_onPlayerLevelUpEvent.Raise(oldLevel, newLevel);
}
void GameEvents::OnPlayerDropItem(GameItem* gameItem) {
    m_onPlayerDropItemEvent.Raise(gameItem);
}
void GameEvents::OnPlayerAbilityChange(AbilityType type, int lastLevel, int newLevel) {
    m_onPlayerAbilityChangeEvent.Raise(type, lastLevel, newLevel);
}
void GameEvents::OnBlastLevelChange(float level, int oldBlastLeve, int newBlastLevel) {
    m_onBlastLevelChangeEvent.Raise(level, oldBlastLeve, newBlastLevel);
}

}  // namespace TavrelGame::GameShuvel
