/*
 * Takes an item through its states: None when initialised, Dropping after StartDrop, OnBoard once
 * landed, and Collected. A landing is noticed by a contact in OnCollisionEnter or, failing that,
 * by LandWhenResting, and both end in OnBoard. Mass, drag, collider material and collision
 * detection follow the state, but after a fall the last two change only when the item has slowed
 * down. InitEntity and OnDestroyEntity enclose each use of a pooled item and reset what the last
 * use left.
 */
#include "game/machine/GameItem.h"

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace TavrelGame::GameShuvel {

using engine::CollisionDetectionMode;

// Each list node points back to its item, so one item can be in both lists at once.
GameItem::GameItem() : m_sameKindListNode(this), m_allListNode(this) {}

void GameItem::Awake() {
    Entity::Awake();
    engine::Node* node = GetNode();
    // Parts already assigned are kept. Collider and renderer may sit on a child, but the body is
    // sought on the item's own node, which is where FromRigidbody expects to find the item.
    if (!m_meshCollider) m_meshCollider = node->GetComponentInChildren<engine::Collider>(true);
    if (!m_rigidbody) m_rigidbody = node->GetComponent<engine::Rigidbody>();
    if (!m_meshRender) m_meshRender = node->GetComponentInChildren<engine::MeshRenderer>(true);
}

GameItem* GameItem::FromRigidbody(const engine::Rigidbody* body) {
    return body ? body->GetNode()->GetComponent<GameItem>() : nullptr;
}

void GameItem::InitEntity() {
    Entity::InitEntity();
    if (engine::Rigidbody* body = m_rigidbody.Get()) {
        // Held still until StartDrop or OnBoard releases it, so a new item does not fall before it
        // is placed.
        body->SetIsKinematic(true);
        body->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
        body->SetMass(m_onBoardMass);
    }
    m_isInInvalidPos = false;
    // Listeners belong to one use of the item. The states below are written directly, so this
    // reset raises no event.
    m_onStateChangedEvent.Clear();
    _state = State::None;
    _lastState = State::None;
    _collectSite = CollectSiteType::None;
    _isForcedCollectedWithReward = false;
    SetColliderMaterial(m_onBoardPhysicsMaterial);
}

void GameItem::OnDestroyEntity() {
    Entity::OnDestroyEntity();
    // A routine left running could change the item's state or physics after it has gone back to
    // the pool.
    if (_settleRoutine.IsValid()) StopRoutine(_settleRoutine);
    if (_restingRoutine.IsValid()) StopRoutine(_restingRoutine);
    _settleRoutine = {};
    _restingRoutine = {};
    if (engine::Rigidbody* body = m_rigidbody.Get()) body->SetIsKinematic(true);
    m_onStateChangedEvent.Clear();
    _state = State::None;
    _lastState = State::None;
    // Whoever listed the item is expected to have unlinked it by now.
    if (m_sameKindListNode.List() || m_allListNode.List()) {
        engine::Log::Error("list node is not none");
        // Back in the pool it must not stay reachable from the registry.
        m_sameKindListNode.Unlink();
        m_allListNode.Unlink();
    }
}

// Both states are written before the event, so a listener can compare old and new. It may also
// change the state again, so code after a call should not take the new state for granted.
void GameItem::ChangeState(State newState) {
    if (newState == _state) return;
    _lastState = _state;
    _state = newState;
    m_onStateChangedEvent.Raise(this);
}

void GameItem::SetColliderMaterial(const std::shared_ptr<engine::PhysicsMaterial>& material) {
    if (engine::Collider* collider = m_meshCollider.Get()) collider->SetMaterial(material);
}

void GameItem::StartDrop(const engine::Vector3& dropPoint, SpawnSourceType reason) {
    // Only a freshly initialised item can be dropped; a second call, or one on a landed item, does
    // nothing.
    if (_state != State::None) return;
    _dropPoint = dropPoint;
    _spawnSourceType = reason;
    GetNode()->SetPosition(dropPoint);
    if (engine::Rigidbody* body = m_rigidbody.Get()) body->SetIsKinematic(false);
    // Listeners run here, before the dropping mass, drag and material are set.
    ChangeState(State::Dropping);
    OnDroppingFromDropPoint();
    if (_restingRoutine.IsValid()) StopRoutine(_restingRoutine);
    // Without an active node the routine is not started, and only a contact can land the item.
    if (GetNode()->ActiveInHierarchy()) _restingRoutine = StartRoutine(LandWhenResting());
}

// An item that met another one while both were falling and came to rest on
// it hears no further contact once the other lands; without this it would
// stay "falling" for ever and hold back every queued drop.
engine::Routine GameItem::LandWhenResting() {
    float slowFor = 0;
    while (_state == State::Dropping) {
        co_yield engine::Wait::FixedStep();
        engine::Rigidbody* body = m_rigidbody.Get();
        // The state is tested again after the wait, because a contact may have landed or something
        // collected the item during the step.
        if (!body || _state != State::Dropping) break;
        // A body the game holds still (kinematic) is not resting on anything.
        bool resting = !body->IsKinematic() && body->GetVelocity().SqrMagnitude() <= SETTLED_SQR_SPEED;
        // The slow time must be unbroken, since a bouncing item is also slow at the top of its
        // arc. Three slow steps of 0.02 s add up to 0.06, and one fast step sets it back to 0.
        slowFor = resting ? slowFor + engine::Time::FixedDeltaTime() : 0;
        if (slowFor >= RESTING_WHILE_DROPPING_TIME) OnBoard();
    }
    _restingRoutine = {};
}

void GameItem::OnDroppingFromDropPoint() {
    if (engine::Rigidbody* body = m_rigidbody.Get()) {
        // Continuous detection checks the path between steps, so a fast item does not pass through
        // the table or another item.
        body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
        body->SetMass(m_droppingMass);
        body->SetDrag(m_droppingDrag);
    }
    SetColliderMaterial(m_droppingPhysicsMaterial);
}

void GameItem::SetAsOnBoard() {
    OnBoard();
}

void GameItem::OnCollected() {
    ChangeState(State::Collected);
}

void GameItem::OnBoard() {
    // Contact and resting check may both report the same landing; the second call does nothing.
    if (_state == State::OnBoard) return;
    engine::Rigidbody* body = m_rigidbody.Get();
    if (body) body->SetIsKinematic(false);
    ChangeState(State::OnBoard);
    if (body) {
        body->SetMass(m_onBoardMass);
        body->SetDrag(m_onBoardDrag);
    }
    // After a fall the dropping material and continuous detection stay until the item settles. An
    // item put down directly has nothing to wait for and switches at once.
    if (_lastState == State::Dropping) {
        if (_settleRoutine.IsValid()) StopRoutine(_settleRoutine);
        _settleRoutine = StartRoutine(AutoChangeCollisionDetectionMode());
    } else {
        SetColliderMaterial(m_onBoardPhysicsMaterial);
        if (body) body->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
    }
}

engine::Routine GameItem::AutoChangeCollisionDetectionMode() {
    // The wait comes first because an item can be slow for a moment on impact and then move on.
    co_yield engine::Wait::Seconds(SETTLE_DELAY);
    for (;;) {
        engine::Rigidbody* body = m_rigidbody.Get();
        // Compares squared speeds, which saves a square root. There is no time limit: an item that
        // keeps moving keeps its dropping settings.
        if (!body || body->GetVelocity().SqrMagnitude() <= SETTLED_SQR_SPEED) break;
        co_yield engine::Wait::Frame();
    }
    if (engine::Rigidbody* body = m_rigidbody.Get())
        body->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
    SetColliderMaterial(m_onBoardPhysicsMaterial);
    _settleRoutine = {};
}

void GameItem::OnCollisionEnter(const engine::Collision& collision) {
    // Contacts after landing are ignored. Below, a contact with no item behind it, such as the
    // table, counts as ground, and so does an item already on the board.
    if (_state != State::Dropping) return;
    // Another falling (or collected) item is no ground to land on.
    if (GameItem* other = FromRigidbody(collision.rigidbody); other && other != this && !other->m_isOnBoard())
        return;
    OnBoard();
}

// A subclass with more to save overrides this together with OnSave and OnRestore, as its fields
// need their own record type.
std::unique_ptr<GameItemSerialization::BaseItem> GameItem::GetSerializationItem() {
    return std::make_unique<GameItemSerialization::BaseItem>();
}

void GameItem::OnSave(GameItemSerialization::BaseItem& item) {
    item.name = GetNode()->GetName();
    item.prefabName = m_entityName();
    SaveTransform(item);
}

// Only the transform is applied here; the saved name is not put back on the node.
void GameItem::OnRestore(const GameItemSerialization::BaseItem& item) {
    RestoreTransform(item);
}

// Scale and motion are not recorded, only position and angles.
void GameItem::SaveTransform(GameItemSerialization::BaseItem& item) {
    item.position = GetNode()->GetPosition();
    item.rotation = GetNode()->GetEulerAngles();
}

void GameItem::RestoreTransform(const GameItemSerialization::BaseItem& item) {
    GetNode()->SetPosition(item.position);
    GetNode()->SetEulerAngles(item.rotation);
}

}  // namespace TavrelGame::GameShuvel
