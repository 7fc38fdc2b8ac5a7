/*
 * Tests the player's record: how it loads from PlayerDB.bin, how experience and wallet changes
 * alter it and how it is saved. MakeLoadedPlayer builds the nodes, loads the record and runs one
 * frame, so a test that needs its own files writes them first. Global events are turned into text
 * in one list, which also fixes their order across kinds. Save(false) writes before it returns,
 * while AddExp saves through the shared work queue, so a test must call WaitSave before it reads
 * what AddExp stored.
 */
#include "game/economy/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <vector>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/WorkQueue.h"
#include "game/economy/AbilityDataDef.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"
#include "game/economy/LimitedTimeValue.h"
#include "game/economy/PlayerDataScriptObject.h"
#include "game/framework/Constants.h"
#include "game/framework/GameItemGroup.h"
#include "tests/game/support/PlayerFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using engine::Files;

// A player with its inventory and abilities on one node, as the start scene has them.
class PlayerTest : public game_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The default record is shared by the whole process, so it is reset here rather than
        // inherited from an earlier test.
        PlayerDataScriptObject::SetDefault(nullptr);
        GameEvents::m_onPlayerLevelUpEvent.Subscribe(this, &PlayerTest::OnLevelUp);
        GameEvents::m_onExpChangedEvent.Subscribe(this, &PlayerTest::OnExp);
        GameEvents::m_onPlayerAbilityChangeEvent.Subscribe(this, &PlayerTest::OnAbility);
    }
    void TearDown() override {
        // The static events outlive this fixture, so its handlers must be removed before it is
        // destroyed.
        GameEvents::m_onPlayerLevelUpEvent.Unsubscribe(this, &PlayerTest::OnLevelUp);
        GameEvents::m_onExpChangedEvent.Unsubscribe(this, &PlayerTest::OnExp);
        GameEvents::m_onPlayerAbilityChangeEvent.Unsubscribe(this, &PlayerTest::OnAbility);
        PlayerFixture::TearDown();
    }

    void OnLevelUp(int from, int to) {
        events.push_back("level " + std::to_string(from) + "->" + std::to_string(to));
    }
    void OnExp(int exp) { events.push_back("exp " + std::to_string(exp)); }
    void OnAbility(AbilityType type, int from, int to) {
        events.push_back(std::string(AbilityTypeName(type)) + " " + std::to_string(from) + "->" +
                         std::to_string(to));
    }

    // Builds the node, loads the player and lets it start (subscriptions happen then).
    Player* MakeLoadedPlayer() {
        {
            engine::BuildScope scope;
            MakePlayerAndState();
            // The meter sits on a node of its own, apart from the player, so destroying the
            // player's node does not by itself remove it.
            meter = MakeNode("Meter")->AddComponent<LimitedTimeValue>();
        }
        player->Load();
        Frames(1);
        return player;
    }
    std::string PlayerFile() const { return Files::Join(dataDir, "PlayerDB.bin"); }
    void WriteFile(const std::string& name, const std::string& text) {
        ASSERT_TRUE(Files::WriteAllText(Files::Join(dataDir, name), text));
    }
    std::string ReadFile(const std::string& name) const {
        return Files::ReadAllText(Files::Join(dataDir, name)).value_or("<missing>");
    }
    // Returns a copy, so a test can alter the result without touching the shared default.
    static PlayerData Authored() { return PlayerDataScriptObject::Default().m_data; }

    LimitedTimeValue* meter = nullptr;
    std::vector<std::string> events;
};

TEST(PlayerLevelCurve, RequirementsFollowTheCurve) {
    // Each block of ten levels has a steeper step: 1 point per level up to 10, 2 up to 20, 3 up to
    // 30 and so on. Level 20 thus costs 74 + 10 * 2 = 94 and level 30 costs 94 + 10 * 3 = 124.
    // Levels below 1 cost the same as level 1.
    const std::pair<int, int> cases[] = {{-5, 65},  {0, 65},   {1, 65},   {9, 73},   {10, 74},
                                         {11, 76},  {19, 92},  {20, 94},  {29, 121}, {30, 124},
                                         {40, 164}, {50, 214}, {100, 614}};
    for (auto [level, required] : cases)
        EXPECT_EQ(Player::GetLevelRequireExp(level), required) << level;
}

