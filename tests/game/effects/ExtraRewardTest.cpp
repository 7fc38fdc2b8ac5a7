// The extra rewards: their odds from the abilities, the silver turn of a
// gold coin that has just landed, the side loss that still pays, and the
// prize a second after a collected giant gold coin.
#include "game/effects/ExtraReward.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/economy/AbilityDataDef.h"
#include "game/economy/GameEvents.h"
#include "game/effects/DropPrizeTask.h"
#include "game/effects/PushAroundTask.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/GameState.h"
#include "game/hud/MainHud.h"
#include "game/machine/Coin.h"
#include "game/machine/ItemManager.h"
#include "game/play/GameItemBatchHandler.h"
#include "game/play/GamePlayScene.h"
#include "game/play/PayoutRules.h"
#include "tests/game/effects/EffectsFixture.h"
// GamePlayScene's inline readers need the complete kinds they hand out.
#include "engine/render/Camera.h"
#include "game/economy/CoinRegenerationManager.h"
#include "game/machine/CameraControl.h"
#include "game/machine/CoinCannon.h"
#include "game/machine/Machine.h"
#include "game/machine/MachineSerializer.h"
#include "game/machine/PlayerInput.h"

namespace TavrelGame::GameShuvel {
namespace {

using effects_test::EffectsFixture;

class ExtraRewardTest : public EffectsFixture {
protected:
    // Percent: the base, then level 0 and level 1 of the tables.
    static constexpr float SILVER_BASE = 10, SILVER_L1 = 20;
    static constexpr float SIDE_BASE = 5, SIDE_L1 = 45;
    static constexpr float PRIZE_BASE = 30, PRIZE_L1 = 70;

    void SetUp() override {
        EffectsFixture::SetUp();
        auto tables = std::make_shared<Ability::DataDef>();
        tables->m_goldCoinTurnToSilverProbabilityBase = SILVER_BASE;
        tables->m_goldCoinTurnToSilverProbabilityData = {0, SILVER_L1};
        tables->m_sideGiftProbabilityBase = SIDE_BASE;
        tables->m_sideGiftProbabilityData = {0, SIDE_L1};
        tables->m_giantCoinPrizeProbabilityBase = PRIZE_BASE;
        tables->m_giantCoinPrizeProbabilityData = {0, PRIZE_L1};
        Ability::DataDef::SetInstance(tables);
        extra = parts.extraReward;
        ASSERT_NE(extra, nullptr);
        state = MakeNode("GameState")->AddComponent<GameState>();
        state->ChangeState(GameState::State::Initialize);
        state->ChangeState(GameState::State::Running);
    }
    // Every draw answers `r`.
    static void Draw(float r) {
        RandomHelper::SetValueSource([r] { return r; });
    }
    Coin* DropGold() {
        auto* coin = dynamic_cast<Coin*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
        EXPECT_NE(coin, nullptr);
        parts.itemManager->DropItem(coin, {0, 2, 0.5f}, 0, SpawnSourceType::User);
        return coin;
    }
    // Takes every gold and silver coin off the table.
    void ClearCoins() {
        for (GameItemType t : {GameItemType::GoldCoin, GameItemType::SilverCoin})
            while (GameItem* item = parts.itemManager->GetItemListByItemType(t).At(0))
                parts.itemManager->DestroyGameItem(item);
    }
    int OnBoard(GameItemType type) const { return parts.itemManager->GetItemListByItemType(type).Count(); }
    // Prize drops waiting in the drop queue, which holds them while something stands in front of the table.
    size_t PrizeDrops() const {
        size_t n = 0;
        for (const auto& task : parts.dropQueue->m_dropTasks())
            n += task->Name == DropPrizeTask::TASK_NAME;
        return n;
    }
    void CoverTable() { MainHud::RegisterUIInFront(MakeNode("InFront")); }

