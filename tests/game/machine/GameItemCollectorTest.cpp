/*
 * Tests how items leaving the table are collected. The front trigger only marks an item as earning
 * a reward; the water trigger beneath everything does the collecting and raises the event, once
 * per item. The first tests let physics carry a body through the triggers, and the later ones call
 * the collector directly to get exact orders and repeats that a fall would not reliably produce.
 * The fixture records each collected item in a list.
 */
#include <gtest/gtest.h>

#include "engine/physics/CylinderCollider.h"
#include "game/framework/CollisionProxy.h"
#include "game/machine/GameItemCollector.h"
#include "tests/game/machine/BoardScene.h"

namespace {

using engine::Vector3;
using TavrelGame::EntityName;
using namespace TavrelGame::GameShuvel;

// The table (12 x 12, top at y = 0) with a front trigger hanging below its
// front edge (+z) and the water trigger under everything.
class GameItemCollectorTest : public board_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        engine::BuildScope scope;
        engine::Node* root = MakeNode("Collector");
        collector = root->AddComponent<GameItemCollector>();
        // Spans z from 6 to 7 and y from -3 to 0, so it begins right at the table's front edge and
        // an item has to fall past it on that side.
        front = Trigger(root, "Front", {0, -1.5f, 6.5f}, {14, 3, 1});
        // Spans y from -4.5 to -3.5, wholly below the front trigger, so an item falling in front
        // meets the front trigger first.
        water = Trigger(root, "Water", {0, -4, 0}, {40, 1, 40});
        // The collector is told only which trigger is the front one; the water trigger is not
        // given to it here.
        collector->_frontCollider = front;
        collector->m_onCollectGameItemEvent.Subscribe(nullptr,
                                                      [this](GameItem* item) { collected.push_back(item); });
    }
    engine::Collider* Trigger(engine::Node* parent, const std::string& name, const Vector3& position,
                              const Vector3& size) {
        engine::Node* n = MakeNode(name, parent);
        n->SetPosition(position);
        auto* box = n->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        n->AddComponent<TavrelGame::CollisionProxy>()->_collider = box;
        return box;
    }

    GameItemCollector* collector = nullptr;
    engine::Collider* front = nullptr;
    engine::Collider* water = nullptr;
    std::vector<GameItem*> collected;
};

TEST_F(GameItemCollectorTest, AnItemOverTheFrontEdgeIsCollectedOnceInTheWaterAndPaid) {
    // At z = 6.5 the coin is already beyond the table's edge at 6 and falls straight down through
    // the middle of the front trigger.
    GameItem* coin = Drop(EntityName::GoldCoin, {0, 0.5f, 6.5f});
    ASSERT_TRUE(FramesUntil([&] { return !collected.empty(); }, 240));
    // The coin goes on through the water during these frames, which would bring out a second
    // collection.
    Frames(30);
    ASSERT_EQ(collected, std::vector<GameItem*>{coin});
    EXPECT_EQ(coin->m_collectSite(), GameItem::CollectSiteType::Front);
    EXPECT_TRUE(coin->m_isCollectedWithReward());
    EXPECT_TRUE(itemManager->m_droppingList().empty());
}

TEST_F(GameItemCollectorTest, AnItemOffTheSideIsCollectedWithoutReward) {
    // Beyond the side edge at x = 6, and with z = 0 well away from the front trigger, so it
    // reaches the water unmarked.
    GameItem* coin = Drop(EntityName::GoldCoin, {7, 0.5f, 0});
    ASSERT_TRUE(FramesUntil([&] { return !collected.empty(); }, 240));
    ASSERT_EQ(collected, std::vector<GameItem*>{coin});
    EXPECT_EQ(coin->m_collectSite(), GameItem::CollectSiteType::None);
    EXPECT_FALSE(coin->m_isCollectedWithReward());
}

TEST_F(GameItemCollectorTest, SomethingThatIsNoBoardItemIsIgnored) {
    engine::Node* stone = MakeNode("Stone");
    stone->SetPosition({7, 0.5f, 0});
    stone->AddComponent<engine::CylinderCollider>();
    stone->AddComponent<engine::Rigidbody>();
    // Two seconds at 50 steps a second, enough for the stone to drop past the water from the same
    // spot as the coin above.
    Steps(100);
    EXPECT_LT(stone->GetPosition().y, -4.0f) << "it fell through the water";
    EXPECT_TRUE(collected.empty());
}

TEST_F(GameItemCollectorTest, TheFrontMarkStaysWhenTheItemLaterFallsOffASide) {
    // It crossed the front trigger, bounced back onto the table, and went into the water at the side.
    GameItem* coin = Place(EntityName::GoldCoin, {0, 0.06f, 0});
    collector->OnTriggerEnterEx(front, coin->m_meshCollider.Get());
    EXPECT_EQ(coin->m_state(), GameItem::State::OnBoard) << "the front only marks";
    // A second front contact must neither collect the item nor disturb the mark.
    collector->OnTriggerEnterEx(front, coin->m_meshCollider.Get());
    collector->OnTriggerEnterEx(water, coin->m_meshCollider.Get());
    // From here on the coin is already collected, so another water contact and a late front
    // contact must leave the list at one entry.
    collector->OnTriggerEnterEx(water, coin->m_meshCollider.Get());
    collector->OnTriggerEnterEx(front, coin->m_meshCollider.Get());
    EXPECT_EQ(collected, std::vector<GameItem*>{coin});
    EXPECT_TRUE(coin->m_isCollectedWithReward());
}

TEST_F(GameItemCollectorTest, CollectInWaterCollectsAnItemOutOfPlaceOnce) {
    GameItem* coin = Place(EntityName::GoldCoin, {0, 0.06f, 0});
    // No trigger is involved: the item is collected straight from the table and has to leave the
    // on-board list as well.
    collector->CollectInWater(coin);
    collector->CollectInWater(coin);
    EXPECT_EQ(collected, std::vector<GameItem*>{coin});
    EXPECT_TRUE(coin->m_isCollected());
    EXPECT_EQ(itemManager->GetOnBoardItemList().Count(), 0);
}

}  // namespace