TEST(PlayerLevelCurve, HugeLevelsStayInRange) {
    // A positive result is all that is asked for here, since a sum that wrapped around could come
    // out negative.
    EXPECT_GT(Player::GetLevelRequireExp(std::numeric_limits<int>::max()), 0);
}

TEST_F(PlayerTest, AFirstStartUsesTheAuthoredRecordWithItsStartingCoinsCountedAsEarned) {
    MakeLoadedPlayer();
    PlayerData expected = Authored();
    // ASSERT rather than EXPECT, because the next line would index an empty wallet if the record
    // had no entries.
    ASSERT_GE(expected.virtualItems.size(), 4u);
    expected.coinEarn = expected.virtualItems[0];
    EXPECT_EQ(*player->m_playerData(), expected);
    // Loading must work on a copy: counting the starting coins in the shared default would leak
    // into later players.
    EXPECT_EQ(Authored().coinEarn, 0) << "the asset itself stays as authored";
    // GetLevelRequireExp(n) is the cost of going from n - 1 to n, hence the + 1.
    EXPECT_EQ(player->m_nextLevelRequiredExp(), Player::GetLevelRequireExp(expected.level + 1));
    EXPECT_EQ(inventory->m_player(), player);
}

TEST_F(PlayerTest, TheShippedNewPlayerStartsAtLevelOneWithCoinsAndTheBeginnerKitOnOffer) {
    // The reference extends the life of the returned copy to the end of the test. What follows
    // checks authored data rather than logic, so an edit to the shipped record can fail it.
    const PlayerData& d = Authored();
    EXPECT_EQ(d.level, 1);
    EXPECT_GT(d.virtualItems[0], 0);
    EXPECT_TRUE(d.beginnerKitIsVisible);
    EXPECT_FALSE(d.hideBeginnerKitForever);
    EXPECT_FALSE(d.isBeginnerKitUnlocked);
    EXPECT_EQ(d.beginnerKitRemainTime, 86400.0f);
}

TEST_F(PlayerTest, TheFileHoldsEveryFieldInTableOrderWithoutWhitespace) {
    MakeLoadedPlayer();
    // 0.25 is exact in binary, so its text has a single short form to search for below.
    player->m_playerData()->blastLevel = 0.25f;
    player->m_playerData()->lastOnlineTime = -8585000000000000000LL;
    player->Save(false);
    std::string text = ReadFile("PlayerDB.bin");
    EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos);
    engine::Json j;
    ASSERT_TRUE(engine::JsonParse(text, j));
    std::vector<std::string> keys;
    // This depends on engine::Json iterating in the order of the text. A parser that sorted its
    // keys would hide the order that is being checked.
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    const std::vector<std::string> expected = {"level",
                                               "expSum",
                                               "curLevelExp",
                                               "blastLevel",
                                               "coinEarn",
                                               "coinFromCollected",
                                               "coinFromAd",
                                               "coinFromBuy",
                                               "coinFromRegeneration",
                                               "gameItemInWaterCount",
                                               "prizeCollectedCount",
                                               "gemEarn",
                                               "gemFromAd",
                                               "gemFromBuy",
                                               "gemFromCollected",
                                               "shopCount",
                                               "prizeSellCount",
                                               "virtualItems",
                                               "removeAd",
                                               "beginnerKitRemainTime",
                                               "beginnerKitIsVisible",
                                               "hideBeginnerKitForever",
                                               "isBeginnerKitUnlocked",
                                               "lastOnlineTime",
                                               "freeCoinAdTimeLeft",
                                               "freeGemAdTimeLeft",
                                               "regenerationTimeLeft"};
    EXPECT_EQ(keys, expected);
    // The comma in the search pins the end of the number, so 0.2500001 would not match.
    EXPECT_NE(text.find("\"blastLevel\":0.25,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"lastOnlineTime\":-8585000000000000000,"), std::string::npos) << text;
}

