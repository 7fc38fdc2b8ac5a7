/*
 * Takes board items through their life: built in state None, then Dropping or straight to OnBoard,
 * then Collected, and back to the pool. Drop and Place from the board scene are the two ways onto
 * the table, and the collision detection and physics material are checked against the state each
 * one leads to. Further tests cover what the coin and prize kinds add, namely their experience,
 * colour and saved record, and the copying of motion from one item to another.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/items/BoardItemLooks.h"
#include "game/economy/ExpDB.h"
#include "game/machine/Coin.h"
#include "game/machine/ExpCoin.h"
#include "game/machine/ExpCoinBuildInfo.h"
#include "game/machine/PrizeEntityBuild.h"
#include "game/machine/PrizeItem.h"
#include "game/prizes/PrizeDataDef.h"
#include "tests/game/machine/BoardScene.h"

namespace {

using engine::CollisionDetectionMode;
using engine::Vector3;
using TavrelGame::EntityName;
using namespace TavrelGame::GameShuvel;

class GameItemTest : public board_test::BoardScene {};

// Landing and settling are two separate moments: the state changes at the landing, while detection
// and material change later, once the coin has settled.
TEST_F(GameItemTest, ADroppedCoinFallsPreciselyLandsOnTheTableAndSettlesToDiscrete) {
    GameItem* coin = Drop(EntityName::GoldCoin, {0, 2, 0});
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->m_state(), GameItem::State::Dropping);
    EXPECT_EQ(coin->m_spawnSourceType(), SpawnSourceType::User);
    EXPECT_EQ(Detection(coin), CollisionDetectionMode::ContinuousDynamic);
    EXPECT_EQ(coin->m_meshCollider->GetMaterial(), coin->m_droppingPhysicsMaterial);
    EXPECT_FALSE(coin->m_rigidbody->IsKinematic());

    // 120 frames are two seconds, so a coin that never lands fails here instead of hanging the
    // test.
    ASSERT_TRUE(FramesUntil([&] { return coin->m_isOnBoard(); }, 120));
    EXPECT_EQ(coin->m_lastState(), GameItem::State::Dropping);
    // 0.06 is the centre height of a coin lying flat; the wide tolerance allows for one that has
    // touched down but does not lie still yet.
    EXPECT_NEAR(coin->GetNode()->GetPosition().y, 0.06f, 0.2f);
    // Landed but not yet settled: the precise detection and the falling material stay on for a second.
    EXPECT_EQ(Detection(coin), CollisionDetectionMode::ContinuousDynamic);
    EXPECT_EQ(coin->m_meshCollider->GetMaterial(), coin->m_droppingPhysicsMaterial);
    // Half a second, so still inside the second for which the falling settings stay on.
    Frames(30);
    EXPECT_EQ(Detection(coin), CollisionDetectionMode::ContinuousDynamic);
    ASSERT_TRUE(FramesUntil([&] { return Detection(coin) == CollisionDetectionMode::Discrete; }, 120));
    EXPECT_EQ(coin->m_meshCollider->GetMaterial(), coin->m_onBoardPhysicsMaterial);
}

TEST_F(GameItemTest, ACoinKeptSlidingFasterThanTheThresholdKeepsPreciseDetectionUntilItSlows) {
    // Starts far to the left because the shove carries it about 3 units to the right, from x = -4
    // to about -1, which keeps it on a table that reaches from -6 to 6.
    GameItem* coin = Drop(EntityName::GoldCoin, {-4, 0.5f, 0});
    ASSERT_TRUE(FramesUntil([&] { return coin->m_isOnBoard(); }, 120));
    // Shoved along the table for three seconds, well past the settle routine's first look.
    for (int i = 0; i < 180; ++i) {
        // Set anew every frame, as friction would otherwise slow the coin. The vertical speed is
        // kept so that gravity and contact still act on it.
        coin->m_rigidbody->SetVelocity({1.0f, coin->m_rigidbody->GetVelocity().y, 0});
        Frames(1);
        ASSERT_EQ(Detection(coin), CollisionDetectionMode::ContinuousDynamic) << "frame " << i;
    }
    ASSERT_TRUE(FramesUntil([&] { return Detection(coin) == CollisionDetectionMode::Discrete; }, 180));
    // The threshold is a squared speed, hence SqrMagnitude; the shove above has a squared speed of
    // 1 and must stay over it.
    EXPECT_LE(coin->m_rigidbody->GetVelocity().SqrMagnitude(), GameItem::SETTLED_SQR_SPEED);
}

TEST_F(GameItemTest, AnItemFallingOntoAFallingItemKeepsFallingAndLandsOnTheTable) {
    // The lower coin sinks slowly, held by the game: still falling as far as the board knows.
    GameItem* lower = Drop(EntityName::GoldCoin, {0, 1.5f, 0});
    // Kinematic, so neither gravity nor the blow of the upper coin moves it and the loop alone
    // decides its height.
    lower->m_rigidbody->SetIsKinematic(true);
    GameItem* upper = Drop(EntityName::GoldCoin, {0, 2.5f, 0});
    bool touched = false;
    while (lower->GetNode()->GetPosition().y > 0.4f) {
        Vector3 p = lower->GetNode()->GetPosition();
        // Half a unit per second at 60 frames a second, slow enough for the upper coin to catch
        // up. From 1.5 down to 0.4 this takes about 132 frames.
        lower->m_rigidbody->MovePosition(p - Vector3(0, 0.5f / 60, 0));
        Frames(1);
        // A coin lying flat has its centre at 0.06 and is thus about 0.12 thick, so centres less
        // than 0.2 apart mean the two are touching or nearly so.
        if (upper->GetNode()->GetPosition().y - lower->GetNode()->GetPosition().y < 0.2f) touched = true;
        if (touched) {
            ASSERT_EQ(upper->m_state(), GameItem::State::Dropping) << "a falling item is no ground";
        }
    }
    // Without a touch the state check in the loop would never have run and the test would prove
    // nothing.
    ASSERT_TRUE(touched);
    // Let go, the lower coin lands on the table and the upper one comes to rest on it.
    lower->m_rigidbody->SetIsKinematic(false);
    ASSERT_TRUE(FramesUntil([&] { return lower->m_isOnBoard() && upper->m_isOnBoard(); }, 240));
    // Both coins must have left the dropping list, the lower one included, although it was held up
    // on its way.
    EXPECT_TRUE(itemManager->m_droppingList().empty()) << "nothing holds the drop queue back";
}

TEST_F(GameItemTest, AnItemFallingOntoAnItemLyingOnTheTableLandsOnIt) {
    GameItem* resting = Place(EntityName::GoldCoin, {0, 0.06f, 0});
    resting->m_rigidbody->SetIsKinematic(true);  // it must not be the table that the faller touches first
    GameItem* faller = Drop(EntityName::GoldCoin, {0, 1.0f, 0});
    ASSERT_TRUE(FramesUntil([&] { return faller->m_isOnBoard(); }, 120));
    // 0.12 is the top of the resting coin. A faller that missed it would lie with its centre near
    // 0.06.
    EXPECT_GT(faller->GetNode()->GetPosition().y, 0.12f) << "it landed on the coin, not beside it";
}

// Placing skips the fall: the last state is None rather than Dropping, and the settled values
// apply without the wait that a dropped coin goes through.
TEST_F(GameItemTest, APlacedCoinIsOnTheBoardAtOnceWithDiscreteDetectionAndTheTableMaterial) {
    GameItem* coin = Place(EntityName::GoldCoin, {0, 0.06f, 0});
    EXPECT_EQ(coin->m_state(), GameItem::State::OnBoard);
    EXPECT_EQ(coin->m_lastState(), GameItem::State::None);
    EXPECT_EQ(Detection(coin), CollisionDetectionMode::Discrete);
    EXPECT_EQ(coin->m_meshCollider->GetMaterial(), coin->m_onBoardPhysicsMaterial);
    EXPECT_FALSE(coin->m_rigidbody->IsKinematic());
    EXPECT_FLOAT_EQ(coin->m_rigidbody->GetMass(), coin->m_onBoardMass);
    EXPECT_FLOAT_EQ(coin->m_rigidbody->GetDrag(), coin->m_onBoardDrag);
}

TEST_F(GameItemTest, StartDropOnlyFromStateNone) {
    GameItem* coin = Place(EntityName::GoldCoin, {1, 0.06f, 0});
    int changes = 0;
    // Subscribed after Place, so the change to OnBoard is not counted and any count must come from
    // StartDrop.
    coin->m_onStateChangedEvent.Subscribe(nullptr, [&](GameItem*) { ++changes; });
    coin->StartDrop({0, 3, 0}, SpawnSourceType::Reward);
    EXPECT_EQ(coin->m_state(), GameItem::State::OnBoard);
    EXPECT_EQ(coin->m_spawnSourceType(), SpawnSourceType::None);
    // The refused drop asked for x = 0; the coin staying at x = 1 shows that the call left its
    // position alone.
    EXPECT_NEAR(coin->GetNode()->GetPosition().x, 1, 1e-4f);
    EXPECT_EQ(changes, 0);
}

// Four calls but two events, since repeating a call for the state already reached raises nothing.
// The handler reads both states from the item, so they must be updated before the event goes out.
TEST_F(GameItemTest, StateChangesRaiseOncePerChangeWithTheItem) {
    GameItem* coin = Create(EntityName::GoldCoin);
    std::vector<std::pair<GameItem::State, GameItem::State>> seen;
    coin->m_onStateChangedEvent.Subscribe(nullptr, [&](GameItem* item) {
        seen.push_back({item->m_lastState(), item->m_state()});
    });
    coin->SetAsOnBoard();
    coin->SetAsOnBoard();
    coin->OnCollected();
    coin->OnCollected();
    using S = GameItem::State;
    std::vector<std::pair<S, S>> expected = {{S::None, S::OnBoard}, {S::OnBoard, S::Collected}};
    EXPECT_EQ(seen, expected);
}

// The rule in the table is: collected, and either at the front or forced. The first row has both
// front and forced but pays nothing because the coin was not collected.
TEST_F(GameItemTest, CollectedWithRewardNeedsTheFrontOrAForcedReward) {
    struct Case {
        bool collect;
        bool front;
        bool forced;
        bool paid;
    };
    const Case cases[] = {{false, true, true, false},
                          {true, false, false, false},
                          {true, true, false, true},
                          {true, false, true, true}};
    for (const Case& c : cases) {
        // A new coin per row, so that no site or forced flag carries over from the row before.
        GameItem* coin = Create(EntityName::GoldCoin);
        if (c.front) coin->SetCollectSite(GameItem::CollectSiteType::Front);
        if (c.forced) coin->SetForcedCollectedWithReward();
        if (c.collect) coin->OnCollected();
        EXPECT_EQ(coin->m_isCollectedWithReward(), c.paid)
            << "collected " << c.collect << " front " << c.front << " forced " << c.forced;
    }
}

TEST_F(GameItemTest, LeavingThePoolAgainStartsFromAClearState) {
    GameItem* coin = Place(EntityName::GoldCoin, {0, 0.06f, 0});
    // Every value set here differs from that of a fresh coin, so a reset that misses one shows up
    // below.
    coin->SetCollectSite(GameItem::CollectSiteType::Front);
    coin->SetForcedCollectedWithReward();
    coin->m_isInInvalidPos = true;
    coin->OnCollected();
    itemManager->DestroyGameItem(coin);
    EXPECT_FALSE(coin->GetNode()->ActiveInHierarchy());

    GameItem* again = Create(EntityName::GoldCoin);
    // If this were another coin, the checks below would hold for a newly built one and say nothing
    // about the reset.
    ASSERT_EQ(again, coin) << "the pool hands the same coin out again";
    EXPECT_EQ(again->m_state(), GameItem::State::None);
    EXPECT_EQ(again->m_lastState(), GameItem::State::None);
    EXPECT_EQ(again->m_collectSite(), GameItem::CollectSiteType::None);
    EXPECT_FALSE(again->m_isForcedCollectedWithReward());
    EXPECT_FALSE(again->m_isInInvalidPos);
    // Listeners from the earlier life must be gone, or they would hear about the coin's next one.
    EXPECT_TRUE(again->m_onStateChangedEvent.Empty());
    // Held still until Drop or Place lets physics move it.
    EXPECT_TRUE(again->m_rigidbody->IsKinematic());
    EXPECT_EQ(Detection(again), CollisionDetectionMode::Discrete);
}

TEST_F(GameItemTest, GivenBackWhileStillListedLogsAndLeavesTheLists) {
    GameItem* coin = Place(EntityName::GoldCoin, {0, 0.06f, 0});
    size_t mark = LogMark();
    // Goes straight to the factory instead of through DestroyGameItem, so the coin is still linked
    // into the registry's lists when it is given back.
    TavrelGame::EntityFactory::DestroyEntity(coin);  // behind the registry's back
    auto logs = LogsSince(mark);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "list node is not none"), logs.end());
    // Both the overall list and the one for its type must let go of it, or they would keep an item
    // that the pool can hand out again.
    EXPECT_EQ(itemManager->GetOnBoardItemList().Count(), 0);
    EXPECT_EQ(itemManager->GetItemListByItemType(GameItemType::GoldCoin).Count(), 0);
}

TEST_F(GameItemTest, AnExperienceCoinOfRandomKindDrawsItsExperienceOnce) {
    auto* coin = Create<ExpCoin>(EntityName::ExpCoin);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->m_expType(), ExpType::ExpRandom);
    // Fixes the random value so that the draw is known; the scene's TearDown removes the source
    // again.
    TavrelGame::RandomHelper::SetValueSource([] { return 0.99f; });  // Exp100
    coin->SetExpType(ExpType::ExpRandom);
    int first = coin->GetRewardExp();
    EXPECT_EQ(first, coin->m_defaultAwardExp + ExpDB::Instance().GetExpInfo(ExpType::Exp100)->expCount);
    // A second draw would now give another kind, so an unchanged result proves that the first draw
    // was kept.
    TavrelGame::RandomHelper::SetValueSource([] { return 0.0f; });  // would be Invalid
    EXPECT_EQ(coin->GetRewardExp(), first);
    // The reward is the default award plus the drawn count; GetExpCount gives the drawn part
    // alone.
    EXPECT_EQ(coin->GetExpCount(), first - coin->m_defaultAwardExp);
    // The drawn kind is not written back: the coin still reports itself as random.
    EXPECT_EQ(coin->m_expType(), ExpType::ExpRandom);
}

TEST_F(GameItemTest, AnExperienceCoinBuiltWithAKindHasItsLookAndExperienceBeforeTheCallerSeesIt) {
    TavrelGame::ExpCoinBuildInfo info;
    info.expType = ExpType::Exp50;
    // The kind travels in the build info, so no SetExpType call is needed after the coin is
    // returned.
    auto* coin = Create<ExpCoin>(EntityName::ExpCoin, &info);
    ASSERT_NE(coin, nullptr);
    const ExpInfo* exp50 = ExpDB::Instance().GetExpInfo(ExpType::Exp50);
    EXPECT_EQ(coin->m_expType(), ExpType::Exp50);
    EXPECT_EQ(coin->m_awardExp(), exp50->expCount);
    // Compares the material object itself, not its contents: coins of one kind share it.
    EXPECT_EQ(coin->m_meshRender->GetSharedMaterial(),
              Content::BoardItemLooks::ExpCoinMaterialOf(exp50->material));
    EXPECT_EQ(coin->m_meshRender->GetSharedMaterial()->GetName(), exp50->material.name);
}

TEST_F(GameItemTest, APrizeShowsTheQuarterOfItsColourAndNamesItselfByIt) {
    struct Case {
        PrizeColor color;
        engine::Vector2 offset;
    };
    // The texture is split two by two, and an offset of 0 or 0.5 on each axis picks the quarter.
    // Purple, for instance, is {0, 0.5}.
    const Case cases[] = {{PrizeColor::Blue, {0, 0}},
                          {PrizeColor::Purple, {0, 0.5f}},
                          {PrizeColor::Red, {0.5f, 0.5f}},
                          {PrizeColor::Green, {0.5f, 0}}};
    for (const Case& c : cases) {
        TavrelGame::PrizeEntityBuild info;
        info.prizeColor = c.color;
        info.name = "Prize_3";  // prizes have no catalogue key: found by node name
        auto* prize = Create<PrizeItem>(TavrelGame::EntityName::None, &info);
        ASSERT_NE(prize, nullptr);
        EXPECT_EQ(prize->m_prizeName, PrizeName::Prize_3);
        EXPECT_EQ(prize->GetPrizeColor(), c.color);
        EXPECT_EQ(prize->m_meshRender->GetSharedMaterial()->GetMainTextureOffset(), c.offset);
        EXPECT_EQ(prize->GetPrizeFullName(), Prize::DataDef::GetPrizeFullName(PrizeName::Prize_3, c.color));
        EXPECT_EQ(prize->m_itemGroup(), GameItemGroup::Prize);
        // Another prize of that colour shares the material, so the board draws them in one call.
        auto* twin = Create<PrizeItem>(TavrelGame::EntityName::None, &info);
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin->m_meshRender->GetSharedMaterial(), prize->m_meshRender->GetSharedMaterial());
        // Both go back before the next colour, so a prize that is reused must take on the new
        // colour in full.
        itemManager->DestroyGameItem(twin);
        itemManager->DestroyGameItem(prize);
    }
    // A prize given another colour (as a pooled one is when it comes back) takes that colour's material
    // and leaves the prizes of its old colour as they were.
    TavrelGame::PrizeEntityBuild red;
    red.prizeColor = PrizeColor::Red;
    red.name = "Prize_3";
    auto* first = Create<PrizeItem>(TavrelGame::EntityName::None, &red);
    auto* second = Create<PrizeItem>(TavrelGame::EntityName::None, &red);
    ASSERT_TRUE(first && second);
    second->SetPrize(PrizeColor::Green);
    // Had SetPrize moved the offset on the shared material, this prize would have turned green as
    // well.
    EXPECT_EQ(first->m_meshRender->GetSharedMaterial()->GetMainTextureOffset(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(second->m_meshRender->GetSharedMaterial()->GetMainTextureOffset(), engine::Vector2(0.5f, 0));
    second->SetPrize(PrizeColor::Red);
    // Going back to red finds the existing red material again instead of making another copy.
    EXPECT_EQ(second->m_meshRender->GetSharedMaterial(), first->m_meshRender->GetSharedMaterial());
}

// Saving takes two steps: GetSerializationItem picks the record type for the item's class, then
// OnSave fills it in. The caller can thus work through the base record without knowing the kind.
TEST_F(GameItemTest, EachKindIsSavedAsItsOwnRecordKind) {
    GameItem* gold = Place(EntityName::GoldCoin, {1, 0.06f, 2});
    auto* exp = Create<ExpCoin>(EntityName::ExpCoin);
    exp->SetExpType(ExpType::Exp30);
    TavrelGame::PrizeEntityBuild info;
    info.prizeColor = PrizeColor::Green;
    auto* prize = Create<PrizeItem>("Prize_7", &info);

    auto goldRecord = gold->GetSerializationItem();
    gold->OnSave(*goldRecord);
    EXPECT_EQ(goldRecord->ClassName(), GameItemSerialization::BaseItem::CLASS_NAME);
    EXPECT_EQ(goldRecord->prefabName, EntityName::GoldCoin);
    EXPECT_EQ(goldRecord->name, "GoldCoin");
    EXPECT_NEAR(goldRecord->position.x, 1, 1e-4f);
    EXPECT_NEAR(goldRecord->position.z, 2, 1e-4f);

    auto expRecord = exp->GetSerializationItem();
    exp->OnSave(*expRecord);
    // Must hold before the static_cast below, which does not check the type itself.
    ASSERT_NE(dynamic_cast<GameItemSerialization::ExpItem*>(expRecord.get()), nullptr);
    EXPECT_EQ(static_cast<GameItemSerialization::ExpItem&>(*expRecord).expType, ExpType::Exp30);

    auto prizeRecord = prize->GetSerializationItem();
    prize->OnSave(*prizeRecord);
    ASSERT_NE(dynamic_cast<GameItemSerialization::PrizeItem*>(prizeRecord.get()), nullptr);
    EXPECT_EQ(static_cast<GameItemSerialization::PrizeItem&>(*prizeRecord).prizeColor, PrizeColor::Green);
    // A prize has no catalogue key, so the name is what tells this record's prize from another.
    EXPECT_EQ(prizeRecord->prefabName, EntityName::None);
    EXPECT_EQ(prizeRecord->name, "Prize_7");
}

TEST_F(GameItemTest, CopyTransformAndPhysicsTakesOverPoseAndMotion) {
    // Gold to silver, which shows that the copy works between different kinds of coin.
    auto* from = Place<Coin>(EntityName::GoldCoin, {2, 0.3f, -1});
    from->GetNode()->SetEulerAngles({20, 40, 0});
    from->m_rigidbody->SetVelocity({1, 0, 2});
    from->m_rigidbody->SetAngularVelocity({0, 3, 0});
    auto* to = Create<Coin>(EntityName::SilverCoin);
    to->CopyTransformAndPhysics(from);
    // A fresh coin starts kinematic, so the copy has to release it before the velocities can carry
    // it on.
    EXPECT_FALSE(to->m_rigidbody->IsKinematic());
    EXPECT_LT(Vector3::Distance(to->GetNode()->GetPosition(), from->GetNode()->GetPosition()), 1e-4f);
    // Measured as an angle because a quaternion and its negative describe the same rotation, so
    // comparing components could fail for equal poses.
    EXPECT_LT(engine::Quaternion::Angle(to->GetNode()->GetRotation(), from->GetNode()->GetRotation()), 0.01f);
    EXPECT_LT(Vector3::Distance(to->m_rigidbody->GetVelocity(), {1, 0, 2}), 1e-4f);
    EXPECT_LT(Vector3::Distance(to->m_rigidbody->GetAngularVelocity(), {0, 3, 0}), 1e-4f);
}

}  // namespace
