/*
 * Checks how the item manager keeps its lists in step with what happens to items: a dropped item
 * is listed as falling, moves to the board list and the list of its type when it lands, and leaves
 * them when collected or destroyed. Further tests cover the launch given to a dropped coin,
 * swapping one coin for another, random picks, and the counts published for automation. Most
 * checks read the lists right after a call, while landings need frames to pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/automation/AutomationServer.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/GameEvents.h"
#include "game/machine/Coin.h"
#include "tests/game/machine/BoardScene.h"

namespace {

using engine::Vector3;
using TavrelGame::EntityName;
using namespace TavrelGame::GameShuvel;

class ItemManagerTest : public board_test::BoardScene {
protected:
    // The list holds references and not bare pointers, so each one is resolved before it is
    // compared.
    bool Dropping(GameItem* item) const {
        for (const auto& ref : itemManager->m_droppingList())
            if (ref.Get() == item) return true;
        return false;
    }
};

TEST_F(ItemManagerTest, ADroppedItemIsFallingUntilItLandsThenListedInTheOrderItemsCameToRest) {
    std::vector<GameItem*> created;
    // The event is shared beyond this test and the callback captures a local vector by reference,
    // so it is unsubscribed as soon as both drops are made; a later call would write to a vector
    // that is gone.
    TavrelGame::GameShuvel::GameEvents::m_onCreateGameItemEvent.Subscribe(
        this, [&](GameItem* item) { created.push_back(item); });
    // The item dropped first starts higher and so lands last. Creation order and landing order
    // therefore differ, and the checks can tell which one a list follows.
    GameItem* high = Drop(EntityName::WallCoin, {2, 2.5f, 0});
    GameItem* low = Drop(EntityName::GoldCoin, {-2, 0.6f, 0});
    TavrelGame::GameShuvel::GameEvents::m_onCreateGameItemEvent.Unsubscribe(this);
    EXPECT_EQ(created, (std::vector<GameItem*>{high, low}));
    EXPECT_EQ(high->GetNode()->GetParent(), container);
    EXPECT_EQ(itemManager->m_droppingList().size(), 2u);
    EXPECT_EQ(itemManager->GetOnBoardItemList().Count(), 0);

    ASSERT_TRUE(FramesUntil([&] { return high->m_isOnBoard() && low->m_isOnBoard(); }, 180));
    EXPECT_TRUE(itemManager->m_droppingList().empty());
    // The low coin comes first although it was dropped second: items join this list when they
    // land.
    EXPECT_EQ(itemManager->GetOnBoardItemList().ToVector(), (std::vector<GameItem*>{low, high}));
    EXPECT_EQ(itemManager->GetItemListByItemType(GameItemType::GoldCoin).ToVector(),
              std::vector<GameItem*>{low});
    EXPECT_EQ(itemManager->GetItemListByItemType(GameItemType::WallCoin).ToVector(),
              std::vector<GameItem*>{high});
}

TEST_F(ItemManagerTest, DroppingTheSameFallingItemTwiceListsItOnce) {
    GameItem* coin = Drop(EntityName::GoldCoin, {0, 2, 0});
    // The coin is already falling, so this call must neither list it nor subscribe to it again. A
    // second subscription would handle its landing twice.
    itemManager->DropItem(coin, {0, 3, 0}, -1, SpawnSourceType::User);
    EXPECT_EQ(itemManager->m_droppingList().size(), 1u);
    EXPECT_EQ(coin->m_onStateChangedEvent.Count(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return coin->m_isOnBoard(); }, 180));
    EXPECT_EQ(itemManager->GetOnBoardItemList().Count(), 1);
    EXPECT_EQ(itemManager->GetItemListByItemType(GameItemType::GoldCoin).Count(), 1);
}

TEST_F(ItemManagerTest, AnAskedTiltIsSetAndAnEffectsDropKeepsTheTemplatesPose) {
    const engine::Quaternion templatePose = engine::Quaternion::Euler(0, 30, 0);
    struct Case {
        float xAngle;
        SpawnSourceType reason;
    };
    // Both ways to avoid a random lean are covered: a player's drop with a given angle, and drops
    // from other sources that keep the tilt. The second and third rows differ only in their
    // source.
    for (Case c : {Case{45, SpawnSourceType::User}, Case{ItemManager::KEEP_TILT, SpawnSourceType::Reward},
                   Case{ItemManager::KEEP_TILT, SpawnSourceType::None}}) {
        GameItem* coin = Create(EntityName::GoldCoin);
        coin->GetNode()->SetRotation(templatePose);
        itemManager->DropItem(coin, {0, 2, 0}, c.xAngle, c.reason);
        Vector3 euler = coin->GetNode()->GetLocalEulerAngles();
        // The template is turned only about y, so keeping its pose means an x angle of 0, while
        // the asked 45 replaces x and leaves y at 30.
        EXPECT_NEAR(euler.x, c.xAngle == ItemManager::KEEP_TILT ? 0 : c.xAngle, 1e-2f) << c.xAngle;
        EXPECT_NEAR(euler.y, 30, 1e-2f) << c.xAngle;
        EXPECT_NEAR(euler.z, 0, 1e-2f) << c.xAngle;
        EXPECT_LT(coin->m_rigidbody->GetAngularVelocity().Magnitude(), 1e-4f) << c.xAngle;
        itemManager->DestroyGameItem(coin);
    }
}

TEST_F(ItemManagerTest, ThePlayersDropsLeanTipAndDriftWithinTheirBoundsAndRepeatWithTheSeed) {
    struct Launch {
        float lean;  // degrees off the template's axis
        Vector3 spin, velocity, axis;
    };
    auto dropAll = [&](uint32_t seed) {
        // Seeding first makes the 200 launches a fixed sequence, so the bounds below are tested on
        // the same values in each run.
        TavrelGame::RandomHelper::Seed(seed);
        std::vector<Launch> out;
        for (int i = 0; i < 200; ++i) {
            GameItem* coin = Create(EntityName::GoldCoin);
            itemManager->DropItem(coin, {0, 2, 0}, ItemManager::KEEP_TILT, SpawnSourceType::User);
            // The coin's own up axis after rotation. Its y component is the cosine of the lean: 1
            // means flat, and about 0.98 means ten degrees.
            Vector3 axis = coin->GetNode()->GetRotation() * Vector3::Up();
            // Rounding can push the component slightly past 1, where acos gives NaN, so it is
            // clamped first. No frame runs before the reading, so these are the launch values
            // themselves, untouched by gravity.
            out.push_back({std::acos(std::clamp(axis.y, -1.0f, 1.0f)) * engine::Mathf::RAD2DEG,
                           coin->m_rigidbody->GetAngularVelocity(), coin->m_rigidbody->GetVelocity(), axis});
            // Each coin goes back before the next is dropped, so the 200 launches neither pile up
            // nor touch one another.
            itemManager->DestroyGameItem(coin);
        }
        return out;
    };
    std::vector<Launch> drops = dropAll(5);
    float largestLean = 0, largestSpin = 0, largestDrift = 0;
    for (const Launch& d : drops) {
        EXPECT_LE(d.lean, ItemManager::DROP_TILT_MAX + 1e-2f);
        EXPECT_LE(d.spin.Magnitude(), ItemManager::DROP_SPIN_MAX + 1e-3f);
        EXPECT_NEAR(d.spin.y, 0, 1e-4f) << "it tips about a level axis";
        EXPECT_LE(d.velocity.Magnitude(), ItemManager::DROP_DRIFT_MAX + 1e-3f);
        EXPECT_NEAR(d.velocity.y, 0, 1e-4f) << "it drifts sideways only";
        // The way its face leans, towards its lower rim.
        if (d.lean > 1 && d.velocity.Magnitude() > 0.05f) {
            // The level part of the tilted axis points to the lower rim, so a positive product
            // means that the drift goes that way: axis (0.1, 0.99, 0) with velocity (0.2, 0, 0)
            // gives 0.02. Near-flat or near-still coins are left out because their direction is
            // mostly rounding.
            EXPECT_GT(Vector3::Dot(d.velocity, {d.axis.x, 0, d.axis.z}), 0);
        }
        largestLean = std::max(largestLean, d.lean);
        largestSpin = std::max(largestSpin, d.spin.Magnitude());
        largestDrift = std::max(largestDrift, d.velocity.Magnitude());
    }
    // Spread over their whole range, not all flat and still.
    EXPECT_GT(largestLean, ItemManager::DROP_TILT_MAX * 0.9f);
    // The upper bounds alone would also hold for coins that never spin or lean, so the largest
    // values must come within a tenth of their limits.
    EXPECT_GT(largestSpin, ItemManager::DROP_SPIN_MAX * 0.9f);
    EXPECT_GT(largestDrift, ItemManager::DROP_DRIFT_MAX * 0.9f);
    // The same seed must give the same launches even though other drops came before, so a launch
    // may depend on nothing but the random sequence.
    std::vector<Launch> again = dropAll(5);
    for (size_t i = 0; i < drops.size(); ++i) {
        EXPECT_FLOAT_EQ(again[i].lean, drops[i].lean) << i;
        EXPECT_EQ(again[i].spin, drops[i].spin) << i;
        EXPECT_EQ(again[i].velocity, drops[i].velocity) << i;
    }
}

TEST_F(ItemManagerTest, DestroyingAFallingItemTakesItOutOfTheDroppingList) {
    GameItem* coin = Drop(EntityName::GoldCoin, {0, 3, 0});
    GameItem* other = Drop(EntityName::GoldCoin, {1, 3, 0});
    itemManager->DestroyGameItem(coin);
    // The pointer is still good to compare because a destroyed item is pooled and not freed.
    EXPECT_FALSE(Dropping(coin));
    EXPECT_TRUE(Dropping(other));
    EXPECT_FALSE(coin->GetNode()->ActiveInHierarchy()) << "back in its pool";
}

TEST_F(ItemManagerTest, DestroyingAnOnBoardItemUnlinksIt) {
    GameItem* a = Place(EntityName::GoldCoin, {-1, 0.06f, 0});
    GameItem* b = Place(EntityName::GoldCoin, {0, 0.06f, 0});
    GameItem* c = Place(EntityName::GemCoin, {1, 0.06f, 0});
    // The middle coin is removed, so both its neighbours must stay listed and in order. The gem
    // coin shares only the board list with it, and its own type list must be unaffected.
    itemManager->DestroyGameItem(b);
    EXPECT_EQ(itemManager->GetOnBoardItemList().ToVector(), (std::vector<GameItem*>{a, c}));
    EXPECT_EQ(itemManager->GetItemListByItemType(GameItemType::GoldCoin).ToVector(),
              std::vector<GameItem*>{a});
    EXPECT_EQ(itemManager->GetItemListByItemType(GameItemType::GemCoin).ToVector(),
              std::vector<GameItem*>{c});
}

TEST_F(ItemManagerTest, ACollectedItemLeavesEveryList) {
    GameItem* coin = Place(EntityName::GoldCoin, {0, 0.06f, 0});
    // The manager is not called here; it learns of the collection from the item's change of state.
    coin->OnCollected();
    EXPECT_EQ(itemManager->GetOnBoardItemList().Count(), 0);
    EXPECT_EQ(itemManager->GetItemListByItemType(GameItemType::GoldCoin).Count(), 0);
    GameItem* falling = Drop(EntityName::GoldCoin, {0, 3, 0});
    falling->OnCollected();  // straight from the air, past the table
    EXPECT_TRUE(itemManager->m_droppingList().empty());
    EXPECT_EQ(itemManager->GetOnBoardItemList().Count(), 0);
}

TEST_F(ItemManagerTest, ConvertCoinReplacesAnOnBoardCoinInPlace) {
    auto* gold = Place<Coin>(EntityName::GoldCoin, {1, 0.06f, 2});
    // The velocity gives the coin some motion to hand over, so the test can tell a full takeover
    // from a mere change of position.
    gold->m_rigidbody->SetVelocity({0.5f, 0, 0});
    auto* silver = Create<Coin>(EntityName::SilverCoin);
    EXPECT_EQ(itemManager->ConvertCoin(gold, silver), silver);
    EXPECT_EQ(silver->m_state(), GameItem::State::OnBoard);
    EXPECT_LT(Vector3::Distance(silver->GetNode()->GetPosition(), {1, 0.06f, 2}), 1e-3f);
    EXPECT_NEAR(silver->m_rigidbody->GetVelocity().x, 0.5f, 1e-3f);
    EXPECT_FALSE(gold->GetNode()->ActiveInHierarchy());
    // The new coin is the only one left on the board, so the swap has to remove the old coin as
    // well as add the new one.
    EXPECT_EQ(itemManager->GetOnBoardItemList().ToVector(), std::vector<GameItem*>{silver});
    EXPECT_EQ(itemManager->GetItemListByItemType(GameItemType::GoldCoin).Count(), 0);
}

TEST_F(ItemManagerTest, ConvertCoinLiftsAGemCoin) {
    auto* gold = Place<Coin>(EntityName::GoldCoin, {0, 0.06f, 0});
    auto* gem = Create<Coin>(EntityName::GemCoin);
    ASSERT_EQ(itemManager->ConvertCoin(gold, gem), gem);
    // No frame has run, so the gem coin has not yet begun to sink and its height is exactly the
    // old height plus the lift.
    EXPECT_NEAR(gem->GetNode()->GetPosition().y, 0.06f + ItemManager::GEM_COIN_LIFT, 1e-4f);
}

TEST_F(ItemManagerTest, ConvertCoinRefusesACoinThatIsNotOnTheBoard) {
    auto* falling = dynamic_cast<Coin*>(Drop(EntityName::GoldCoin, {0, 3, 0}));
    auto* silver = Create<Coin>(EntityName::SilverCoin);
    // A refusal returns null and changes neither coin: the falling one goes on falling, and the
    // replacement stays active in state None for the caller to use or give back.
    EXPECT_EQ(itemManager->ConvertCoin(falling, silver), nullptr);
    EXPECT_EQ(silver->m_state(), GameItem::State::None);
    EXPECT_TRUE(silver->GetNode()->ActiveInHierarchy()) << "the caller still owns it";
    EXPECT_EQ(falling->m_state(), GameItem::State::Dropping);
}

TEST_F(ItemManagerTest, RandomItemsAreDrawnUniformlyByPosition) {
    // An empty list has nothing to pick, so the result is null and callers must check for it.
    EXPECT_EQ(ItemManager::GetRandomItemFromList(itemManager->GetOnBoardItemList()), nullptr);
    std::vector<GameItem*> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(Place(EntityName::GoldCoin, {i * 1.5f - 3, 0.06f, 0}));
    struct Case {
        float draw;
        int index;
    };
    // The index is the draw times the number of items, rounded down: with four items 0.24 gives
    // 0.96 and so 0, while 0.25 gives exactly 1. A draw of 1.0 would give 4, one past the end, and
    // is held at the last index, 3.
    for (Case c :
         {Case{0.0f, 0}, Case{0.24f, 0}, Case{0.25f, 1}, Case{0.74f, 2}, Case{0.99f, 3}, Case{1.0f, 3}}) {
        TavrelGame::RandomHelper::SetValueSource([c] { return c.draw; });
        EXPECT_EQ(ItemManager::GetRandomItemFromList(itemManager->GetOnBoardItemList()), items[c.index])
            << "draw " << c.draw;
    }
}

TEST_F(ItemManagerTest, TheBoardStateSectionCountsItemsByType) {
    Place(EntityName::GoldCoin, {-1, 0.06f, 0});
    Place(EntityName::GoldCoin, {0, 0.06f, 0});
    Place(EntityName::ExpCoin, {1, 0.06f, 0});
    Drop(EntityName::GoldCoin, {0, 3, 0});
    auto state = engine::AutomationServer::State();
    ASSERT_TRUE(state.contains("board"));
    const auto& board = state["board"];
    // The coin still in the air counts only as dropping, which is why there are three items on the
    // board and two gold coins, not four and three.
    EXPECT_EQ(board["onBoard"], 3);
    EXPECT_EQ(board["dropping"], 1);
    EXPECT_EQ(board["counts"]["GoldCoin"], 2);
    EXPECT_EQ(board["counts"]["ExpCoin"], 1);
    // Types with no items are listed with a zero, so the number of entries stays at 14 whatever
    // lies on the board.
    EXPECT_EQ(board["counts"]["Prize"], 0);
    EXPECT_EQ(board["counts"].size(), 14u);

    // The node is destroyed at once and not at the end of the frame, so the section must be gone
    // by the very next query.
    engine::Object::DestroyImmediate(itemManager->GetNode());
    EXPECT_FALSE(engine::AutomationServer::State().contains("board"));
}

TEST_F(ItemManagerTest, AManagerGoingAwayLeavesTheSectionOfTheOneThatReplacedIt) {
    ItemManager* next = nullptr;
    {
        engine::BuildScope scope;
        // The new manager takes over the board section while the old one still exists, as happens
        // when a replacement is built before its predecessor is torn down.
        next = MakeNode("NextItemManager")->AddComponent<ItemManager>();
    }
    // The old manager may withdraw the section only if it is still its own; removing it by name
    // alone would take away the new manager's.
    engine::Object::DestroyImmediate(itemManager->GetNode());
    ASSERT_TRUE(engine::AutomationServer::State().contains("board"));
    engine::Object::DestroyImmediate(next->GetNode());
    EXPECT_FALSE(engine::AutomationServer::State().contains("board"));
}

}  // namespace
