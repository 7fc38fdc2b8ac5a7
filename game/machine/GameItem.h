#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/time/Routine.h"
#include "game/framework/Entity.h"
#include "game/framework/Event.h"
#include "game/framework/GameItemGroup.h"
#include "game/framework/GameItemType.h"
#include "game/machine/GameItemList.h"
#include "game/machine/GameItemSerialization.h"
#include "game/machine/SpawnSourceType.h"

namespace engine {
class Collider;
class MeshRenderer;
class PhysicsMaterial;
class Rigidbody;
}  // namespace engine

namespace TavrelGame::GameShuvel {

// Anything that lies on the table and can be pushed off it. It keeps its life
// state (dropping, on the board, collected), where it was collected, its
// reward, and physics settings that follow its life: a falling item has its
// own mass, drag and material and precise collision detection; once it lands
// it takes the table settings, and drops the precise detection only once it
// has come to rest, so a full table of resting coins stays cheap.
class GameItem : public Entity, public engine::PhysicsListener {
public:
    enum class State { None = 0, OnBoard = 1, Dropping = 2, Collected = 3 };
    enum class CollectSiteType { None = 0, Front = 1 };

    // The settle routine lets the precise detection go once the squared speed is at most this.
    static constexpr float SETTLED_SQR_SPEED = 0.1f;
    // How long after landing the settle routine starts watching the speed.
    static constexpr float SETTLE_DELAY = 1.0f;
    // A falling item that has been this slow for this long has landed, whatever it rests on.
    static constexpr float RESTING_WHILE_DROPPING_TIME = 0.25f;

    GameItem();

    // --- set with the template ---
    // Empty ones are filled on creation: the first mesh renderer and collider below the node, the node's
    // body.
    engine::Ref<engine::MeshRenderer> m_meshRender;
    engine::Ref<engine::Rigidbody> m_rigidbody;
    engine::Ref<engine::Collider> m_meshCollider;
    GameItemGroup _itemGroup = GameItemGroup::Invalid;
    GameItemType _itemType = GameItemType::GoldCoin;
    int m_defaultAwardCoin = 0;
    int m_defaultAwardExp = 0;
    float m_onBoardMass = 1;
    float m_onBoardDrag = 0;
    float m_droppingMass = 1;
    float m_droppingDrag = 0;
    std::shared_ptr<engine::PhysicsMaterial> m_onBoardPhysicsMaterial;
    std::shared_ptr<engine::PhysicsMaterial> m_droppingPhysicsMaterial;

    GameItemGroup m_itemGroup() const { return _itemGroup; }
    GameItemType m_itemType() const { return _itemType; }

    // --- run time ---
    SpawnSourceType m_spawnSourceType() const { return _spawnSourceType; }
    State m_state() const { return _state; }
    State m_lastState() const { return _lastState; }
    CollectSiteType m_collectSite() const { return _collectSite; }
    bool m_isForcedCollectedWithReward() const { return _isForcedCollectedWithReward; }
    const engine::Vector3& m_dropPoint() const { return _dropPoint; }
    // Set by whoever finds the item out of place; cleared when it leaves its pool.
    bool m_isInInvalidPos = false;

    bool m_isCollected() const { return _state == State::Collected; }
    bool m_isOnBoard() const { return _state == State::OnBoard; }
    // Paid: collected, and over the front edge or forced.
    bool m_isCollectedWithReward() const {
        return _state == State::Collected &&
               (_collectSite != CollectSiteType::None || _isForcedCollectedWithReward);
    }

    // The item's places in the registry's per-type list and in its list of all on-board items.
    GameItemList::Node m_sameKindListNode;
    GameItemList::Node m_allListNode;

    // Raised with the item on every change of state.
    Event<GameItem*> m_onStateChangedEvent;

    // Begins the fall from `dropPoint`; only from state None.
    void StartDrop(const engine::Vector3& dropPoint, SpawnSourceType reason);
    // Puts the item on the table at once (restored, converted or authored items).
    void SetAsOnBoard();
    void OnCollected();
    void SetCollectSite(CollectSiteType type) { _collectSite = type; }
    void SetForcedCollectedWithReward() { _isForcedCollectedWithReward = true; }

    virtual int GetRewardCoin() { return m_defaultAwardCoin; }
    virtual int GetRewardExp() { return m_defaultAwardExp; }
    virtual void OnDroppingFromDropPoint();
    virtual void OnBoard();
    // The machine file: fills a record made by GetSerializationItem, and takes one back.
    virtual void OnSave(GameItemSerialization::BaseItem& item);
    virtual void OnRestore(const GameItemSerialization::BaseItem& item);
    virtual void SaveTransform(GameItemSerialization::BaseItem& item);
    virtual void RestoreTransform(const GameItemSerialization::BaseItem& item);
    // Landing: any contact while falling, except with another item that is not lying on the table.
    void OnCollisionEnter(const engine::Collision& collision) override;
    // A new record of the kind this item is saved as.
    virtual std::unique_ptr<GameItemSerialization::BaseItem> GetSerializationItem();

    void InitEntity() override;
    void OnDestroyEntity() override;

    // The board item a body belongs to, if any.
    static GameItem* FromRigidbody(const engine::Rigidbody* body);

protected:
    void Awake() override;

private:
    void ChangeState(State newState);
    void SetColliderMaterial(const std::shared_ptr<engine::PhysicsMaterial>& material);
    engine::Routine AutoChangeCollisionDetectionMode();
    engine::Routine LandWhenResting();

    SpawnSourceType _spawnSourceType = SpawnSourceType::None;
    State _state = State::None;
    State _lastState = State::None;
    CollectSiteType _collectSite = CollectSiteType::None;
    bool _isForcedCollectedWithReward = false;
    engine::Vector3 _dropPoint;
    engine::RoutineHandle _settleRoutine;
    engine::RoutineHandle _restingRoutine;
};

}  // namespace TavrelGame::GameShuvel
