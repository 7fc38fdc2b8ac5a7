// The game-play controller in the whole game, in process: what a touch costs,
// what a collected item pays, and when the game saves.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/WallClock.h"
#include "engine/time/Routine.h"
#include "game/content/GameContent.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/economy/PlayerData.h"
#include "game/effects/ItemDropQueue.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"
#include "game/framework/TaskItem.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"
#include "game/machine/Machine.h"
#include "game/machine/PrizeItem.h"
#include "game/machine/Wall.h"
#include "game/play/GamePlayScene.h"
#include "game/prizes/PrizeColor.h"
#include "tests/game/support/DailyRewardClaimed.h"
#include "tests/support/EngineTest.h"

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;

namespace {

// The tests call the controller's own entry points, OnPlayerTouch and OnCollectItem, and the
// engine's pause and quit, instead of playing until a coin falls. That keeps each result down to
// one call, with the balances read right before and after it.
class GamePlaySceneTest : public testing_support::EngineTest {
protected:
    // Returns before the game is playable. Tests about the start-up use that, and the others call
    // UntilPlayable first. The daily reward is marked as claimed before the content starts, so the
    // game finds it already taken.
    void SetUp() override {
        EngineTest::SetUp();
        ::game_test::ClaimTodaysDailyReward(dataDir);
        content = std::make_unique<GameContent>(*engine, true);
        content->Start();
    }
    // The content was built on the engine and refers to it, so it has to go before the base takes
    // the engine down.
    void TearDown() override {
        content.reset();
        EngineTest::TearDown();
    }
    // Fails the test after 1200 frames instead of waiting for ever. The ASSERT needs a void
    // function, so the result is not returned.
    void UntilPlayable() {
        for (int i = 0; i < 1200 && !Playable(); ++i)
            Frames(1);
        ASSERT_TRUE(Playable());
    }
    // The scene does not exist in the first frames, so the instance is tested before its flag is
    // read.
    static bool Playable() {
        return GamePlayScene::Instance() && GamePlayScene::Instance()->m_interactionEnable;
    }
    static Inventory* Wallet() { return Player::Instance()->GetInventory(); }
    static int Coins() { return Wallet()->GetVirtualItem(VirtualItemType::Coin); }
    static engine::Vector3 DropPoint() {
        return Finder::FindObjectInCached<DropRegionInfo>()->GetInputDropCenterPosition();
    }
    static int Dropping() {
        return static_cast<int>(Finder::FindObjectInCached<ItemManager>()->m_droppingList().size());
    }
    // Null if the factory gives something other than a GameItem, so the tests check it first. They
    // also destroy the coin themselves at the end.
    GameItem* Coin() { return dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin)); }

    std::unique_ptr<GameContent> content;
};

TEST_F(GamePlaySceneTest, TouchesAreRefusedUntilTheStartUpEnds) {
    GamePlayScene* scene = nullptr;
    // Stops at the first frame that has a scene, well before touches are allowed. Waiting for
    // longer could let the start-up finish and spoil the case.
    for (int i = 0; i < 30 && !scene; ++i) {
        Frames(1);
        scene = GamePlayScene::Instance();
    }
    ASSERT_NE(scene, nullptr);
    int before = Coins();
    scene->OnPlayerTouch(DropPoint());
    EXPECT_EQ(Coins(), before);
    // The balance alone would not be enough: a coin dropped for free would leave it unchanged.
    EXPECT_EQ(Dropping(), 0);
}

TEST_F(GamePlaySceneTest, ATouchWhileADropTaskWaitsDropsNothingAndSpendsNothing) {
    UntilPlayable();
    auto task = std::make_shared<TaskItem>();
    task->Name = "Shower";
    // The lambda is called on the spot and the routine it returns never ends, so the task stays in
    // the queue for the whole test. It captures nothing, because the routine lives on after the
    // lambda object is gone.
    task->DelayedRoutine = []() -> engine::Routine {
        for (;;)
            co_yield engine::Wait::Frame();
    }();
    Finder::FindObjectInCached<ItemDropQueue>()->AddDropTask(task);
    int before = Coins();
    GamePlayScene::Instance()->OnPlayerTouch(DropPoint());
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(Dropping(), 0);
}

TEST_F(GamePlaySceneTest, TheLastCoinDropsAndThenTouchesCostNothing) {
    UntilPlayable();
    // Brings the balance to exactly 1 from whatever it was: with 100 coins the change is 1 - 100 =
    // -99.
    Wallet()->ChangeVirtualItem(VirtualItemType::Coin, 1 - Coins(), InventoryItemReasonType::Regeneration);
    ASSERT_EQ(Coins(), 1);
    GamePlayScene::Instance()->OnPlayerTouch(DropPoint());
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Dropping(), 1);
    // Sets the second touch apart from the first. With no coin left the balance has to stay at 0
    // and not fall to -1.
    Frames(10);
    GamePlayScene::Instance()->OnPlayerTouch(DropPoint());
    EXPECT_EQ(Coins(), 0);
}

