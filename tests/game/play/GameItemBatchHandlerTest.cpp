/*
 * Checks that collected items queue up in the batch handler, are paid together in order of arrival
 * in the next frame, and then go back to their pool. The fixture adds the game-play scene and the
 * handler to a machine board, links the two and listens to the collected event. The tests place
 * items, mark them collected, queue them and step frames, then compare what the listener noted
 * with the log.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/economy/CoinRegenerationManager.h"
#include "game/economy/GameEvents.h"
#include "game/machine/CameraControl.h"
#include "game/machine/CoinCannon.h"
#include "game/machine/Machine.h"
#include "game/machine/MachineSerializer.h"
#include "game/machine/PlayerInput.h"
#include "game/play/GameItemBatchHandler.h"
#include "game/play/GamePlayScene.h"
#include "tests/game/machine/BoardScene.h"

namespace {

using TavrelGame::EntityName;
using namespace TavrelGame::GameShuvel;

// The board scene with the game-play scene (which pays) and the batch handler.
class GameItemBatchHandlerTest : public board_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        {
            engine::BuildScope scope;
            engine::Node* root = MakeNode("GamePlay");
            scene = root->AddComponent<GamePlayScene>();
            batch = root->AddComponent<GameItemBatchHandler>();
            scene->_entityHandler = batch;
        }
        container->SetActive(true);  // the game-play scene hides the board until it is restored
        // The event is static and the callback writes to this fixture, so TearDown has to
        // unsubscribe under the same key.
        GameEvents::m_onGameItemCollectedEvent.Subscribe(this, [this](GameItem* item) {
            paid.push_back(item);
            paidInFrame.push_back(engine::Time::FrameCount());
            // Paid before it goes back to its pool.
            stillOut.push_back(item->GetNode()->ActiveInHierarchy());
        });
    }
    void TearDown() override {
        GameEvents::m_onGameItemCollectedEvent.Unsubscribe(this);
        BoardScene::TearDown();
    }
    // The site is set before OnCollected, so the item counts as collected at the front when it is
    // queued.
    GameItem* CollectedAtFront(float x) {
        GameItem* item = Place(EntityName::GoldCoin, {x, 0.06f, 0});
        item->SetCollectSite(GameItem::CollectSiteType::Front);
        item->OnCollected();
        return item;
    }

    GamePlayScene* scene = nullptr;
    GameItemBatchHandler* batch = nullptr;
    // Three lists in step: entry i of each belongs to the same payment.
    std::vector<GameItem*> paid;
    std::vector<uint64_t> paidInFrame;
    std::vector<bool> stillOut;
};

TEST_F(GameItemBatchHandlerTest, TheItemsOfAFrameArePaidInOneBatchInTheOrderTheyArrived) {
    std::vector<GameItem*> items;
    // The x positions run from -5 to 4.9 in steps of 1.1, so no two coins share a place.
    for (int i = 0; i < 10; ++i)
        items.push_back(CollectedAtFront(i * 1.1f - 5));
    // Queued backwards, so the order of arrival differs from the order of making and the two can't
    // be mistaken for each other.
    for (int i = 9; i >= 0; --i)
        batch->AddToQueue(items[static_cast<size_t>(i)]);
    size_t mark = LogMark();
    Frames(1);
    auto logs = LogsSince(mark);
    // One line with the count 10 shows a single batch; ten batches of one would log differently.
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "handle front count = 10"), 1);
    std::vector<GameItem*> expected(items.rbegin(), items.rend());
    EXPECT_EQ(paid, expected);
    EXPECT_TRUE(std::all_of(paidInFrame.begin(), paidInFrame.end(),
                            [&](uint64_t f) { return f == paidInFrame.front(); }));
    EXPECT_TRUE(std::all_of(stillOut.begin(), stillOut.end(), [](bool b) { return b; }));
    for (GameItem* item : items)
        EXPECT_FALSE(item->GetNode()->ActiveInHierarchy()) << "back in its pool";
    EXPECT_EQ(batch->QueuedCount(), 0u);

    mark = LogMark();
    Frames(3);
    logs = LogsSince(mark);
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const std::string& l) { return l.rfind("handle front count", 0) == 0; }),
              0)
        << "an empty queue logs nothing";
}

TEST_F(GameItemBatchHandlerTest, ItemsOfDifferentFramesArePaidInTheirOwnFrames) {
    batch->AddToQueue(CollectedAtFront(0));
    Frames(1);
    batch->AddToQueue(CollectedAtFront(1));
    batch->AddToQueue(CollectedAtFront(2));
    size_t mark = LogMark();
    Frames(1);
    auto logs = LogsSince(mark);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "handle front count = 2"), 1);
    ASSERT_EQ(paidInFrame.size(), 3u);
    // The first coin was paid one frame before the other two, which share a frame although they
    // were queued by separate calls.
    EXPECT_EQ(paidInFrame[1], paidInFrame[0] + 1);
    EXPECT_EQ(paidInFrame[2], paidInFrame[1]);
}

TEST_F(GameItemBatchHandlerTest, AnItemLostAtTheSideIsStillHandedOverAndGivenBack) {
    // No collect site is set here, unlike in CollectedAtFront. The event still fires for the coin,
    // but it carries no reward.
    GameItem* lost = Place(EntityName::GoldCoin, {0, 0.06f, 0});
    lost->OnCollected();
    batch->AddToQueue(lost);
    Frames(1);
    EXPECT_EQ(paid, std::vector<GameItem*>{lost});
    EXPECT_FALSE(lost->m_isCollectedWithReward());
    EXPECT_FALSE(lost->GetNode()->ActiveInHierarchy());
}

}  // namespace