TEST_F(PlayerTest, ASavedRecordLoadsBackUnchanged) {
    MakeLoadedPlayer();
    PlayerData& d = *player->m_playerData();
    d.level = 12;
    d.expSum = 1234;
    d.curLevelExp = 17;
    // Neither 0.1f nor 12.3f is exact in binary, so the comparison at the end passes only if the
    // written digits read back to the identical float.
    d.blastLevel = 0.1f;
    d.virtualItems = {321, 45, 7, 9};
    d.removeAd = true;
    d.beginnerKitRemainTime = 1.5f;
    // The top bit makes this negative as a signed 64-bit value, and it has more significant bits
    // than a double can hold, so a detour through double would change it.
    d.lastOnlineTime = 0x8000123456789ABCLL;
    d.regenerationTimeLeft = 12.3f;
    d.gameItemInWaterCount = 5;
    // The copy is needed because d refers into the live record, which does not outlast the player
    // destroyed below.
    PlayerData saved = d;
    player->Save(false);
    engine::Object::Destroy(player->GetNode());
    Frames(1);
    MakeLoadedPlayer();
    // The equality covers coinEarn too: the starting coins are counted as earned on a first start,
    // not again when a saved record is loaded.
    EXPECT_EQ(*player->m_playerData(), saved);
    EXPECT_EQ(player->m_nextLevelRequiredExp(), Player::GetLevelRequireExp(13));
}

TEST_F(PlayerTest, AShortWalletIsWidenedOnLoad) {
    WriteFile("PlayerDB.bin", R"({"level":7,"virtualItems":[5,6,7]})");
    MakeLoadedPlayer();
    EXPECT_EQ(player->m_level(), 7);
    // The missing fourth slot is filled with 0 and the three stored entries keep their places.
    EXPECT_EQ(player->m_playerData()->virtualItems, (std::vector<int>{5, 6, 7, 0}));
}

TEST_F(PlayerTest, AWalletEntryThatIsNoNumberKeepsItsPlace) {
    WriteFile("PlayerDB.bin", R"({"virtualItems":[5,"x",7,8]})");
    MakeLoadedPlayer();
    // The bad entry becomes 0 instead of being left out; leaving it out would move 7 into the gem
    // slot and 8 out of the spin slot.
    EXPECT_EQ(player->m_playerData()->virtualItems, (std::vector<int>{5, 0, 7, 8}));
}

TEST_F(PlayerTest, ADamagedFileIsLoggedAndTheDefaultRecordServesUntilTheNextSaveReplacesIt) {
    WriteFile("PlayerDB.bin", "{\"level\":4,\"expSum\"");
    MakeLoadedPlayer();
    // Entries are read from logStart on, so that errors logged before this test do not count.
    bool errorLogged = false;
    for (auto& e : engine::Log::Memory().Entries(logStart))
        errorLogged |= e.level == engine::LogLevel::Error;
    EXPECT_TRUE(errorLogged);
    EXPECT_EQ(player->m_level(), Authored().level);
    // Kept for inspection, not rotated into the ".old" copy by the next save.
    EXPECT_EQ(ReadFile("PlayerDB.bin.bad"), "{\"level\":4,\"expSum\"");
    player->Save(false);
    EXPECT_EQ(ReadFile("PlayerDB.bin.old"), "<missing>");
    // The record served from memory is the authored one, so that is what the first save after the
    // damage puts on disk.
    EXPECT_EQ(PlayerData::FromJsonText(ReadFile("PlayerDB.bin"))->level, Authored().level);
}

TEST_F(PlayerTest, ADamagedFileFallsBackToItsOldCopy) {
    WriteFile("PlayerDB.bin", "garbage");
    WriteFile("PlayerDB.bin.old", R"({"level":9,"virtualItems":[77,1,0,2]})");
    MakeLoadedPlayer();
    // Level 9 comes from the ".old" copy; the authored record is used only if that fails as well.
    EXPECT_EQ(player->m_level(), 9);
    EXPECT_EQ(player->m_playerData()->virtualItems[0], 77);
}

