// The bonuses the drop queue plays: the coin shower, the silver burst and the
// gift, as the queue plays them on the machine.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/time/Time.h"
#include "game/economy/GameEvents.h"
#include "game/economy/RewardDB.h"
#include "game/effects/CoinShowerEffect.h"
#include "game/effects/GiftEffectTask.h"
#include "game/effects/RewardManager.h"
#include "game/effects/SilverBurstEffectTask.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/ExpCoin.h"
#include "tests/game/effects/DropsFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using effects_test::Drop;
using effects_test::DropsFixture;

// Runs the coin shower, the silver burst and the gift through the drop queue and checks what they
// drop, convert or grant, and in which frame. Each test asks the queue for a bonus, follows its
// task under a name in the journal and steps frames until that name has ended. The fixture records
// drops as they happen, and the gift draws its rewards from a database that the test fills itself.
// A bonus may queue further tasks, so a test has to drain the queue and clear the journal before
// it reuses a name.
RewardData GiftEntry(RewardType type, EntityName coin = EntityName::GoldCoin,
                     ExpType exp = ExpType::Invalid) {
    RewardData d;
    d.m_object.m_rewardType = type;
    d.m_object.m_coinType = coin;
    d.m_object.m_expType = exp;
    d.m_weight = 1;
    return d;
}

// Puts the test's own RewardDB in place of the shared instance, after the base setup and for the
// length of one test only.
class BonusEffectsTest : public DropsFixture {
protected:
    void SetUp() override {
        DropsFixture::SetUp();
        db = std::make_shared<RewardDB>();
        RewardDB::SetInstance(db);
    }
    void TearDown() override {
        // The shared instance is cleared before the base teardown, so no later test draws from
        // this one's list.
        RewardDB::SetInstance(nullptr);
        DropsFixture::TearDown();
    }
    int Count(GameItemType type) const { return parts.itemManager->GetItemListByItemType(type).Count(); }
    // Whether `at` lies in the player's drop region, raised by `lift`.
    bool InInputRegion(const engine::Vector3& at, float lift) const {
        // The height has to match almost exactly, while x may lie up to 5 and z up to 1 from the
        // region's centre, since the drop point varies.
        engine::Vector3 centre = parts.dropRegion->GetInputDropCenterPosition();
        return std::abs(at.y - (centre.y + lift)) < 1e-3f && std::abs(at.x - centre.x) < 5 &&
               std::abs(at.z - centre.z) < 1;
    }

    std::shared_ptr<RewardDB> db;
};

TEST_F(BonusEffectsTest, ACoinShowerRainsEightGoldCoinsAFifthOfASecondApartAndMoreWithTheAbility) {
    struct Case {
        int level;
        size_t coins;
    } cases[] = {{0, 8}, {9, 17}};
    // Level 9 gives 17 coins, which is the base of 8 plus 9.
    for (const Case& c : cases) {
        SetAbilityLevel(AbilityType::Ability3, c.level);
        drops.clear();
        // Sounds add up over both cases, so only the difference from here is compared.
        size_t sounds = Posted(SfxName::CoinShower);
        auto task = Followed(queue->ShowCoinShowerEffect(), "shower");
        EXPECT_EQ(task->Name, CoinShowerEffect::TASK_NAME);
        ASSERT_TRUE(FramesUntil([&] { return Ended("shower"); }, 600)) << "level " << c.level;
        // Without this the next case would find "shower" already ended and stop waiting at once.
        journal.lines.clear();
        ASSERT_EQ(drops.size(), c.coins) << "level " << c.level;
        EXPECT_EQ(Dropped(GameItemType::GoldCoin), c.coins);
        EXPECT_EQ(Posted(SfxName::CoinShower) - sounds, 1u);
        for (const Drop& d : drops)
            EXPECT_TRUE(InInputRegion(d.from, CoinShowerEffect::RAIN_HEIGHT)) << d.from.x << " " << d.from.z;
        for (size_t i = 1; i < drops.size(); ++i)
            EXPECT_NEAR(drops[i].at - drops[i - 1].at, CoinShowerEffect::COIN_INTERVAL, 1.0 / 60 + 1e-6);
        // Eight coins have seven gaps, so 1.4 s at a fifth of a second each, and seventeen have
        // sixteen, so 3.2 s. Allowing one frame for the whole span means that rounding may not
        // build up from coin to coin.
        EXPECT_NEAR(drops.back().at - drops.front().at, CoinShowerEffect::COIN_INTERVAL * (c.coins - 1),
                    1.0 / 60 + 1e-6);
        // Taps are held while it rains: the task was queued.
        ASSERT_TRUE(FramesUntil([&] { return parts.itemManager->m_droppingList().empty(); }, 600));
    }
}

