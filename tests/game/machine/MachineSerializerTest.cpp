/*
 * Checks how a board is written to the machine's file and brought back from it. The fixture sets
 * up a small machine and points the resources at a private copy, so a test decides what the three
 * sources hold: the player's file, its ".old" backup and the shipped default board. Restoring
 * takes two steps, LoadData to choose and read a record and RestoreMachineFromSavedata to turn it
 * into items and a pusher position. Tests look at the board, the pusher, the log and the files
 * left behind. Saves run either directly or through the background queue, and the order in which
 * they land is tested too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/io/WorkQueue.h"
#include "engine/platform/Device.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/items/BoardItemLooks.h"
#include "game/economy/ExpDB.h"
#include "game/machine/ExpCoin.h"
#include "game/machine/ExpCoinBuildInfo.h"
#include "game/machine/Machine.h"
#include "game/machine/MachineSerializer.h"
#include "game/machine/PrizeEntityBuild.h"
#include "game/machine/PrizeItem.h"
#include "game/machine/Pusher.h"
#include "game/prizes/PrizeDataDef.h"
#include "tests/game/machine/BoardScene.h"

namespace {

using engine::Vector3;
using TavrelGame::EntityName;
using namespace TavrelGame::GameShuvel;
namespace fs = std::filesystem;

// The board scene with a machine named "TestMachine": a pusher, the table
// marker at the table's top, and the serializer. The resources are a copy of
// the game's data assets, so that a test can ship (or not) a default board.
class MachineSerializerTest : public board_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        resources = fs::path(dataDir) / "res";
        fs::create_directories(resources);
        fs::copy(fs::path(COINPUSHER_RESOURCES_DIR) / "DB", resources / "DB", fs::copy_options::recursive);
        engine::Device::SetResourcesPath(resources.string());
        // Whatever an earlier test loaded may still be cached, so the cache is emptied once the
        // path points at the new copy.
        engine::Resources::ClearCache();

        engine::BuildScope scope;
        engine::Node* root = MakeNode("Machine");
        machine = root->AddComponent<Machine>();
        // The machine's name is part of the file names: FilePath and ShipDefaultBoard both build
        // on "Scene_TestMachine", so the three have to change together.
        machine->m_machineName = "TestMachine";
        engine::Node* pusherNode = MakeNode("Pusher", root);
        pusherNode->SetPosition({0, 0.4f, -4});
        pusherNode->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        pusher = pusherNode->AddComponent<Pusher>();
        // The track runs from z -4 to z -2. The tests on restoring the pusher depend on these two
        // ends and on the start being the scene position.
        pusher->_startPosition = {0, 0.4f, -4};
        pusher->_targetPosition = {0, 0.4f, -2};
        machine->m_pusher = pusher;
        // The marker keeps its default position. A coin at y 0.06 counts as above it and one at
        // -0.3 as below.
        engine::Node* flat = MakeNode("FlatHeight", root);
        machine->m_flatHeightTr = flat;
        serializer = root->AddComponent<MachineSerializer>();
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        BoardScene::TearDown();
        // The path is global and still points at the copy under dataDir, so it is set back to the
        // game's own assets for the tests that follow.
        engine::Device::SetResourcesPath(COINPUSHER_RESOURCES_DIR);
    }

    std::string FilePath() const { return dataDir + "/Scene_TestMachine"; }
    // A missing or unreadable file gives an empty string, which then fails the caller's own check
    // for text or valid JSON.
    std::string ReadFile(const std::string& path) const {
        return engine::Files::ReadAllText(path).value_or("");
    }
    void WriteFile(const std::string& path, const std::string& text) const {
        ASSERT_TRUE(engine::Files::WriteAllText(path, text));
    }
    // A record of `count` gold coins in a row, as text.
    static std::string Board(int version, int count, float x0 = -2) {
        std::string items;
        for (int i = 0; i < count; ++i)
            items += std::string(i ? "," : "") + R"({"position":{"x":)" + std::to_string(x0 + i * 1.1f) +
                     R"(,"y":0.06,"z":1},"rotation":{"x":0,"y":0,"z":0},"name":"GoldCoin","prefabName":1})";
        return R"({"version":)" + std::to_string(version) +
               R"(,"fromResource":false,"pusherPosition":{"x":0,"y":0.4,"z":-3},"isPusherToTarget":true,"m_itemDataList":[)" +
               items + "]}";
    }
    void ShipDefaultBoard(const std::string& text) const {
        // The temporary stream is closed at the end of its statement, so the text is on disk
        // before the cache is emptied and the next load has to read it.
        std::ofstream(resources / "Scene_TestMachine.json") << text;
        engine::Resources::ClearCache();
    }
    void ClearBoard() {
        // ToVector makes a copy to walk over, because destroying items changes the board list
        // itself.
        for (GameItem* item : itemManager->GetOnBoardItemList().ToVector())
            itemManager->DestroyGameItem(item);
    }
    void LoadAndRestore() {
        serializer->LoadData();
        serializer->RestoreMachineFromSavedata();
    }
    // Not to be confused with the static Board above: without arguments it gives the items now on
    // the table, in list order, while the other one makes the text of a record.
    std::vector<GameItem*> Board() const { return itemManager->GetOnBoardItemList().ToVector(); }

    fs::path resources;
    Machine* machine = nullptr;
    Pusher* pusher = nullptr;
    MachineSerializer* serializer = nullptr;
};

TEST_F(MachineSerializerTest, TheBoardRoundTripsThroughTheMachineFile) {
    GameItem* gold = Place(EntityName::GoldCoin, {1, 0.06f, 2});
    gold->GetNode()->SetEulerAngles({0, 30, 0});
    TavrelGame::ExpCoinBuildInfo expInfo;
    expInfo.expType = ExpType::Exp50;
    auto* exp = Create<ExpCoin>(EntityName::ExpCoin, &expInfo);
    exp->GetNode()->SetPosition({-1, 0.06f, 0.5f});
    itemManager->AddOnBoardGameItem(exp);
    TavrelGame::PrizeEntityBuild prizeInfo;
    prizeInfo.prizeColor = PrizeColor::Red;
    auto* prize = Create<PrizeItem>("Prize_3", &prizeInfo);
    prize->GetNode()->SetPosition({0, 0.4f, -1});
    itemManager->AddOnBoardGameItem(prize);
    GameItem* piece = Create("PuzzleItem_1_4");
    piece->GetNode()->SetPosition({2, 0.1f, -1});
    itemManager->AddOnBoardGameItem(piece);
    // The pusher is given a place and a direction that the scene does not start with, so the
    // checks after the restore can tell saved values from defaults.
    pusher->OnRestoreData({0, 0.4f, -2.5f}, true);

    // With false the save is done when the call returns, so the file can be read on the next lines
    // without waiting.
    serializer->SaveMachine(false);
    EXPECT_EQ(serializer->m_dataDef(), nullptr) << "the record is dropped once its text is made";
    std::string text = ReadFile(FilePath());
    ASSERT_FALSE(text.empty());
    // The whole file has to be one line of ASCII. c > 0 rejects zero bytes and, where char is
    // signed, bytes past 127 as well.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c > 0 && c < 127 && c != '\n'; }));
    engine::Json json;
    ASSERT_TRUE(engine::JsonParse(text, json));
    EXPECT_EQ(json["version"], 3);
    EXPECT_EQ(json["fromResource"], false);
    EXPECT_EQ(json["isPusherToTarget"], true);
    ASSERT_EQ(json["m_itemDataList"].size(), 4u);
    const auto& expRecord = json["m_itemDataList"][1];
    // The type name has to be the first key of the record, not just one of its keys.
    EXPECT_EQ(expRecord.begin().key(), "$type");
    EXPECT_EQ(expRecord["$type"], "GameItemSerialization.ExpItem, coinpusher");
    // Enums are stored as numbers: Exp50 is written as 3 here, and Red as 2 further down.
    EXPECT_EQ(expRecord["expType"], 3);
    const auto& prizeRecord = json["m_itemDataList"][2];
    EXPECT_EQ(prizeRecord["$type"], "GameItemSerialization.PrizeItem, coinpusher");
    // The prize is written with prefabName 0, so its name is what identifies it when it is created
    // again.
    EXPECT_EQ(prizeRecord["prefabName"], 0);
    EXPECT_EQ(prizeRecord["name"], "Prize_3");
    EXPECT_EQ(prizeRecord["prizeColor"], 2);
    EXPECT_FALSE(json["m_itemDataList"][0].contains("$type"));

    // The next start: an empty table, the pusher back at its scene position.
    ClearBoard();
    // Without this the pusher would still stand at z -2.5 from before the save, and the last two
    // checks would pass without any restore.
    pusher->OnRestoreData({0, 0.4f, -4}, false);
    LoadAndRestore();
    std::vector<GameItem*> board = Board();
    ASSERT_EQ(board.size(), 4u);
    EXPECT_EQ(board[0]->m_entityName(), EntityName::GoldCoin);
    EXPECT_LT(Vector3::Distance(board[0]->GetNode()->GetPosition(), {1, 0.06f, 2}), 1e-4f);
    EXPECT_NEAR(board[0]->GetNode()->GetEulerAngles().y, 30, 1e-2f);
    auto* exp2 = dynamic_cast<ExpCoin*>(board[1]);
    ASSERT_NE(exp2, nullptr);
    EXPECT_EQ(exp2->m_expType(), ExpType::Exp50);
    // The looks are compared as well as the data: an item with the right type but the wrong
    // material, or a prize with the wrong texture offset, would mean that the saved field never
    // reached the builder.
    EXPECT_EQ(
        exp2->m_meshRender->GetSharedMaterial(),
        Content::BoardItemLooks::ExpCoinMaterialOf(ExpDB::Instance().GetExpInfo(ExpType::Exp50)->material));
    auto* prize2 = dynamic_cast<PrizeItem*>(board[2]);
    ASSERT_NE(prize2, nullptr);
    EXPECT_EQ(prize2->m_prizeName, PrizeName::Prize_3);
    EXPECT_EQ(prize2->GetPrizeColor(), PrizeColor::Red);
    EXPECT_EQ(prize2->m_meshRender->GetSharedMaterial()->GetMainTextureOffset(),
              Prize::DataDef::PrizeColorToOffset(PrizeColor::Red));
    EXPECT_EQ(board[3]->GetNode()->GetName(), "PuzzleItem_1_4");
    EXPECT_EQ(board[3]->m_itemType(), GameItemType::Puzzle);
    for (GameItem* item : board) {
        EXPECT_EQ(item->m_lastState(), GameItem::State::None) << "placed directly, not dropped";
        EXPECT_EQ(item->GetNode()->GetParent(), container);
    }
    EXPECT_LT(Vector3::Distance(pusher->GetPosition(), {0, 0.4f, -2.5f}), 1e-4f);
    EXPECT_TRUE(pusher->m_isToTarget());
}

TEST_F(MachineSerializerTest, AnItemBelowTheTableMarkerIsNotSaved) {
    Place(EntityName::GoldCoin, {0, 0.06f, 0});
    Place(EntityName::GoldCoin, {0, -0.3f, 6.2f});  // tipping over the front edge
    serializer->SaveMachine(false);
    engine::Json json;
    ASSERT_TRUE(engine::JsonParse(ReadFile(FilePath()), json));
    ASSERT_EQ(json["m_itemDataList"].size(), 1u);
    EXPECT_NEAR(json["m_itemDataList"][0]["position"]["y"].get<float>(), 0.06f, 1e-4f);
}

TEST_F(MachineSerializerTest, TheFirstStartLoadsTheDefaultBoardAndLeavesThePusherWhereTheSceneHasIt) {
    // The shipped text itself says fromResource false, pusher z -3 and heading for the target. The
    // checks below expect true, z -4 and false, so the flag comes from where the record was loaded
    // and the pusher part of a shipped record is not applied.
    ShipDefaultBoard(Board(3, 3));
    size_t mark = LogMark();
    LoadAndRestore();
    auto logs = LogsSince(mark);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Load scene file from res"), logs.end());
    ASSERT_NE(serializer->m_dataDef(), nullptr);
    EXPECT_TRUE(serializer->m_dataDef()->fromResource);
    EXPECT_EQ(Board().size(), 3u);
    EXPECT_LT(Vector3::Distance(pusher->GetPosition(), {0, 0.4f, -4}), 1e-4f);
    EXPECT_FALSE(pusher->m_isToTarget());
}

TEST_F(MachineSerializerTest, APlayerFileOfAnotherVersionGivesWayToTheDefaultBoard) {
    // The two boards differ in size, so the count shows which was used: five coins from the
    // version 2 file or two from the shipped version 3 board.
    WriteFile(FilePath(), Board(2, 5));
    ShipDefaultBoard(Board(3, 2));
    LoadAndRestore();
    EXPECT_EQ(Board().size(), 2u);
    EXPECT_TRUE(serializer->m_dataDef()->fromResource);
}

TEST_F(MachineSerializerTest, WithoutADefaultBoardAPlayerFileOfAnotherVersionIsRestored) {
    WriteFile(FilePath(), Board(2, 5));
    // SetUp copies just the DB folder into the resources, so there is no shipped board to prefer.
    // The old record is then used in full, its pusher at z -3 included.
    LoadAndRestore();
    EXPECT_EQ(Board().size(), 5u);
    EXPECT_EQ(serializer->m_dataDef()->version, 2);
    EXPECT_LT(Vector3::Distance(pusher->GetPosition(), {0, 0.4f, -3}), 1e-4f);
}

TEST_F(MachineSerializerTest, NothingAtAllGivesAnEmptyBoard) {
    LoadAndRestore();
    // Even with nothing to read there is a record, so code that runs after LoadData finds an
    // object with version 0 and an empty list, not a null pointer.
    ASSERT_NE(serializer->m_dataDef(), nullptr);
    EXPECT_EQ(serializer->m_dataDef()->version, 0);
    EXPECT_TRUE(Board().empty());
    EXPECT_LT(Vector3::Distance(pusher->GetPosition(), {0, 0.4f, -4}), 1e-4f)
        << "an empty record does not pull the pusher to the origin";
}

TEST_F(MachineSerializerTest, ADamagedMachineFileFallsBackToItsBackupThenToTheDefaultBoard) {
    ShipDefaultBoard(Board(3, 1));
    struct Case {
        const char* name;
        std::string main;
        std::string old;
        size_t expected;
    };
    // Each source has its own number of coins: 4 in the main file, 3 or 2 in the backup, 1 in the
    // shipped board. The count after the restore therefore tells which one was used, and 4 would
    // mean that a damaged file got through.
    const std::string good = Board(3, 4);
    const Case cases[] = {
        {"truncated, good backup", good.substr(0, good.size() / 2), Board(3, 3), 3},
        {"garbage, good backup", "\x01\x02garbage", Board(3, 3), 3},
        {"truncated, no backup", good.substr(0, good.size() - 3), "", 1},
        {"truncated, damaged backup", good.substr(0, 40), "{\"version\":", 1},
        {"no file, lone backup", "", Board(3, 2), 2},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so items and files left by the case before are removed
        // first. A leftover backup would otherwise answer for a case that is meant to have none.
        ClearBoard();
        engine::Files::Delete(FilePath());
        engine::Files::Delete(FilePath() + ".old");
        if (!c.main.empty()) WriteFile(FilePath(), c.main);
        if (!c.old.empty()) WriteFile(FilePath() + ".old", c.old);
        size_t mark = LogMark();
        LoadAndRestore();
        EXPECT_EQ(Board().size(), c.expected) << c.name;
        // Where there is no main file there is nothing damaged to report, so the lone backup is
        // checked by its count alone.
        if (!c.main.empty()) {
            auto logs = LogsSince(mark);
            // One line naming the damaged file and why it cannot be used.
            EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [&](const std::string& l) {
                // rfind with position 0 matches at the start of the line and nowhere else. The
                // text after the bracket is left open, because the reason differs from case to
                // case.
                return l.rfind("cannot use " + FilePath() + " (", 0) == 0;
            })) << c.name;
        }
    }
}

TEST_F(MachineSerializerTest, ARecordWhoseTemplateIsUnknownIsSkippedAndTheRestRestored) {
    // Of the five records the first and the last can be placed. The second has an unknown name,
    // the fourth an x of 3e30, and the third is left out for its prefabName 19 although its name
    // is a known one. Rotation, pusher position and fromResource are missing throughout, so the
    // reader has to manage without them.
    WriteFile(FilePath(), R"({"version":3,"m_itemDataList":[)"
                          R"({"position":{"x":0,"y":0.06,"z":0},"name":"GoldCoin","prefabName":1},)"
                          R"({"position":{"x":1,"y":0.06,"z":0},"name":"NoSuchToy","prefabName":0},)"
                          R"({"position":{"x":2,"y":0.06,"z":0},"name":"GoldCoin","prefabName":19},)"
                          R"({"position":{"x":3e30,"y":0.06,"z":0},"name":"GoldCoin","prefabName":1},)"
                          R"({"position":{"x":3,"y":0.06,"z":0},"name":"GiftCoin","prefabName":4}]})");
    size_t mark = LogMark();
    LoadAndRestore();
    auto logs = LogsSince(mark);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "CreateEntity for NoSuchToy fail"), logs.end());
    std::vector<GameItem*> board = Board();
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0]->m_itemType(), GameItemType::GoldCoin);
    EXPECT_EQ(board[1]->m_itemType(), GameItemType::GiftCoin);
}

TEST_F(MachineSerializerTest, BackgroundSavesLandInOrderAndWaitSaveWaitsForThem) {
    GameItem* coin = Place(EntityName::GoldCoin, {0, 0.06f, 0});
    serializer->SaveMachine(true);
    coin->GetNode()->SetPosition({1, 0.06f, 0});
    serializer->SaveMachine(true);
    // No frame is run in this test, so WaitSave has to send off a snapshot that is still pending
    // as well as wait for the worker.
    serializer->WaitSave();
    // Two in the next frame: only the newer is written.
    coin->GetNode()->SetPosition({5, 0.06f, 0});
    serializer->SaveMachine(true);
    coin->GetNode()->SetPosition({2, 0.06f, 0});
    serializer->SaveMachine(true);
    serializer->WaitSave();
    engine::Json json;
    ASSERT_TRUE(engine::JsonParse(ReadFile(FilePath()), json));
    EXPECT_NEAR(json["m_itemDataList"][0]["position"]["x"].get<float>(), 2, 1e-4f);
    // The backup holds what the file held before the last write, which is x 1 from the first pair
    // of saves. Had the snapshot at x 5 been written too, it would be found here instead of 1.
    engine::Json old;
    ASSERT_TRUE(engine::JsonParse(ReadFile(FilePath() + ".old"), old));
    EXPECT_NEAR(old["m_itemDataList"][0]["position"]["x"].get<float>(), 1, 1e-4f) << "the previous save";
}

TEST_F(MachineSerializerTest, AnOlderBackgroundSnapshotNeverOverwritesANewerSave) {
    GameItem* coin = Place(EntityName::GoldCoin, {0, 0.06f, 0});
    // Keep the worker busy so that the background snapshot is still queued when the synchronous save runs.
    std::mutex gate;
    gate.lock();
    engine::WorkQueue::Shared().Post([&gate] { std::lock_guard wait(gate); });
    serializer->SaveMachine(true);
    Frames(1);  // the frame ends: the snapshot goes to the busy worker
    coin->GetNode()->SetPosition({3, 0.06f, 0});
    // This writes x 3 while the snapshot with x 0 is still waiting behind the gate. When its turn
    // comes, the older snapshot must be recognised as such and leave the file alone.
    serializer->SaveMachine(false);
    // The gate has to open before WaitSave, or the test would wait for a worker that is itself
    // waiting for the test.
    gate.unlock();
    serializer->WaitSave();
    engine::WorkQueue::Shared().WaitIdle();  // the gate's job is done before the gate goes
    engine::Json json;
    ASSERT_TRUE(engine::JsonParse(ReadFile(FilePath()), json));
    EXPECT_NEAR(json["m_itemDataList"][0]["position"]["x"].get<float>(), 3, 1e-4f);
}

}  // namespace

namespace TavrelGame::GameShuvel {
namespace {

// Which items of a board may be restored: none inside another, no spot crowded, no more than the table holds.
TEST(SelectRestorableTest, LeavesOutItemsInsideOthersCrowdsAndTheExcess) {
    using V = engine::Vector3;
    using S = MachineSerializer;
    // kept lists indices into positions, not the positions themselves, and is compared in order.
    struct Case {
        const char* name;
        std::vector<V> positions;
        std::vector<size_t> kept;
    };
    // The 5000 copies share one spot, so a single one of them can stay.
    std::vector<V> stack, plane, many, copies(5000, V{1, 0.06f, 1});
    // The centres run from y 0.06 up to 0.90 in steps of 0.12. Coins that merely lie on one
    // another are not inside each other, so all eight must be kept.
    for (int i = 0; i < 8; ++i)
        stack.push_back({0, 0.06f + 0.12f * i, 0});  // a tower of coins, as stacked
    std::vector<size_t> all8 = {0, 1, 2, 3, 4, 5, 6, 7};
    // 400 coins, 0.1 apart, on a square of 1.9 by 1.9.
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z)
            plane.push_back({x * 0.1f, 0.06f, z * 0.1f});  // coins pressed into a sheet
    // 50 rows of 60 coins, 1.2 apart: x runs from -36 to 34.8, z from 0 to 58.8, in a single layer
    // at y 0.06. Nothing overlaps or crowds, so the limit on the total is the one rule left to cut
    // the list.
    for (int i = 0; i < 3000; ++i)
        many.push_back({(i % 60) * 1.2f - 36, 0.06f + (i / 3600) * 0.12f, (i / 60) * 1.2f});
    // Where two items collide the earlier one stays: index 1 is 0.01 away from index 0 and goes,
    // while index 2 at 0.2 is far enough. NaN and an x of 2000 are dropped before they can
    // displace anything, so index 2 survives alone in the third case.
    const Case cases[] = {
        {"a stack", stack, all8},
        {"the same place twice", {{0, 0, 0}, {0.01f, 0, 0}, {0.2f, 0, 0}}, {0, 2}},
        {"out of range and not a number", {{NAN, 0, 0}, {2e3f, 0, 0}, {0, 0, 0}}, {2}},
        {"5000 copies of one coin", copies, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S::SelectRestorable(c.positions), c.kept) << c.name;

    // A sheet: each kept coin has at most MAX_NEIGHBOURS kept within a coin's width.
    std::vector<size_t> sheet = S::SelectRestorable(plane);
    // Shows that the crowding rule did cut something; the loop below then checks what is left.
    EXPECT_LT(sheet.size(), plane.size());
    for (size_t i : sheet) {
        int near = 0;
        // Neighbours are counted among the kept coins alone, as those left out crowd nobody any
        // more. An item is not its own neighbour.
        for (size_t j : sheet)
            near += i != j && engine::Vector3::Distance(plane[i], plane[j]) < S::CROWD_RADIUS ? 1 : 0;
        EXPECT_LE(near, S::MAX_NEIGHBOURS);
    }
    // More than the table holds, each in a spot of its own.
    EXPECT_EQ(S::SelectRestorable(many).size(), S::MAX_RESTORED_ITEMS);
}

TEST_F(MachineSerializerTest, ABoardOfCoinsInsideOneAnotherRestoresWhatFitsAndKeepsTheFileAsBad) {
    std::string items;
    for (int i = 0; i < 5000; ++i)
        items +=
            std::string(i ? "," : "") +
            R"({"position":{"x":0.5,"y":0.06,"z":1},"rotation":{"x":0,"y":0,"z":0},"name":"GoldCoin","prefabName":1})";
    // One more coin, well away from the pile. Of the 5000 at x 0.5 one can stay, and with this one
    // at x 3 that makes 2 on the table and 4999 of 5001 left out.
    items +=
        R"(,{"position":{"x":3,"y":0.06,"z":1},"rotation":{"x":0,"y":0,"z":0},"name":"GoldCoin","prefabName":1})";
    const std::string text = R"({"version":3,"fromResource":false,"pusherPosition":{"x":0,"y":0.4,"z":-3},)"
                             R"("isPusherToTarget":true,"m_itemDataList":[)" +
                             items + "]}";
    WriteFile(FilePath(), text);
    size_t mark = LogMark();
    LoadAndRestore();
    EXPECT_EQ(Board().size(), 2u);
    std::vector<std::string> logs = LogsSince(mark);
    EXPECT_NE(std::find(logs.begin(), logs.end(),
                        FilePath() +
                            ": left out 4999 of 5001 items (0 out of range, the rest inside others, crowding "
                            "one spot or past 1500); kept the file as " +
                            FilePath() + ".bad"),
              logs.end());
    // The copy has to match the text exactly, so the items that were left out are still on disk
    // after later saves replace the machine's file.
    EXPECT_EQ(ReadFile(FilePath() + ".bad"), text);
    Steps(5);  // the table steps as usual
    EXPECT_EQ(Board().size(), 2u);
}

TEST_F(MachineSerializerTest, AFileLargerThanAnyBoardIsRefusedAndTheOldCopyServes) {
    WriteFile(FilePath() + ".old", Board(3, 2));
    // One byte past the limit. Blanks are no valid record either, so the log line is checked to
    // see that the size was the reason given.
    WriteFile(FilePath(), std::string(MachineSerializer::MAX_FILE_BYTES + 1, ' '));
    size_t mark = LogMark();
    LoadAndRestore();
    EXPECT_EQ(Board().size(), 2u);
    std::vector<std::string> logs = LogsSince(mark);
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [&](const std::string& l) {
        return l.rfind("cannot use " + FilePath() + " (file too large", 0) == 0;
    }));
}

TEST_F(MachineSerializerTest, APusherOffItsTrackIsPutBackOnItWithALine) {
    struct Case {
        float z;
        float expected;
    };
    // The track ends at z -4 and -2: 1000 is brought back to -2 and -50 to -4, while -3 lies
    // between them and stays as it is.
    for (Case c : {Case{1000, -2}, Case{-50, -4}, Case{-3, -3}}) {
        std::string text = Board(3, 0);
        // The seven characters replaced are "z":-3} with the closing brace, which is why a brace
        // is added again after the number.
        text.replace(text.find(R"("z":-3})"), 7, R"("z":)" + std::to_string(c.z) + "}");
        WriteFile(FilePath(), text);
        size_t mark = LogMark();
        LoadAndRestore();
        EXPECT_NEAR(pusher->GetPosition().z, c.expected, 1e-4f) << c.z;
        std::vector<std::string> logs = LogsSince(mark);
        bool noted = std::any_of(logs.begin(), logs.end(), [&](const std::string& l) {
            return l.rfind(FilePath() + ": pusherPosition", 0) == 0;
        });
        // A line is expected exactly when the position had to be changed. The values are small
        // whole numbers, which a float holds exactly, so comparing them with != is sound.
        EXPECT_EQ(noted, c.z != c.expected) << c.z;
    }
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
