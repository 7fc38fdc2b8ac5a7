#include "game/machine/ItemManager.h"

#include <algorithm>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/economy/GameEvents.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/RandomHelper.h"
#include "game/machine/Coin.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/GameItem.h"
#include "game/machine/SilverCoinChance.h"

namespace TavrelGame::GameShuvel {

namespace {
// The manager whose section the state shows: a manager of a scene being
// unloaded must not take away the section of the one that replaced it.
engine::Ref<ItemManager> g_sectionOwner;

// How a player's coin leaves the hand: the way it leans (a level axis it is turned about), how far, its
// face's turn about its own axis, how fast it tips further about the lean, and how fast it drifts the way it
// leans.
struct HandWobble {
    engine::Vector3 leanAxis;
    float lean = 0, faceTurn = 0, tip = 0, drift = 0;

    // Five draws in a fixed order, so a seeded run repeats.
    static HandWobble Draw() {
        HandWobble w;
        // Turning a level vector about the vertical keeps it level; a draw of 0.25 turns it by 90
        // degrees.
        w.leanAxis = engine::Quaternion::AngleAxis(RandomHelper::Value() * 360.0f, engine::Vector3::Up()) *
                     engine::Vector3::Right();
        w.lean = RandomHelper::Value() * ItemManager::DROP_TILT_MAX;
        w.faceTurn = RandomHelper::Value() * 360.0f;
        // The one draw that is given a sign: 0.5 means no tipping, 0.75 half of DROP_SPIN_MAX
        // further over, and 0.25 the same speed back towards flat.
        w.tip = (2 * RandomHelper::Value() - 1) * ItemManager::DROP_SPIN_MAX;
        w.drift = RandomHelper::Value() * ItemManager::DROP_DRIFT_MAX;
        return w;
    }
    void Pose(engine::Node* node) const {
        // The order matters: the lean stands on the left and turns about the level axis in world
        // space, while the face turn stands on the right and turns about the coin's own axis.
        node->SetRotation(engine::Quaternion::AngleAxis(lean, leanAxis) * node->GetRotation() *
                          engine::Quaternion::AngleAxis(faceTurn, engine::Vector3::Up()));
    }
    // Once the body falls freely.
    void Launch(engine::Rigidbody* body) const {
        if (!body || body->IsKinematic()) return;
        body->SetAngularVelocity(leanAxis * tip);
        // Sideways the way its face leans, towards its lower rim, as a tilted coin glides through the air.
        body->SetVelocity(body->GetVelocity() +
                          engine::Vector3::Cross(leanAxis, engine::Vector3::Up()) * drift);
    }
};

}  // namespace

void ItemManager::Awake() {
    engine::Ref<ItemManager> self(this);
    g_sectionOwner = self;
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() {
        engine::AutomationServer::Json board = engine::AutomationServer::Json::object();
        ItemManager* manager = self.Get();
        if (!manager) return board;
        board["onBoard"] = manager->m_onBoardList.Count();
        board["dropping"] = manager->m_droppingList().size();
        board["removed"] = manager->m_removedCount;
        // How high the heap stands: what an earthquake moves.
        float highest = 0, sum = 0;
        for (const GameItem* item : manager->m_onBoardList) {
            float y = item->GetNode()->GetPosition().y;
            highest = std::max(highest, y);
            sum += y;
        }
        int count = manager->m_onBoardList.Count();
        board["height"] = {{"max", highest}, {"mean", count ? sum / static_cast<float>(count) : 0.0f}};
        engine::AutomationServer::Json counts = engine::AutomationServer::Json::object();
        for (int t = 0; t < GameItemUtil::ItemTypeCount(); ++t)
            counts[std::string(GameItemUtil::ItemTypeName(static_cast<GameItemType>(t)))] =
                manager->m_gameItemTypeList[static_cast<size_t>(t)].Count();
        board["counts"] = std::move(counts);
        return board;
    });
}

void ItemManager::Start() {
    engine::Engine* running = engine::Engine::Current();
    if (running) _dropRegionInfo = running->Scenes().FindObjectOfType<DropRegionInfo>();
}

void ItemManager::OnDestroy() {
    // When a newer manager has taken over in Awake, neither test holds for the old one and the
    // section stays. An owner that reads as empty has no living manager behind it, so the section
    // can go.
    if (g_sectionOwner.Get() == this || !g_sectionOwner) {
        engine::AutomationServer::RemoveStateSection(STATE_SECTION);
        g_sectionOwner.Reset();
    }
}

DropRegionInfo* ItemManager::m_dropRegionInfo() {
    // The accessor may be called before the engine has run Start, so it runs the search itself,
    // and repeats it on later calls for as long as nothing is found.
    if (!_dropRegionInfo) Start();
    return _dropRegionInfo.Get();
}

const std::vector<engine::Ref<GameItem>>& ItemManager::m_droppingList() const {
    // An item can die without passing through Release. Its dead entry is dropped on reading, as it
    // would otherwise look like an item still falling and hold up the drop queue. Since this
    // changes the list, do not keep iterators across calls.
    std::erase_if(_droppingList, [](const engine::Ref<GameItem>& item) { return !item; });
    return _droppingList;
}

const GameItemList& ItemManager::GetItemListByItemType(GameItemType type) const {
    // A type out of range gets m_noTypeList, so callers have a list to read in either case.
    int i = static_cast<int>(type);
    return i >= 0 && i < GameItemUtil::ItemTypeCount() ? m_gameItemTypeList[static_cast<size_t>(i)]
                                                       : m_noTypeList;
}

