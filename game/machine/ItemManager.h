#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/framework/GameItemType.h"
#include "game/machine/GameItemList.h"
#include "game/machine/GameItemUtil.h"
#include "game/machine/SpawnSourceType.h"

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

class Coin;
class DropRegionInfo;
class GameItem;

// The registry of everything on the machine: drops new items, places items
// directly, keeps every item lying on the table in the order it came to rest
// (also per item type) and the items still falling, and destroys items. An
// item is registered from its drop (or placement) until it is destroyed; its
// list membership follows its state.
class ItemManager : public engine::Component {
public:
    // Keeps the template's tilt in DropItem; the player's drops then lean and turn a little at random.
    static constexpr float KEEP_TILT = -1;
    // How a player's coin leaves the hand: how far it leans from the template's pose (degrees), how fast
    // it may tip about that lean (radians a second) and drift the way it leans (units a second). Coins
    // land dead (no bounce), so without the drift even leaning, tipping coins stack up on one spot.
    static constexpr float DROP_TILT_MAX = 15.0f;
    static constexpr float DROP_SPIN_MAX = 6.0f;
    static constexpr float DROP_DRIFT_MAX = 0.8f;
    // How far a gem coin is lifted over the coin it replaces, so it does not start inside its neighbours.
    static constexpr float GEM_COIN_LIFT = 0.3f;
    static constexpr const char* STATE_SECTION = "board";

    // Every board item hangs under this node (kept inactive until the board is restored).
    engine::Ref<engine::Node> m_itemContainerTr;

    // Drops a new item from `fromPos`; an `xAngle` other than KEEP_TILT sets its local tilt (degrees).
    // The player's drops (SpawnSourceType::User) that keep the template's tilt lean, turn, tip and drift
    // by RandomHelper's draws, up to DROP_TILT_MAX, DROP_SPIN_MAX and DROP_DRIFT_MAX.
    void DropItem(GameItem* gameItem, const engine::Vector3& fromPos, float xAngle, SpawnSourceType reason);
    // Places an item on the table at once (restored, converted or authored items).
    void AddOnBoardGameItem(GameItem* gameItem);
    // Takes an item out of the registry and gives it back to its pool.
    void DestroyGameItem(GameItem* gameItem);
    // Replaces a coin lying on the table by `toCoin` at the same place and
    // motion; `toCoin`, or none (and nothing changed) when `fromCoin` is not on the table.
    Coin* ConvertCoin(Coin* fromCoin, Coin* toCoin);

    const GameItemList& GetOnBoardItemList() const { return m_onBoardList; }
    // The on-board items of one type; an empty list for a value outside the types.
    const GameItemList& GetItemListByItemType(GameItemType type) const;
    // A uniformly random item of the list; none for an empty list.
    static GameItem* GetRandomItemFromList(const GameItemList& list);

    // The items still falling, in the order they were dropped.
    const std::vector<engine::Ref<GameItem>>& m_droppingList() const;
    DropRegionInfo* m_dropRegionInfo();
    // Game time of the last drop.
    double m_lastDropTime() const { return _lastDropTime; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Register(GameItem* gameItem);
    void OnGameItemStateChanged(GameItem* gameItem);
    void RemoveFromDropping(GameItem* gameItem);
    void Unlink(GameItem* gameItem);
    // Out of the registry and back to the pool.
    void Release(GameItem* gameItem);

    GameItemList m_onBoardList;
    std::array<GameItemList, GameItemUtil::ItemTypeCount()> m_gameItemTypeList;
    GameItemList m_noTypeList;  // stays empty: the answer for a type outside the range
    // Items destroyed outright (a scene unload) drop out of it when it is read.
    mutable std::vector<engine::Ref<GameItem>> _droppingList;
    engine::Ref<DropRegionInfo> _dropRegionInfo;
    double _lastDropTime = 0;
    // Items taken off the board (collected, lost or cleared) since the scene began.
    int m_removedCount = 0;
};

}  // namespace TavrelGame::GameShuvel