TEST_F(PlayerTest, ARecordThatIsNotAnObjectCountsAsDamaged) {
    // This is valid JSON, so the parser accepts it and the refusal has to come from the check of
    // its kind.
    WriteFile("PlayerDB.bin", "[1,2,3]");
    MakeLoadedPlayer();
    EXPECT_EQ(player->m_level(), Authored().level);
}

TEST_F(PlayerTest, AddingNoExperienceStillReportsAndSaves) {
    MakeLoadedPlayer();
    events.clear();
    // AddExp returns whether a level was gained, not whether anything changed. The zero gain still
    // goes through the event and the save.
    EXPECT_FALSE(player->AddExp(0));
    player->WaitSave();
    EXPECT_EQ(events, (std::vector<std::string>{"exp 0"}));
    EXPECT_TRUE(Files::Exists(PlayerFile()));
}

TEST_F(PlayerTest, EnoughExperienceForSeveralLevelsLevelsUpOnceEachThenReportsTheTotal) {
    MakeLoadedPlayer();
    PlayerData start = *player->m_playerData();
    start.level = 1;
    start.expSum = 100;
    // With 10 points already in the level, 66 - 10 = 56 more reach level 2, which is the first
    // term of the gain below.
    start.curLevelExp = 10;
    player->SetRecord(start);
    // Cleared after SetRecord, so that whatever replacing the record raises is not mistaken for a
    // result of AddExp.
    events.clear();
    // Level 1 -> 2 needs 66, 2 -> 3 needs 67, 3 -> 4 needs 68.
    EXPECT_TRUE(player->AddExp(56 + 67 + 68 + 5));
    // The gain is 56 + 67 + 68 + 5 = 196, so the sum goes from 100 to 296. The experience event
    // comes once, after the last level, and the 5 points left over start level 4, whose next step
    // costs 69.
    EXPECT_EQ(events, (std::vector<std::string>{"level 1->2", "level 2->3", "level 3->4", "exp 296"}));
    EXPECT_EQ(player->m_level(), 4);
    EXPECT_EQ(player->m_curLevelExp(), 5);
    EXPECT_EQ(player->m_expSum(), 296);
    EXPECT_EQ(player->m_nextLevelRequiredExp(), 69);
    player->WaitSave();
    EXPECT_EQ(PlayerData::FromJsonText(ReadFile("PlayerDB.bin"))->level, 4);
}

TEST_F(PlayerTest, ExperienceShortOfTheRequirementStaysInTheLevel) {
    MakeLoadedPlayer();
    int level = player->m_level();
    int next = player->m_nextLevelRequiredExp();
    EXPECT_FALSE(player->AddExp(next - 1));
    EXPECT_EQ(player->m_level(), level);
    // Meeting the requirement exactly is enough: the last point brings the level up and leaves
    // nothing over.
    EXPECT_TRUE(player->AddExp(1));
    EXPECT_EQ(player->m_curLevelExp(), 0);
}

TEST_F(PlayerTest, HostileCountsInTheFileNeitherOverflowNorHang) {
    // All three counts sit at the largest int, so any plain addition to them would overflow. The
    // level is cut to MAX_LEVEL on load.
    WriteFile("PlayerDB.bin", R"({"level":2147483647,"expSum":2147483647,"curLevelExp":2147483647})");
    MakeLoadedPlayer();
    EXPECT_EQ(player->m_level(), PlayerData::MAX_LEVEL);
    player->AddExp(2147483647);
    // The limit applies to loading; AddExp may carry the level beyond it, so only a lower bound is
    // checked. The sum stops at the largest int instead of wrapping.
    EXPECT_GE(player->m_level(), PlayerData::MAX_LEVEL);
    EXPECT_EQ(player->m_expSum(), std::numeric_limits<int>::max());
}