    ExtraReward* extra = nullptr;
    GameState* state = nullptr;
};

TEST_F(ExtraRewardTest, TheOddsComeFromTheAbilitiesAsFractionsOfTheirPercent) {
    struct Case {
        AbilityType ability;
        int level;
        float p;  // the fraction that ability level gives
    };
    const Case cases[] = {
        {AbilityType::Ability6, 0, SILVER_BASE / 100},
        {AbilityType::Ability6, 1, (SILVER_BASE + SILVER_L1) / 100},
        {AbilityType::Ability7, 0, SIDE_BASE / 100},
        {AbilityType::Ability7, 1, (SIDE_BASE + SIDE_L1) / 100},
        {AbilityType::Ability10, 0, PRIZE_BASE / 100},
        {AbilityType::Ability10, 1, (PRIZE_BASE + PRIZE_L1) / 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ability " << static_cast<int>(c.ability) << " level " << c.level);
        SetAbilityLevel(c.ability, c.level);
        // A draw at the odds wins, one just above them loses.
        for (float r : {c.p, c.p + 0.001f}) {
            bool wins = r <= c.p;
            Draw(r);
            switch (c.ability) {
                case AbilityType::Ability7:
                    EXPECT_EQ(extra->IsSideGiftPossible(), wins) << r;
                    break;
                case AbilityType::Ability6: {
                    auto* coin = dynamic_cast<Coin*>(Place(EntityName::GoldCoin, {0, 0.06f, 0.5f}));
                    extra->TryToTurnNewCoinToSilverCoin(coin);
                    Frames(1);
                    EXPECT_EQ(OnBoard(GameItemType::SilverCoin), wins ? 1 : 0) << r;
                    ClearCoins();
                    break;
                }
                default: {
                    CoverTable();
                    size_t before = PrizeDrops();
                    extra->DoExtraGift();
                    Seconds(1.05);
                    EXPECT_EQ(PrizeDrops() - before, wins ? 1u : 0u) << r;
                    break;
                }
            }
        }
        SetAbilityLevel(c.ability, 0);
    }
}

TEST_F(ExtraRewardTest, ADroppedGoldCoinThatLandsIsOfferedOnceAndTurnsSilverWhereItLies) {
    Draw(0);  // every chance wins
    Coin* gold = DropGold();
    ASSERT_TRUE(FramesUntil([&] { return gold->m_isOnBoard(); }));
    EXPECT_EQ(OnBoard(GameItemType::GoldCoin), 1) << "a frame later, not at once";
    engine::Vector3 landed = gold->GetNode()->GetPosition();
    Frames(1);
    ASSERT_EQ(OnBoard(GameItemType::SilverCoin), 1);
    EXPECT_EQ(OnBoard(GameItemType::GoldCoin), 0);
    GameItem* silver = parts.itemManager->GetItemListByItemType(GameItemType::SilverCoin).At(0);
    EXPECT_LT((silver->GetNode()->GetPosition() - landed).Magnitude(), 0.05f);
    // Its neighbours are nudged.
    bool pushed = !parts.effects->m_effectTask().empty() ||
                  parts.effects->m_runningTask().count(PushAroundTask::TASK_NAME) > 0;
    EXPECT_TRUE(pushed);
    // Once on the table it is not offered again, and a silver coin is never offered.
    Frames(120);
    EXPECT_EQ(OnBoard(GameItemType::SilverCoin), 1);
    EXPECT_EQ(OnBoard(GameItemType::GoldCoin), 0);
}

TEST_F(ExtraRewardTest, ACoinThatIsGoneOrReplacedBeforeItsTurnStaysAsItIs) {
    Draw(0);
    enum class Then { Restored, Collected, Recycled, GameNotRunning };
    for (Then then : {Then::Restored, Then::Collected, Then::Recycled, Then::GameNotRunning}) {
        SCOPED_TRACE(static_cast<int>(then));
        if (then == Then::Restored) {
            // Placed on the table, never dropped: not offered.
            Place(EntityName::GoldCoin, {0, 0.06f, 0.5f});
            Frames(3);
            EXPECT_EQ(OnBoard(GameItemType::SilverCoin), 0);
        } else {
            auto* gold = dynamic_cast<Coin*>(Place(EntityName::GoldCoin, {0, 0.06f, 0.5f}));
            extra->TryToTurnNewCoinToSilverCoin(gold);
            if (then == Then::Collected) {
                gold->OnCollected();
            } else if (then == Then::Recycled) {
                parts.itemManager->DestroyGameItem(gold);
                // The pool hands the same object out again: a coin of another drop.
                Place(EntityName::GoldCoin, {1, 0.06f, 0.5f});
            } else {
                state->ChangeState(GameState::State::Leaving);
            }
            size_t mark = LogMark();
            Frames(2);
            EXPECT_EQ(OnBoard(GameItemType::SilverCoin), 0);
            for (const std::string& line : LogsSince(mark))
                EXPECT_EQ(line.find("ConvertCoin"), std::string::npos) << line;
        }
        ClearCoins();
        state->ChangeState(GameState::State::Running);
    }
}

TEST_F(ExtraRewardTest, TwoGiantCoinsWithinASecondDrawOnePrizeChanceASecondAfterTheFirst) {
    CoverTable();
    int draws = 0;
    RandomHelper::SetValueSource([&draws] {
        ++draws;
        return 0.0f;
    });
    auto* giant = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GiantGoldCoin));
    giant->SetCollectSite(GameItem::CollectSiteType::Front);
    giant->OnCollected();
    // The payout of a collected giant coin asks for the extra gift.
    PayoutRules::Pay(giant, parts.machine);
    EXPECT_TRUE(extra->m_isExtraGiftPending());
    Seconds(0.5);
    extra->DoExtraGift();
    int drawsBefore = draws;
    Seconds(0.45);
    EXPECT_EQ(PrizeDrops(), 0u) << "not before a second";
    Seconds(0.1);
    EXPECT_EQ(PrizeDrops(), 1u);
    EXPECT_FALSE(extra->m_isExtraGiftPending());
    EXPECT_EQ(draws - drawsBefore, 1) << "one chance drawn for both";
    Seconds(1.5);
    EXPECT_EQ(PrizeDrops(), 1u) << "the second asked for no chance of its own";
    // A later giant coin has a chance of its own.
    extra->DoExtraGift();
    EXPECT_TRUE(extra->m_isExtraGiftPending());
    EntityFactory::DestroyEntity(giant);
}

// The board scene's payout as the game-play scene runs it, for the side loss that still pays.
class SideGiftTest : public ExtraRewardTest {
protected:
    void SetUp() override {
        ExtraRewardTest::SetUp();
        {
            engine::BuildScope scope;
            engine::Node* root = MakeNode("GamePlay");
            scene = root->AddComponent<GamePlayScene>();
            batch = root->AddComponent<GameItemBatchHandler>();
            scene->_entityHandler = batch;
        }
        parts.itemContainer->SetActive(true);  // the game-play scene hides the board until it is restored
        Frames(1);
        GameEvents::m_onGameItemCollectedEvent.Subscribe(
            this, [this](GameItem* item) { paid.push_back(item->m_isCollectedWithReward()); });
    }
    void TearDown() override {
        GameEvents::m_onGameItemCollectedEvent.Unsubscribe(this);
        ExtraRewardTest::TearDown();
    }
    GamePlayScene* scene = nullptr;
    GameItemBatchHandler* batch = nullptr;
    std::vector<bool> paid;
};

TEST_F(SideGiftTest, ASideLossThatTheLuckFavoursSplashesAndPaysAsIfCollected) {
    struct Case {
        float draw;
        bool pays;
    };
    // At level 0 the side gift has 5%.
    for (Case c : {Case{0.05f, true}, Case{0.06f, false}}) {
        SCOPED_TRACE(c.draw);
        paid.clear();
        audio->ClearRecords();
        int coins = inventory->GetVirtualItem(VirtualItemType::Coin);
        float meter = Meter();
        GameItem* lost = Place(EntityName::GoldCoin, {5.4f, 0.06f, 1});
        lost->OnCollected();
        Draw(c.draw);
        batch->AddToQueue(lost);
        Frames(1);
        ASSERT_EQ(paid.size(), 1u);
        EXPECT_EQ(paid[0], c.pays);
        EXPECT_EQ(Posted(SfxName::Splash), 1u) << "it splashes either way";
        EXPECT_EQ(inventory->GetVirtualItem(VirtualItemType::Coin) > coins, c.pays);
        EXPECT_EQ(Meter() > meter, !c.pays) << "a paid loss does not fill the blast meter";
    }
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
