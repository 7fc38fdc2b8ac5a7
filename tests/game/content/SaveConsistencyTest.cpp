// The board and the wallet on the disk come from one moment, whenever the game
// is killed: no coin both paid and back on the table, no charged coin lost
// beyond the last second of play.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/WorkQueue.h"
#include "game/content/GameContent.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/economy/PlayerData.h"
#include "game/effects/ComboManager.h"
#include "game/effects/ExtraReward.h"
#include "game/framework/Finder.h"
#include "game/framework/RandomHelper.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/ItemManager.h"
#include "game/play/GamePlayScene.h"
#include "tests/game/support/DailyRewardClaimed.h"
#include "tests/support/EngineTest.h"

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;

namespace {

class SaveConsistencyTest : public testing_support::EngineTest {
protected:
    // A board of gold coins only (one coin each, where the default board has
    // its items), a wallet far above the regeneration limit, a level far from
    // the next (no level-up reward adds coins) and, once the game runs, no
    // extras and no coin attack: then the coins in the wallet, on the table and
    // lost over the sides only ever move between those three, and their sum is
    // fixed.
    void WriteStart() {
        auto text =
            engine::Files::ReadAllText(std::string(COINPUSHER_RESOURCES_DIR) + "/Scene_Machine3.json");
        if (!text)
            text = engine::Files::ReadAllText(std::string(COINPUSHER_RESOURCES_DIR) + "/Scene_Machine3");
        ASSERT_TRUE(text);
        engine::Json board;
        ASSERT_TRUE(engine::JsonParse(*text, board));
        engine::Json items = engine::Json::array();
        for (const engine::Json& item : board["m_itemDataList"])
            items.push_back({{"position", item["position"]},
                             {"rotation", {{"x", 0}, {"y", 0}, {"z", 0}}},
                             {"name", "GoldCoin"},
                             {"prefabName", 1}});
        board["m_itemDataList"] = items;
        board["fromResource"] = false;
        boardCount = static_cast<int>(items.size());
        std::ofstream(dataDir + "/Scene_Machine3") << engine::JsonWrite(board);
        std::ofstream(dataDir + "/PlayerDB.bin") << R"({"level":999,"virtualItems":[10000,0,0,0]})";
        // Every puzzle piece held: every episode is complete and no piece joins the coins on the table.
        engine::Json pieces = engine::Json::object();
        for (int episode = 1; episode <= 3; ++episode)
            for (int piece = 1; piece <= 10; ++piece)
                pieces["PuzzleItem_" + std::to_string(episode) + "_" + std::to_string(piece)] = 1;
        std::ofstream(dataDir + "/inventory.bin") << engine::JsonWrite(pieces);
    }
    // The sum as the files on the disk hold it; none while one of them is missing.
    std::optional<int> OnDisk() {
        engine::WorkQueue::Shared().WaitIdle();
        auto player = engine::Files::ReadAllText(dataDir + "/PlayerDB.bin");
        auto board = engine::Files::ReadAllText(dataDir + "/Scene_Machine3");
        if (!player || !board) return std::nullopt;
        auto record = PlayerData::FromJsonText(*player);
        engine::Json json;
        if (!record || !engine::JsonParse(*board, json)) return std::nullopt;
        return record->virtualItems[0] + record->gameItemInWaterCount +
               static_cast<int>(json["m_itemDataList"].size());
    }
    int boardCount = 0;
};

TEST_F(SaveConsistencyTest, TheFilesOnTheDiskAlwaysHoldOneMomentOfPlay) {
    WriteStart();
    RandomHelper::Seed(7);
    ::game_test::ClaimTodaysDailyReward(dataDir);
    GameContent content(*engine, true);
    content.Start();
    for (int i = 0;
         i < 1200 && !(GamePlayScene::Instance() && GamePlayScene::Instance()->m_interactionEnable); ++i)
        Frames(1);
    GamePlayScene* scene = GamePlayScene::Instance();
    ASSERT_TRUE(scene && scene->m_interactionEnable);
    // The extras and the coin attack add value the sum does not count (a gold
    // coin turning silver pays more than one, a prize now and then, a coin lost
    // over a side paying as if collected): the board plays without them.
    ExtraReward* extras = Finder::FindObjectInCached<ExtraReward>();
    ComboManager* combo = Finder::FindObjectInCached<ComboManager>();
    ASSERT_TRUE(extras && combo);
    engine::Object::DestroyImmediate(extras);
    engine::Object::DestroyImmediate(combo);
    const int total = 10000 + boardCount;
    const PlayerData* record = Player::Instance()->m_playerData();
    ASSERT_EQ(Player::Instance()->GetInventory()->GetVirtualItem(VirtualItemType::Coin) + boardCount, total);
    DropRegionInfo* region = Finder::FindObjectInCached<DropRegionInfo>();
    int checks = 0;
    // A minute of tapping as fast as the queue allows, looking at the disk four times a second.
    for (int frame = 1; frame <= 60 * 60; ++frame) {
        scene->OnPlayerTouch(region->GetRandomInputDropPosition());
        Frames(1);
        if (frame % 15 != 0 || frame < 90) continue;
        std::optional<int> sum = OnDisk();
        ASSERT_TRUE(sum) << "frame " << frame
                         << ": the board and the player are both on the disk after a second";
        // Coins in the air or over the edge at the moment of the save are in neither file: at most a
        // second of drops (the queue's six) and a few on their way into the water.
        EXPECT_LE(*sum, total) << "frame " << frame << ": a coin is both paid and on the table";
        EXPECT_GE(*sum, total - 12) << "frame " << frame << ": charged coins are lost";
        ++checks;
    }
    EXPECT_GT(record->coinFromCollected, 10) << "the minute paid out, so payouts were saved too";
    EXPECT_GT(checks, 200);
}

}  // namespace