// Values a hand-edited or damaged file holds are brought into range, one line each naming the file and the
// field.
TEST_F(PlayerTest, ValuesOutOfRangeOrOfTheWrongKindAreMendedWithALineNamingTheField) {
    // The wallet has 4 + 1000 = 1004 entries. Loading keeps the first four and then raises -3 and
    // -1 to 0, which leaves 0, 0, 2 and 5.
    std::string wallet = "[-3,-1,2,5";
    for (int i = 0; i < 1000; ++i)
        wallet += ",7";
    wallet += "]";
    WriteFile("PlayerDB.bin", R"({"level":-5,"expSum":"lots","curLevelExp":-1,"blastLevel":-2,"coinEarn":-9,)"
                              R"("virtualItems":)" +
                                  wallet + R"(,"freeCoinAdTimeLeft":100000,"regenerationTimeLeft":-4})");
    // The mark is taken before the load, because the lines about mended fields are logged while it
    // runs.
    size_t mark = LogMark();
    MakeLoadedPlayer();
    const PlayerData& d = *player->m_playerData();
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(d.expSum, 0);
    EXPECT_EQ(d.curLevelExp, 0);
    EXPECT_EQ(d.blastLevel, 0);
    EXPECT_EQ(d.coinEarn, 0);
    EXPECT_EQ(d.virtualItems, (std::vector<int>{0, 0, 2, 5}));
    EXPECT_EQ(d.freeCoinAdTimeLeft, PlayerData::MAX_AD_COOLDOWN);
    EXPECT_EQ(d.regenerationTimeLeft, 0);
    const std::string file = engine::Files::Join(dataDir, "PlayerDB.bin");
    std::vector<std::string> logs = LogsSince(mark);
    // These are a selection: coinEarn, for one, is mended as well but its line is not looked for.
    // Float fields print with a decimal, so -4 appears as -4.0.
    for (const char* line :
         {": level -5 is out of range; using 1", ": expSum is not of its kind (\"lots\"); using 0",
          ": virtualItems has 1004 entries; kept the first 4",
          ": virtualItems[0] -3 is out of range; using 0",
          ": freeCoinAdTimeLeft 100000 is out of range; using 300",
          ": regenerationTimeLeft -4.0 is out of range; using 0.0"})
        EXPECT_NE(std::find(logs.begin(), logs.end(), file + line), logs.end()) << line;
    // A level given as text is of the wrong kind too.
    WriteFile("PlayerDB.bin", R"({"level":"7"})");
    engine::Object::Destroy(player->GetNode());
    Frames(1);
    mark = LogMark();
    MakeLoadedPlayer();
    EXPECT_EQ(player->m_level(), 1);
    logs = LogsSince(mark);
    EXPECT_NE(std::find(logs.begin(), logs.end(), file + ": level is not of its kind (\"7\"); using 1"),
              logs.end());
    // Exactly one line about the level may appear. The replacement for the wrong kind must not be
    // reported a second time as out of range.
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const std::string& l) { return l.find(": level ") != std::string::npos; }),
              1);
}

TEST_F(PlayerTest, ASynchronousSaveIsNotOverwrittenByAnOlderBackgroundSnapshot) {
    MakeLoadedPlayer();
    // Hold the worker so the background snapshot is still queued when the synchronous save lands.
    std::promise<void> release;
    // A shared_future can be copied, which lets the lambda hold it by value and stay copyable
    // itself; a plain future can only be moved.
    std::shared_future<void> gate = release.get_future().share();
    engine::WorkQueue::Shared().Post([gate] { gate.wait(); });
    player->AddExp(1);  // queues a background snapshot with expSum 1
    player->m_playerData()->virtualItems[0] = 4242;
    // The worker is blocked at this point, so Save(false) must do its writing without waiting for
    // the queue, or the test would hang.
    player->Save(false);
    // The gate has to open before WaitSave, which would otherwise wait for a worker that is itself
    // waiting.
    release.set_value();
    player->WaitSave();
    auto onDisk = PlayerData::FromJsonText(ReadFile("PlayerDB.bin"));
    ASSERT_TRUE(onDisk);
    // The queued snapshot was taken before the wallet was set to 4242, so finding that number
    // means the late snapshot did not replace the newer file.
    EXPECT_EQ(onDisk->virtualItems[0], 4242);
}