TEST_F(GamePlaySceneTest, ARewardedItemPaysItsCoinsAndExperiencePlusTheAbilityBonus) {
    UntilPlayable();
    GameItem* coin = Coin();
    ASSERT_NE(coin, nullptr);
    coin->m_defaultAwardCoin = 3;
    // With no experience of its own, whatever the item adds to the player's sum must be the
    // ability's bonus.
    coin->m_defaultAwardExp = 0;
    coin->OnCollected();
    // The front site is what makes the item a rewarded one. The test of the lost item leaves this
    // call out.
    coin->SetCollectSite(GameItem::CollectSiteType::Front);
    // A full colour set of the eighth prize raises the extra-experience ability to level 1.
    for (int colour = 0; colour < 4; ++colour)
        Wallet()->ChangeItem("Prize_8#" + std::to_string(colour), 1, InventoryItemReasonType::Collected);
    // The prizes were put straight into the inventory, so the ability is told here to work out its
    // level again.
    Player::Instance()->m_playerAbility()->UpdateAbility(AbilityType::Ability8);
    const PlayerData* record = Player::Instance()->m_playerData();
    // Copied as plain numbers, because record points at the live data that the call below changes.
    int coins = Coins(), exp = record->expSum;
    int bonus = Player::Instance()->m_playerAbility()->GetExtraXp();
    // With a bonus of 0 the check on experience would pass without testing anything.
    ASSERT_GT(bonus, 0);
    int heard = 0;
    // The handler counts into a local variable, so it is unsubscribed straight after the call and
    // before that variable goes away.
    GameEvents::m_onGameItemCollectedEvent.Subscribe(this, [&](GameItem*) { ++heard; });
    GamePlayScene::Instance()->OnCollectItem(coin);
    GameEvents::m_onGameItemCollectedEvent.Unsubscribe(this);
    EXPECT_EQ(Coins(), coins + 3);
    EXPECT_EQ(record->expSum, exp + bonus);
    EXPECT_EQ(heard, 1);
    EntityFactory::DestroyEntity(coin);
}

TEST_F(GamePlaySceneTest, ARewardedPrizeGoesIntoTheInventoryAndTheStatistics) {
    UntilPlayable();
    auto* prize = dynamic_cast<PrizeItem*>(EntityFactory::CreateEntity(std::string("Prize_3")));
    ASSERT_NE(prize, nullptr);
    // The colour becomes part of the inventory name: Prize_3 in green is kept as "Prize_3#3", so
    // each colour of a prize is counted on its own.
    prize->SetPrize(PrizeColor::Green);
    prize->OnCollected();
    prize->SetCollectSite(GameItem::CollectSiteType::Front);
    const PlayerData* record = Player::Instance()->m_playerData();
    int collected = record->prizeCollectedCount;
    // Asked before the item is collected, so the counts before and after are looked up under the
    // same name.
    std::string name = prize->GetPrizeFullName();
    int before = Wallet()->GetItemCount(name);
    GamePlayScene::Instance()->OnCollectItem(prize);
    EXPECT_EQ(name, "Prize_3#3");
    EXPECT_EQ(Wallet()->GetItemCount(name), before + 1);
    EXPECT_EQ(record->prizeCollectedCount, collected + 1);
    EntityFactory::DestroyEntity(prize);
}

TEST_F(GamePlaySceneTest, EachSpecialItemStartsTheBonusOfItsTypeAndOnlyThat) {
    UntilPlayable();
    // gems and spins are the expected gains. A row checks all three effects, so a bonus of the
    // wrong type fails as surely as a missing one.
    struct Case {
        EntityName item;
        int gems, spins;
        bool wallOpens;
    };
    const Case cases[] = {
        {EntityName::GoldCoin, 0, 0, false},
        {EntityName::GemCoin, 1, 0, false},
        {EntityName::DrawCoin, 0, 3, false},
        {EntityName::WallCoin, 0, 0, true},
    };
    Wall* wall = Finder::FindObjectInCached<Machine>()->GetNode()->GetComponentInChildren<Wall>(true);
    ASSERT_NE(wall, nullptr);
    for (const Case& c : cases) {
        // The wall must start each round closed, or an opening left from an earlier round would be
        // taken for this item's work.
        ASSERT_EQ(wall->m_state(), PanelState::Closed);
        auto* item = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(c.item));
        ASSERT_NE(item, nullptr);
        item->OnCollected();
        item->SetCollectSite(GameItem::CollectSiteType::Front);
        int gems = Wallet()->GetVirtualItem(VirtualItemType::Gem);
        int spins = Wallet()->GetVirtualItem(VirtualItemType::Spin);
        GamePlayScene::Instance()->OnCollectItem(item);
        EXPECT_EQ(Wallet()->GetVirtualItem(VirtualItemType::Gem), gems + c.gems) << int(c.item);
        EXPECT_EQ(Wallet()->GetVirtualItem(VirtualItemType::Spin), spins + c.spins) << int(c.item);
        // Asks for any state but Closed, since right after the call the wall may have only begun
        // to move.
        EXPECT_EQ(wall->m_state() != PanelState::Closed, c.wallOpens) << int(c.item);
        EntityFactory::DestroyEntity(item);
        // Ends at once for the items that leave the wall alone. For the wall coin it waits up to
        // 3000 frames, so that a row added below it would again find the wall closed.
        for (int i = 0; i < 3000 && wall->m_state() != PanelState::Closed; ++i)
            Frames(1);  // the wall's stay ends
    }
}

