/*
 * Declares the one place through which parts of the game announce changes without including each
 * other. Each kind of news is a pair: a public static event that listeners subscribe to, and a
 * static function that producers call to raise it. Everything is static, so no hub object has to
 * be created or passed around.
 */
#pragma once
#include <string>

#include "game/framework/Event.h"

namespace TavrelGame::GameShuvel {

// The payload kinds belong to the board, the inventory, the abilities and the
// rewards; the hub only passes them on, so declarations are enough here.
class GameItem;
class RewardObject;
// Fixing the underlying type as int makes the enum complete enough to pass by value without its
// enumerators. The full definition must name the same type, or a file that sees both will not
// compile.
enum class VirtualItemType : int;
enum class InventoryItemReasonType : int;
enum class AbilityType : int;

// The game's static event hub: producers raise, features subscribe when
// enabled (or first enabled) and unsubscribe when disabled (or destroyed).
class GameEvents {
public:
    // With only static members an object would hold nothing, so trying to create one is a compile
    // error.
    GameEvents() = delete;

    static Event<RewardObject*> m_onSetupNextLevelUpRewardEvent;
    static Event<int> m_onFreeCoinAdTickEvent;
    static Event<int> m_onFreeGemAdTickEvent;
    static Event<int> m_onAppDurationFromLastStartChangeEvent;
    static Event<int> m_onAppPausedDurationChangeEvent;
    static Event<int> m_onCoinQueueChangeEvent;
    static Event<bool> m_onSaveDataEvent;
    static Event<int> m_onExpChangedEvent;
    static Event<GameItem*> m_onCreateGameItemEvent;
    static Event<GameItem*> m_onGameItemCollectedEvent;
    // Carries the kind, the count before, the count after and the reason; a listener gets the gain
    // by subtraction, so 5 then 8 is a gain of 3.
    static Event<VirtualItemType, int, int, InventoryItemReasonType> m_onVirtualItemChangedEvent;
    // Same order as the wallet event, with the item's name first. A name Inventory has not held
    // before arrives with an old count of 0.
    static Event<const std::string&, int, int, InventoryItemReasonType> m_onInventoyItemChangedEvent;
    static Event<> m_onCoinAttackEvent;
    static Event<int, int> m_onComboChangeEvent;
    static Event<int, int> m_onPlayerLevelUpEvent;
    static Event<GameItem*> m_onPlayerDropItemEvent;
    static Event<AbilityType, int, int> m_onPlayerAbilityChangeEvent;
    static Event<float, int, int> m_onBlastLevelChangeEvent;

    static void OnSetupNextLevelUpReward(RewardObject* ro);
    static void OnFreeCoinAdTick(int t);
    static void OnFreeGemAdTick(int t);
    static void OnAppDurationFromLastStartChange(int count);
    static void OnAppPausedDurationChange(int count);
    static void OnCoinQueueChange(int count);
    static void OnSaveData(bool shouldAsync);
    static void OnPlayerExpChanged(int exp);
    static void OnCreateGameItem(GameItem* item);
    static void OnGameItemCollected(GameItem* item);
    static void OnVirtualItemChanged(VirtualItemType type, int lastValue, int newValue,
                                     InventoryItemReasonType reason);
    static void OnInventoyItemChanged(const std::string& name, int lastValue, int newValue,
                                      InventoryItemReasonType reason);
    static void OnCoinAttack();
    static void OnComboChange(int lastCombo, int newCombo);
    static void OnPlayerLevelUp(int oldLevel, int newLevel);
    static void OnPlayerDropItem(GameItem* gameItem);
    static void OnPlayerAbilityChange(AbilityType type, int lastLevel, int newLevel);
    static void OnBlastLevelChange(float level, int oldBlastLeve, int newBlastLevel);
};

}  // namespace TavrelGame::GameShuvel