TEST_F(PlayerTest, BackgroundSnapshotsLandInTheOrderTheyWereTaken) {
    MakeLoadedPlayer();
    // Each call queues a snapshot with a sum one higher, so if an older one landed last the file
    // would hold less than 20.
    for (int i = 0; i < 20; ++i)
        player->AddExp(1);
    player->WaitSave();
    EXPECT_EQ(PlayerData::FromJsonText(ReadFile("PlayerDB.bin"))->expSum, 20);
}

TEST_F(PlayerTest, ABurstOfBackgroundSavesWritesOnlyTheNewestSnapshot) {
    MakeLoadedPlayer();
    // This puts a known file in place, whose text then serves to tell how many writes follow.
    player->Save(false);
    std::string before = ReadFile("PlayerDB.bin");
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    // With the worker held, all ten snapshots are requested before any can be written, which makes
    // the outcome independent of thread timing.
    engine::WorkQueue::Shared().Post([gate] { gate.wait(); });
    for (int i = 0; i < 10; ++i)
        player->AddExp(1);
    release.set_value();
    player->WaitSave();
    EXPECT_EQ(PlayerData::FromJsonText(ReadFile("PlayerDB.bin"))->expSum, 10);
    // One write moves the starting file into ".old". Had all ten been written, ".old" would hold
    // the ninth snapshot instead.
    EXPECT_EQ(ReadFile("PlayerDB.bin.old"), before) << "the nine older snapshots were never written";
}