TEST_F(BonusEffectsTest, ASilverBurstTurnsAsManyGoldCoinsSilverAsThereAreUpToFour) {
    struct Case {
        int golds;
        int turned;
    } cases[] = {{2, 2}, {6, 4}};
    // Fewer gold coins than the burst asks for, then more: 2 of 2 are turned, then 4 of 6.
    for (const Case& c : cases) {
        // Counts are compared as differences, so coins already on the board do not matter.
        int silverBefore = Count(GameItemType::SilverCoin);
        int goldBefore = Count(GameItemType::GoldCoin);
        for (int i = 0; i < c.golds; ++i)
            Place(EntityName::GoldCoin, {-3.0f + 1.2f * static_cast<float>(i), 0.06f, 1});
        auto task = Followed(queue->ShowSilverBurstEffect(), "burst");
        EXPECT_EQ(task->Name, SilverBurstEffectTask::TASK_NAME);
        EXPECT_FLOAT_EQ(task->WaitDuration, ItemDropQueue::SILVER_BURST_WAIT_DURATION);
        ASSERT_TRUE(FramesUntil([&] { return Ended("burst"); }, 60));
        // Its conversions wait behind it, one for each coin asked.
        ASSERT_EQ(queue->m_dropTasks().size(), 4u) << c.golds << " gold coins";
        for (const auto& waiting : queue->m_dropTasks())
            EXPECT_EQ(waiting->Name, "ConvertCoin");
        // The burst ends before its conversions do, so the counts are right only when nothing is
        // waiting or running any more.
        ASSERT_TRUE(
            FramesUntil([&] { return queue->m_dropTasks().empty() && !queue->m_runningTask().size(); }, 600));
        EXPECT_EQ(Count(GameItemType::SilverCoin) - silverBefore, c.turned) << c.golds << " gold coins";
        // Gold coins before, plus those placed, less those left: with six placed, two of them stay
        // gold.
        EXPECT_EQ(goldBefore + c.golds - Count(GameItemType::GoldCoin), c.turned);
        journal.lines.clear();
        // Clears the board so the next case converts only its own coins. The loop runs over a
        // vector and not the board's own list, which destroying items would change.
        for (GameItem* item : parts.itemManager->GetOnBoardItemList().ToVector())
            TavrelGame::EntityFactory::DestroyEntity(item);
        Frames(1);
    }
}