GameItem* ItemManager::GetRandomItemFromList(const GameItemList& list) {
    int count = list.Count();
    if (count == 0) return nullptr;
    // With 5 items a draw of 0.5 gives 2.5, cut to index 2; a draw of exactly 1 would give 5,
    // which the clamp brings back to 4.
    int index = std::clamp(static_cast<int>(RandomHelper::Value() * static_cast<float>(count)), 0, count - 1);
    return list.At(index);
}

void ItemManager::Register(GameItem* gameItem) {
    // One subscription per item, however often it is handed in.
    gameItem->m_onStateChangedEvent.Unsubscribe(this, &ItemManager::OnGameItemStateChanged);
    gameItem->m_onStateChangedEvent.Subscribe(this, &ItemManager::OnGameItemStateChanged);
    if (engine::Node* container = m_itemContainerTr.Get()) gameItem->GetNode()->SetParent(container, true);
}

void ItemManager::DropItem(GameItem* gameItem, const engine::Vector3& fromPos, float xAngle,
                           SpawnSourceType reason) {
    if (!gameItem) return;
    Register(gameItem);
    // Only the x angle is replaced. Register has already set the parent, so the angle counts
    // relative to the container when there is one.
    if (xAngle != KEEP_TILT) {
        engine::Node* node = gameItem->GetNode();
        engine::Vector3 euler = node->GetLocalEulerAngles();
        euler.x = xAngle;
        node->SetLocalEulerAngles(euler);
    }
    // A coin let go by hand never falls perfectly flat and still: without this, taps on one spot build
    // towers.
    bool byHand = reason == SpawnSourceType::User && xAngle == KEEP_TILT;
    HandWobble wobble;
    if (byHand) {
        wobble = HandWobble::Draw();
        wobble.Pose(gameItem->GetNode());
    }
    _lastDropTime = engine::Time::GetTime();
    gameItem->StartDrop(fromPos, reason);
    if (byHand) wobble.Launch(gameItem->m_rigidbody.Get());
    // StartDrop does nothing unless the state was None, so the state is checked before listing.
    // The search keeps an item that is handed in again while falling from being listed twice.
    if (gameItem->m_state() == GameItem::State::Dropping) {
        engine::Ref<GameItem> ref(gameItem);
        if (std::find(_droppingList.begin(), _droppingList.end(), ref) == _droppingList.end())
            _droppingList.push_back(ref);
    }
    // Comes last, so whoever hears of the item finds it already listed.
    GameEvents::OnCreateGameItem(gameItem);
}

void ItemManager::AddOnBoardGameItem(GameItem* gameItem) {
    if (!gameItem) return;
    Register(gameItem);
    gameItem->SetAsOnBoard();
}

void ItemManager::RemoveFromDropping(GameItem* gameItem) {
    engine::Ref<GameItem> ref(gameItem);
    std::erase_if(_droppingList, [&ref](const engine::Ref<GameItem>& item) { return item == ref || !item; });
}

void ItemManager::Unlink(GameItem* gameItem) {
    m_onBoardList.Remove(gameItem->m_allListNode);
    // Unlink asks the node for its list, so no type lookup is needed, and a node in no list is
    // left as it is.
    gameItem->m_sameKindListNode.Unlink();
}

void ItemManager::OnGameItemStateChanged(GameItem* gameItem) {
    if (gameItem->m_lastState() == GameItem::State::Dropping) RemoveFromDropping(gameItem);
    if (gameItem->m_lastState() == GameItem::State::OnBoard) Unlink(gameItem);
    if (gameItem->m_state() == GameItem::State::OnBoard) {
        int type = static_cast<int>(gameItem->m_itemType());
        if (type >= 0 && type < GameItemUtil::ItemTypeCount())
            m_gameItemTypeList[static_cast<size_t>(type)].AddLast(gameItem->m_sameKindListNode);
        m_onBoardList.AddLast(gameItem->m_allListNode);
        // Only a coin that has just landed may turn silver, not one restored or placed.
        if (gameItem->m_lastState() == GameItem::State::Dropping &&
            gameItem->m_itemType() == GameItemType::GoldCoin)
            SilverCoinChance::Offer(dynamic_cast<Coin*>(gameItem));
    }
}

void ItemManager::DestroyGameItem(GameItem* gameItem) {
    if (!gameItem) return;
    // Counted here and not in Release, which ConvertCoin uses too.
    ++m_removedCount;
    Release(gameItem);
}

void ItemManager::Release(GameItem* gameItem) {
    // Release raises no state change of its own, so the lists are tidied by hand; a collected item
    // is in none of them. Unsubscribing before the item is given up keeps its later changes from
    // reaching this manager until it is registered again.
    if (gameItem->m_state() == GameItem::State::OnBoard) Unlink(gameItem);
    if (gameItem->m_state() == GameItem::State::Dropping) RemoveFromDropping(gameItem);
    gameItem->m_onStateChangedEvent.Unsubscribe(this, &ItemManager::OnGameItemStateChanged);
    EntityFactory::DestroyEntity(gameItem);
}

Coin* ItemManager::ConvertCoin(Coin* fromCoin, Coin* toCoin) {
    // On refusal nothing has changed, and `toCoin` is still the caller's to deal with.
    if (!fromCoin || !toCoin || !fromCoin->m_isOnBoard()) return nullptr;
    // The new coin goes to the end of the lists, not to the old one's place, and until the release
    // below both count as on board.
    AddOnBoardGameItem(toCoin);
    toCoin->CopyTransformAndPhysics(fromCoin);
    // The lift follows the copy, which would otherwise overwrite it.
    if (toCoin->m_itemType() == GameItemType::GemCoin)
        toCoin->GetNode()->SetPosition(toCoin->GetNode()->GetPosition() +
                                       engine::Vector3::Up() * GEM_COIN_LIFT);
    Release(fromCoin);  // replaced, not taken off the table
    return toCoin;
}

}  // namespace TavrelGame::GameShuvel