TEST_F(PlayerTest, SavingWritesTheInventoryFileFirst) {
    MakeLoadedPlayer();
    inventory->ChangeItem("Prize_2#1", 3, InventoryItemReasonType::Collected);
    player->Save(false);
    // SaveItems is not called here: saving the player also saves its inventory.
    EXPECT_EQ(ReadFile("inventory.bin"), R"({"Prize_2#1":3})");
}

// One wallet change together with its full effect on the record and on the meter.
struct StatCase {
    const char* name;
    VirtualItemType type;
    int change;
    InventoryItemReasonType reason;
    // Applies the expected changes in statistics to a copy of the record; the wallet slot itself
    // is adjusted by the loop.
    std::function<void(PlayerData&)> expect;
    // The expected rise of the meter, not its total.
    float meter;
};

TEST_F(PlayerTest, WalletChangesKeepTheStatisticsByReason) {
    using R = InventoryItemReasonType;
    using V = VirtualItemType;
    // For coins, the reasons listed here all move coinEarn except ShopConsume and Cheat, and a
    // drop lowers it by what was lost. Only coin gains other than cheats feed the meter, so a drop
    // does not reduce it. Gems have counters of their own and never touch the meter, and spins
    // have no statistics at all.
    const StatCase cases[] = {
        {"collected coins", V::Coin, 10, R::Collected,
         [](PlayerData& d) { d.coinFromCollected += 10, d.coinEarn += 10; }, 10},
        {"regenerated coins", V::Coin, 5, R::Regeneration,
         [](PlayerData& d) { d.coinFromRegeneration += 5, d.coinEarn += 5; }, 5},
        {"video coins", V::Coin, 6, R::AD, [](PlayerData& d) { d.coinFromAd += 6, d.coinEarn += 6; }, 6},
        {"bought coins", V::Coin, 50, R::BuyFromShop,
         [](PlayerData& d) { d.coinFromBuy += 50, d.coinEarn += 50; }, 50},
        {"daily coins", V::Coin, 20, R::DailyReward, [](PlayerData& d) { d.coinEarn += 20; }, 20},
        {"sold prize", V::Coin, 7, R::SellItem, [](PlayerData& d) { d.coinEarn += 7; }, 7},
        {"a drop", V::Coin, -1, R::PlayerDrop, [](PlayerData& d) { d.coinEarn -= 1; }, 0},
        {"shop spending", V::Coin, -20, R::ShopConsume, [](PlayerData&) {}, 0},
        {"cheat", V::Coin, 100, R::Cheat, [](PlayerData&) {}, 0},
        {"video gems", V::Gem, 3, R::AD, [](PlayerData& d) { d.gemFromAd += 3, d.gemEarn += 3; }, 0},
        {"collected gems", V::Gem, 1, R::Collected,
         [](PlayerData& d) { d.gemFromCollected += 1, d.gemEarn += 1; }, 0},
        {"bought gems", V::Gem, 10, R::BuyFromShop,
         [](PlayerData& d) { d.gemFromBuy += 10, d.gemEarn += 10; }, 0},
        {"daily gems", V::Gem, 2, R::DailyReward, [](PlayerData& d) { d.gemEarn += 2; }, 0},
        {"gems spent in the shop", V::Gem, -5, R::ShopConsume, [](PlayerData&) {}, 0},
        {"cheat gems", V::Gem, 5, R::Cheat, [](PlayerData&) {}, 0},
        {"spins", V::Spin, 3, R::Collected, [](PlayerData&) {}, 0},
    };
    MakeLoadedPlayer();
    for (const StatCase& c : cases) {
        // The expectation starts from the current record, so the cases build on each other.
        // Comparing the whole record also catches a change to a counter that the case does not
        // mention.
        PlayerData expected = *player->m_playerData();
        // The enum's value is the index of its slot in the wallet.
        expected.virtualItems[static_cast<size_t>(c.type)] += c.change;
        c.expect(expected);
        // The meter still holds the gains of earlier cases, so the difference is compared. This
        // works because no frame runs inside the loop, which leaves the meter no time to fade.
        float meterBefore = meter->m_value();
        inventory->ChangeVirtualItem(c.type, c.change, c.reason);
        EXPECT_EQ(*player->m_playerData(), expected) << c.name;
        EXPECT_EQ(meter->m_value() - meterBefore, c.meter) << c.name;
    }
}

TEST_F(PlayerTest, CompletingAPrizeSetRaisesItsAbilityAndSellingOneLowersItAgain) {
    MakeLoadedPlayer();
    events.clear();
    // Three of the four prizes, in mixed order, leave the set incomplete, so the ability stays at
    // 0 and nothing is raised.
    for (const char* name : {"Prize_3#0", "Prize_3#3", "Prize_3#1"})
        inventory->ChangeItem(name, 1, InventoryItemReasonType::Collected);
    EXPECT_TRUE(events.empty());
    size_t mark = LogMark();
    inventory->ChangeItem("Prize_3#2", 1, InventoryItemReasonType::Collected);
    EXPECT_EQ(events, (std::vector<std::string>{"Ability3 0->1"}));
    EXPECT_EQ(abilities->GetAbilityLevel(AbilityType::Ability3), 1);
    auto logs = LogsSince(mark);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Ability Ability3 changed to 1"), logs.end());
    events.clear();
    // Prize_3#0 drops from 1 to 0, which breaks the set again.
    inventory->ChangeItem("Prize_3#0", -1, InventoryItemReasonType::SellItem);
    EXPECT_EQ(events, (std::vector<std::string>{"Ability3 1->0"}));
}

TEST_F(PlayerTest, APrizeChangeThatKeepsTheLevelLogsButRaisesNothing) {
    MakeLoadedPlayer();
    events.clear();
    size_t mark = LogMark();
    // Two copies of one prize do not make up for the three that are missing, so the level is
    // worked out anew, logged as 0 and not reported as a change.
    inventory->ChangeItem("Prize_10#2", 2, InventoryItemReasonType::Collected);
    EXPECT_TRUE(events.empty());
    auto logs = LogsSince(mark);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Ability Ability10 changed to 0"), logs.end());
}

TEST_F(PlayerTest, PuzzlePiecesAndBrokenPrizeNamesTouchNoAbility) {
    MakeLoadedPlayer();
    events.clear();
    size_t mark = LogMark();
    inventory->ChangeItem("PuzzleItem_1_3", 1, InventoryItemReasonType::Collected);
    // Not even the log line appears, so a puzzle piece does not start a calculation of abilities.
    EXPECT_TRUE(LogsSince(mark).empty());
    // The name has the form of a prize, but there is no ability for set 42, so no event may
    // follow.
    inventory->ChangeItem("Prize_42#1", 1, InventoryItemReasonType::Collected);
    EXPECT_TRUE(events.empty());
}

TEST_F(PlayerTest, LoadingComputesTheAbilitiesFromTheSavedInventory) {
    WriteFile("inventory.bin", R"({"Prize_5#0":2,"Prize_5#1":3,"Prize_5#2":2,"Prize_5#3":4})");
    MakeLoadedPlayer();
    // The level is the number of complete sets, which is the smallest of the counts 2, 3, 2 and 4.
    EXPECT_EQ(abilities->GetAbilityLevel(AbilityType::Ability5), 2);
}

TEST_F(PlayerTest, TheInventoryBesideThePlayerServesWhenTheReferenceIsNotSet) {
    WriteFile("inventory.bin", R"({"Prize_1#0":2})");
    engine::Node* node = nullptr;
    {
        engine::BuildScope scope;
        node = MakeNode("Player");
        inventory = node->AddComponent<Inventory>();
        // m_inventory is left unset on purpose, so Load has to find the component on its own node.
        player = node->AddComponent<Player>();
    }
    player->Load();
    EXPECT_EQ(player->GetInventory(), inventory);
    EXPECT_EQ(inventory->GetItemCount("Prize_1#0"), 2);
    // The link back to the player is set by Load itself: no frame has run since the node was
    // built.
    EXPECT_EQ(inventory->m_player(), player);
}

TEST_F(PlayerTest, OnlyCollectedPrizesCountAsPrizesCollected) {
    MakeLoadedPlayer();
    for (GameItemGroup group : {GameItemGroup::Prize, GameItemGroup::Coin, GameItemGroup::Prize,
                                GameItemGroup::Puzzle, GameItemGroup::Misc, GameItemGroup::Invalid})
        player->StatisticCollectedGameItem(group);
    // Prize occurs twice among the six groups; the others, Invalid included, leave this counter as
    // it is.
    EXPECT_EQ(player->m_playerData()->prizeCollectedCount, 2);
}

TEST_F(PlayerTest, TheAutomationStateShowsTheWalletLevelAndStatistics) {
    MakeLoadedPlayer();
    // A gain with a reason that is counted makes the statistics differ from those of a fresh
    // record, so the state must come from the live player.
    inventory->ChangeVirtualItem(VirtualItemType::Gem, 4, InventoryItemReasonType::Collected);
    auto state = engine::AutomationServer::State();
    const PlayerData& d = *player->m_playerData();
    EXPECT_EQ(state["wallet"]["coin"], d.virtualItems[0]);
    EXPECT_EQ(state["wallet"]["gem"], d.virtualItems[1]);
    // Spin is read from index 3, because slot 2 of the wallet is not among the names checked here.
    EXPECT_EQ(state["wallet"]["spin"], d.virtualItems[3]);
    EXPECT_EQ(state["level"], d.level);
    EXPECT_EQ(state["expSum"], d.expSum);
    EXPECT_EQ(state["curLevelExp"], d.curLevelExp);
    EXPECT_EQ(state["nextLevelRequiredExp"], player->m_nextLevelRequiredExp());
    EXPECT_EQ(state["stats"]["gemFromCollected"], 4);
    EXPECT_EQ(state["stats"]["coinEarn"], d.coinEarn);
    engine::Object::Destroy(player->GetNode());
    Frames(1);
    // The player's part of the state must go with its node, since a later query would otherwise
    // reach a destroyed object.
    EXPECT_FALSE(engine::AutomationServer::State().contains("wallet"));
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