TEST_F(BonusEffectsTest, AGiftDropsTwoSilverCoinsThenItsTwoDrawnCoinsEachInTheFocusRing) {
    // A single entry makes the draw certain, so both drawn coins must be of this kind.
    db->m_giftReward.m_rewardList = {GiftEntry(RewardType::Coin, EntityName::ExpCoin, ExpType::Exp50)};
    auto task = Followed(queue->DropGiftCoin(), "gift");
    EXPECT_EQ(task->Name, GiftEffectTask::TASK_NAME);
    ASSERT_TRUE(FramesUntil([&] { return Ended("gift"); }, 60));
    ASSERT_EQ(drops.size(), 4u);
    EXPECT_EQ(drops[0].type, GameItemType::SilverCoin);
    EXPECT_EQ(drops[1].type, GameItemType::SilverCoin);
    // The first two drops are the fixed silver coins; the drawn ones follow from index 2.
    for (size_t i = 2; i < 4; ++i) {
        auto* exp = dynamic_cast<ExpCoin*>(drops[i].item);
        ASSERT_NE(exp, nullptr);
        EXPECT_EQ(exp->m_expType(), ExpType::Exp50);
    }
    // One a frame, each from the player's region with a ring following it.
    for (size_t i = 1; i < drops.size(); ++i)
        EXPECT_EQ(drops[i].frame, drops[i - 1].frame + 1);
    for (const Drop& d : drops)
        EXPECT_TRUE(InInputRegion(d.from, 0));
    // One ring for each of the four coins, all still alive when the gift ends.
    EXPECT_EQ(Live(EntityName::FocusEffect), 4);
    EXPECT_TRUE(queue->m_dropTasks().empty());
}

TEST_F(BonusEffectsTest, AGiftsOtherRewardsAreGrantedAtOnceInTheSameFrame) {
    // A one-entry list is drawn twice: gems twice, or a shower twice queued behind the gift.
    struct Case {
        RewardType type;
        int gems;
        std::vector<std::string> queued;
    } cases[] = {{RewardType::AddGem, 2, {}},
                 {RewardType::CoinShowerEffect, 0, {"CoinShowerEffect", "CoinShowerEffect"}}};
    for (const Case& c : cases) {
        // Starts from an empty reward, so nothing from the previous case can be drawn.
        db->m_giftReward = Reward();
        db->m_giftReward.m_rewardList = {GiftEntry(c.type)};
        int gems = inventory->GetVirtualItem(VirtualItemType::Gem);
        drops.clear();
        std::vector<uint64_t> grantedAt;
        // The handler notes the frame of each grant. It refers to variables of this loop pass, so
        // it is removed below before they go out of scope.
        GameEvents::m_onVirtualItemChangedEvent.Subscribe(
            this, [&](VirtualItemType, int, int, InventoryItemReasonType) {
                grantedAt.push_back(engine::Time::FrameCount());
            });
        size_t queuedAtEnd = 0;
        auto gift = Followed(queue->DropGiftCoin(), "gift");
        // The queue's length is taken at the moment the gift reports its end, which is what shows
        // that the showers were queued before it.
        gift->OnAnimationEnded.Subscribe(nullptr, [&] { queuedAtEnd = queue->m_dropTasks().size(); });
        ASSERT_TRUE(FramesUntil([&] { return Ended("gift"); }, 60));
        GameEvents::m_onVirtualItemChangedEvent.Unsubscribe(this);
        EXPECT_EQ(inventory->GetVirtualItem(VirtualItemType::Gem) - gems, c.gems);
        // These rewards are not coins, so nothing drops for them beyond the gift's two silver
        // ones.
        ASSERT_EQ(drops.size(), 2u) << "the two silver coins only";
        std::vector<std::string> queued;
        for (const auto& waiting : queue->m_dropTasks())
            queued.push_back(waiting->Name);
        EXPECT_EQ(queued, c.queued);
        EXPECT_EQ(queuedAtEnd, c.queued.size()) << "queued before the gift ended";
        // Both in one frame, the one after the second silver coin.
        if (c.gems) {
            ASSERT_EQ(grantedAt.size(), 2u);
            EXPECT_EQ(grantedAt[0], grantedAt[1]);
            // The grants do not take a frame each as dropped coins do: both fall in the frame
            // right after the second silver coin.
            EXPECT_EQ(grantedAt[0], drops[1].frame + 1);
        }
        journal.lines.clear();
        // Queued showers still have to play and their coins to land, hence the long limit of 1200
        // frames. A shower left over would add its drops to whatever came next.
        ASSERT_TRUE(FramesUntil(
            [&] {
                return queue->m_dropTasks().empty() && queue->m_runningTask().empty() &&
                       parts.itemManager->m_droppingList().empty();
            },
            1200));
    }
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
