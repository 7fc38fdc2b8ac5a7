/*
 * Checks board items as created from the prefab catalogue, first their configuration and then
 * their behaviour in the physics simulation. The first tests compare each created item with its
 * row in BoardItemTemplates::Tunings and look for the component types that special kinds need. The
 * pool test makes sure that filling a board builds no new coins. The last tests place coins,
 * advance the simulation and check that they stack, fall flat and slide to a stop.
 */
#include <gtest/gtest.h>

#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/pool/NodePool.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/EntityPrefabDB.h"
#include "game/machine/ExpCoin.h"
#include "game/machine/GemCoin.h"
#include "game/machine/GiantGoldCoin.h"
#include "game/machine/PrizeItem.h"
#include "game/machine/PuzzleItem.h"
#include "tests/game/machine/BoardScene.h"

namespace {

using engine::Vector3;
using TavrelGame::EntityName;
using namespace TavrelGame::GameShuvel;
using Content::BoardItemTemplates;

class BoardItemTemplatesTest : public board_test::BoardScene {};

// Returns the part after the last slash, so "Items/GoldCoin" gives "GoldCoin". Without a slash
// rfind returns npos, adding 1 wraps it to 0, and the whole path comes back.
std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

TEST_F(BoardItemTemplatesTest, EveryBoardItemComesFromTheCatalogueWithItsTuning) {
    auto* db = TavrelGame::DB::EntityPrefabDB::Instance();
    ASSERT_NE(db, nullptr);
    // Rows whose entityName is None cannot be looked up by enumerator, so both the prefab and the
    // item are then requested by the name at the end of the path.
    for (const BoardItemTemplates::Tuning& tuning : BoardItemTemplates::Tunings()) {
        std::string name = NameOf(tuning.path);
        TavrelGame::EntityPrefab* prefab =
            tuning.entityName != EntityName::None ? db->GetPrefab(tuning.entityName) : db->GetPrefab(name);
        ASSERT_NE(prefab, nullptr) << name;
        EXPECT_GT(prefab->m_capacity(), 0) << name << " is pooled";
        auto* item =
            dynamic_cast<GameItem*>(tuning.entityName != EntityName::None
                                        ? TavrelGame::EntityFactory::CreateEntity(tuning.entityName, nullptr)
                                        : TavrelGame::EntityFactory::CreateEntity(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->GetNode()->GetName(), name);
        EXPECT_EQ(item->m_entityName(), tuning.entityName) << name;
        EXPECT_EQ(item->m_itemGroup(), tuning.group) << name;
        EXPECT_EQ(item->m_itemType(), tuning.type) << name;
        EXPECT_EQ(item->m_defaultAwardCoin, tuning.awardCoin) << name;
        EXPECT_EQ(item->m_defaultAwardExp, tuning.awardExp) << name;
        EXPECT_TRUE(item->m_rigidbody && item->m_meshCollider && item->m_meshRender) << name;
        EXPECT_TRUE(item->m_onBoardPhysicsMaterial && item->m_droppingPhysicsMaterial) << name;
        EXPECT_EQ(item->m_onBoardPhysicsMaterial->m_bounciness, 0.0f) << name << " lies still once settled";
        EXPECT_EQ(item->GetNode()->GetLayer(), BoardItemTemplates::ItemLayer()) << name;
        EXPECT_TRUE(item->m_rigidbody->IsKinematic()) << name << " waits kinematic until dropped";
        if (tuning.group == GameItemGroup::Coin) {
            EXPECT_NE(dynamic_cast<engine::CylinderCollider*>(item->m_meshCollider.Get()), nullptr) << name;
        }
        // Each item is handed back through itemManager before the next kind is created, so they do
        // not pile up in the scene.
        itemManager->DestroyGameItem(item);
    }
}

TEST_F(BoardItemTemplatesTest, SpecialKindsCarryTheirOwnComponents) {
    EXPECT_NE(Create<GemCoin>(EntityName::GemCoin), nullptr);
    EXPECT_NE(Create<GiantGoldCoin>(EntityName::GiantGoldCoin), nullptr);
    EXPECT_NE(Create<ExpCoin>(EntityName::ExpCoin), nullptr);
    EXPECT_NE(Create<PuzzleItem>("PuzzleItem_1_10"), nullptr);
    for (int i = 1; i <= 10; ++i) {
        auto* prize = Create<PrizeItem>("Prize_" + std::to_string(i));
        ASSERT_NE(prize, nullptr) << i;
        // Prize names count from 1 but the enumerator from 0, so Prize_1 must carry the value 0
        // and Prize_10 the value 9.
        EXPECT_EQ(static_cast<int>(prize->m_prizeName), i - 1);
        EXPECT_EQ(prize->GetPrizeColor(), PrizeColor::Random) << "until it is painted";
    }
}

TEST_F(BoardItemTemplatesTest, PoolsArePreloadedSoTheDefaultBoardNeedsNoNewCoins) {
    auto* db = TavrelGame::DB::EntityPrefabDB::Instance();
    engine::NodePool* pool = db->GetPrefab(EntityName::GoldCoin)->GetPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_GE(pool->IdleCount(), 150u);
    size_t built = pool->BuiltCount();
    // Lays out ten columns and fifteen rows spaced 1.05 apart, from x -5 to 4.45 and z -7 to 7.7.
    for (int i = 0; i < 150; ++i)
        Place(EntityName::GoldCoin, {(i % 10) * 1.05f - 5, 0.06f, (i / 10) * 1.05f - 7});
    // BuiltCount would rise if the pool ran dry, so an equal count shows that all 150 coins came
    // from the idle ones.
    EXPECT_EQ(pool->BuiltCount(), built);
}

TEST_F(BoardItemTemplatesTest, CoinsStackAndAStackStandsStill) {
    std::vector<GameItem*> stack;
    // Coins start 0.121 apart but are expected to settle 0.12 apart, so they begin with a tiny gap
    // instead of overlapping. The top one drops from 0.907 to about 0.9.
    for (int i = 0; i < 8; ++i)
        stack.push_back(Place(EntityName::GoldCoin, {0, 0.06f + i * 0.121f, 0}));
    Steps(150);
    for (int i = 0; i < 8; ++i) {
        Vector3 p = stack[static_cast<size_t>(i)]->GetNode()->GetPosition();
        EXPECT_NEAR(p.y, 0.06f + i * 0.12f, 0.02f) << "coin " << i;
        // Sideways drift is checked too, since a leaning stack could still have nearly the right
        // heights.
        EXPECT_LT(std::hypot(p.x, p.z), 0.02f) << "coin " << i;
    }
}

TEST_F(BoardItemTemplatesTest, ACoinStoodOnItsEdgeTipsOverAndLiesFlat) {
    GameItem* coin = Create(EntityName::GoldCoin);
    // A turn of 80 degrees leaves the coin 10 degrees short of standing upright, so it has a side
    // to fall towards.
    coin->GetNode()->SetPositionAndRotation({0, 0.5f, 0}, engine::Quaternion::Euler(0, 0, 80));
    // A created item waits kinematic, so it has to be put on the board before the simulation can
    // tip it over.
    itemManager->AddOnBoardGameItem(coin);
    Steps(200);
    EXPECT_NEAR(coin->GetNode()->GetPosition().y, 0.06f, 0.02f);
    // The absolute value accepts either face up. A value above 0.98 allows a tilt of roughly 11
    // degrees.
    EXPECT_GT(std::abs(coin->GetNode()->Up().y), 0.98f) << "flat on one face";
}

TEST_F(BoardItemTemplatesTest, ACoinPushedAcrossTheTableSlidesAndStops) {
    GameItem* coin = Place(EntityName::GoldCoin, {-3, 0.06f, 0});
    // A few steps let the coin come to rest on the table before it is pushed.
    Steps(10);
    coin->m_rigidbody->SetVelocity({3, 0, 0});
    Steps(200);
    Vector3 p = coin->GetNode()->GetPosition();
    // The coin started at x -3, so it must have travelled more than half a unit; the upper bound
    // and the low final speed show that it also came to a halt.
    EXPECT_GT(p.x, -2.5f) << "it slid";
    EXPECT_LT(p.x, 3.0f) << "friction stopped it on the table";
    EXPECT_LT(coin->m_rigidbody->GetVelocity().Magnitude(), 0.05f);
}

}  // namespace