TEST_F(GamePlaySceneTest, AnItemLostWithoutRewardCountsInTheWaterAndIsStillAnnounced) {
    UntilPlayable();
    GameItem* coin = Coin();
    ASSERT_NE(coin, nullptr);
    coin->m_defaultAwardCoin = 3;
    coin->OnCollected();  // no site: it went over a side
    const PlayerData* record = Player::Instance()->m_playerData();
    int coins = Coins(), inWater = record->gameItemInWaterCount;
    int heard = 0;
    GameEvents::m_onGameItemCollectedEvent.Subscribe(this, [&](GameItem*) { ++heard; });
    GamePlayScene::Instance()->OnCollectItem(coin);
    GameEvents::m_onGameItemCollectedEvent.Unsubscribe(this);
    // The coin was worth 3, so an unchanged balance shows that the missing site has withheld its
    // award.
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(record->gameItemInWaterCount, inWater + 1);
    EXPECT_EQ(heard, 1);
    EntityFactory::DestroyEntity(coin);
}

TEST_F(GamePlaySceneTest, PausingBeforeTheGameRunsSavesNothing) {
    for (int i = 0; i < 30 && !GamePlayScene::Instance(); ++i)
        Frames(1);
    ASSERT_NE(GamePlayScene::Instance(), nullptr);
    // Makes sure the case is the intended one: the scene is there, but the game has not begun.
    ASSERT_FALSE(GamePlayScene::Instance()->m_isGameStarted());
    engine->SendApplicationPause(true);
    // A save at this point would write out a board and a player that the start-up has not finished
    // setting up.
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/Scene_Machine3"));
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/PlayerDB.bin"));
}

TEST_F(GamePlaySceneTest, PausingARunningGameSavesTheBoardAndThePlayerAtOnce) {
    UntilPlayable();
    std::vector<bool> heard;
    // Keeping the values in a list checks two things in one comparison: the event came exactly
    // once, and it carried false.
    GameEvents::m_onSaveDataEvent.Subscribe(this, [&](bool async) { heard.push_back(async); });
    engine->SendApplicationPause(true);
    GameEvents::m_onSaveDataEvent.Unsubscribe(this);
    EXPECT_EQ(heard, std::vector<bool>{false}) << "the save event says the save is asked for at once";
    // No frame runs between the pause and this check, so the file has to be written within the
    // pause call itself.
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/Scene_Machine3"));
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/PlayerDB.bin"));
    // A pause saves but does not end play, unlike quitting, which moves the state to Leaving.
    EXPECT_EQ(Finder::FindObjectInCached<GameState>()->m_state(), GameState::State::Running);
}

// Setting the device clock back once paid up to 20 coins again at every pause and resume.
TEST_F(GamePlaySceneTest, AResumeAfterTheClockStoodStillOrWentBackPaysNoPausedTime) {
    UntilPlayable();
    std::vector<int> paid;
    GameEvents::m_onAppPausedDurationChangeEvent.Subscribe(this,
                                                           [&](int seconds) { paid.push_back(seconds); });
    // The wall clock alone is moved between pause and resume, so it is the only thing that tells
    // the game how long it was away. The steps of -300 and 0 must announce nothing, and they must
    // not spoil the 45 that follows, which is measured from its own pause.
    for (double away : {600.0, -300.0, 0.0, 45.0}) {
        engine->SendApplicationPause(true);
        engine::WallClock::AdvanceVirtual(away);
        engine->SendApplicationPause(false);
        Frames(1);
    }
    GameEvents::m_onAppPausedDurationChangeEvent.Unsubscribe(this);
    // The order counts as well: 600 from the first round and 45 from the last, with nothing from
    // the two between.
    EXPECT_EQ(paid, (std::vector<int>{600, 45}));
}

TEST_F(GamePlaySceneTest, QuittingBeforeTheGameStartedSavesNothingAndSaysSo) {
    for (int i = 0; i < 30 && !GamePlayScene::Instance(); ++i)
        Frames(1);
    ASSERT_NE(GamePlayScene::Instance(), nullptr);
    engine->SendApplicationQuit();
    // The log line shows that the quit did reach the game and was turned down, so the absent file
    // is no accident.
    EXPECT_TRUE(Logged("Game is not inited"));
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/Scene_Machine3"));
}

TEST_F(GamePlaySceneTest, QuittingARunningGameLeavesAndSaves) {
    UntilPlayable();
    engine->SendApplicationQuit();
    EXPECT_TRUE(Logged("Exit"));
    // Tells quitting from pausing: both write the board, but only quitting changes the state.
    EXPECT_EQ(Finder::FindObjectInCached<GameState>()->m_state(), GameState::State::Leaving);
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/Scene_Machine3"));
}

}  // namespace
