/*
 * Drives an Inventory through a Player on the same node and checks it against the files kept in
 * the fixture's data directory. SetUp points Constants::PersistentDataPath there and subscribes to
 * the two global change events, whose handlers append one line of text each to events. A test that
 * needs files writes them with Put before it calls Load, which builds the node and clears events,
 * so that events holds just what later changes raise. Results are then checked in memory, in those
 * lines and in the saved text.
 */
#include "game/economy/Inventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Player.h"
#include "game/framework/Constants.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

using engine::Files;
using R = InventoryItemReasonType;

class InventoryTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Constants::PersistentDataPath = dataDir;
        GameEvents::m_onVirtualItemChangedEvent.Subscribe(this, &InventoryTest::OnWallet);
        GameEvents::m_onInventoyItemChangedEvent.Subscribe(this, &InventoryTest::OnItem);
    }
    void TearDown() override {
        // The events are static and outlive the fixture, so a subscription left here would still
        // point at it after its destruction.
        GameEvents::m_onVirtualItemChangedEvent.Unsubscribe(this, &InventoryTest::OnWallet);
        GameEvents::m_onInventoyItemChangedEvent.Unsubscribe(this, &InventoryTest::OnItem);
        EngineTest::TearDown();
        Constants::PersistentDataPath.clear();
    }
    void OnWallet(VirtualItemType type, int from, int to, InventoryItemReasonType reason) {
        events.push_back(engine::Str(VirtualItemTypeName(type), " ", from, "->", to, " ",
                                     InventoryItemReasonTypeName(reason)));
    }
    void OnItem(const std::string& name, int from, int to, InventoryItemReasonType reason) {
        events.push_back(engine::Str(name, " ", from, "->", to, " ", InventoryItemReasonTypeName(reason)));
    }

    // The reference to the inventory is set before the build scope closes and before Player::Load
    // runs. The frame lets the components start, and clearing afterwards drops whatever loading
    // raised. A test may call this again once it has destroyed the old node; both pointers are
    // then replaced.
    void Load() {
        {
            engine::BuildScope scope;
            engine::Node* node = MakeNode("Player");
            inventory = node->AddComponent<Inventory>();
            node->AddComponent<AbilityManager>();
            player = node->AddComponent<Player>();
            player->m_inventory = inventory;
        }
        player->Load();
        Frames(1);
        events.clear();
    }
    // A failed ASSERT leaves this helper but not the calling test, which then goes on without the
    // file.
    void Put(const std::string& name, const std::string& text) {
        ASSERT_TRUE(Files::WriteAllText(Files::Join(dataDir, name), text));
    }
    // The placeholder keeps an absent file apart from an empty one in a comparison.
    std::string Read(const std::string& name) const {
        return Files::ReadAllText(Files::Join(dataDir, name)).value_or("<missing>");
    }

    Inventory* inventory = nullptr;
    Player* player = nullptr;
    std::vector<std::string> events;
};

TEST_F(InventoryTest, AWalletChangeIsAppliedAndReportedEvenWhenItIsZeroOrGoesBelowZero) {
    // The array index is the wallet slot: 3 coins, 10 gems, slot 2, which none of the types used
    // here names, and 1 spin.
    Put("PlayerDB.bin", R"({"virtualItems":[3,10,0,1]})");
    Load();
    EXPECT_EQ(inventory->ChangeVirtualItem(VirtualItemType::Coin, 0, R::Cheat), 3);
    // 3 - 5 gives -2: the wallet has no floor at zero, so a caller that must not overspend has to
    // check first.
    EXPECT_EQ(inventory->ChangeVirtualItem(VirtualItemType::Coin, -5, R::PlayerDrop), -2);
    EXPECT_EQ(inventory->ChangeVirtualItem(VirtualItemType::Spin, 3, R::Collected), 4);
    EXPECT_EQ(inventory->GetVirtualItem(VirtualItemType::Coin), -2);
    EXPECT_EQ(inventory->GetVirtualItem(VirtualItemType::Gem), 10);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Coin 3->3 Cheat", "Coin 3->-2 PlayerDrop", "Spin 1->4 Collected"}));
}

TEST_F(InventoryTest, AnItemChangeOfZeroStoresTheNameAndIsReported) {
    Load();
    // A change creates the entry even when it adds nothing, whereas GetItemCount on an unknown
    // name does not.
    EXPECT_EQ(inventory->ChangeItem("Prize_1#0", 0, R::Collected), 0);
    ASSERT_EQ(inventory->Items().size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"Prize_1#0 0->0 Collected"}));
}

TEST_F(InventoryTest, AskingForAnUnknownNameAnswersZeroAndAddsNothing) {
    Load();
    EXPECT_EQ(inventory->GetItemCount("Prize_9#3"), 0);
    EXPECT_TRUE(inventory->Items().empty());
    player->Save(false);
    EXPECT_EQ(Read("inventory.bin"), "{}");
}

TEST_F(InventoryTest, TheFileListsNamesInFirstAddedOrderAndKeepsSoldOutPrizes) {
    Load();
    // Prize_3#2 keeps its first place although it is raised again later, from 1 to 2, and
    // Prize_1#0 stays in the file at 1 - 1 = 0.
    inventory->ChangeItem("Prize_3#2", 1, R::Collected);
    inventory->ChangeItem("PuzzleItem_1_1", 2, R::Collected);
    inventory->ChangeItem("Prize_1#0", 1, R::Collected);
    inventory->ChangeItem("Prize_3#2", 1, R::Collected);
    inventory->ChangeItem("Prize_1#0", -1, R::SellItem);
    inventory->SaveItems();
    EXPECT_EQ(Read("inventory.bin"), R"({"Prize_3#2":2,"PuzzleItem_1_1":2,"Prize_1#0":0})");
}

TEST_F(InventoryTest, AnUnchangedInventoryIsNotWrittenAgain) {
    Load();
    inventory->ChangeItem("Prize_5#1", 1, R::Collected);
    inventory->SaveItems();
    inventory->SaveItems();
    // A real second write would have rotated the first file into the ".old" copy, so its absence
    // shows that the second call wrote nothing.
    EXPECT_FALSE(Files::Exists(Files::Join(dataDir, "inventory.bin.old")));
    inventory->ChangeItem("Prize_5#1", 1, R::Collected);
    inventory->SaveItems();
    EXPECT_EQ(Read("inventory.bin.old"), R"({"Prize_5#1":1})");
    EXPECT_EQ(Read("inventory.bin"), R"({"Prize_5#1":2})");
    // A file removed behind its back is written again.
    ASSERT_TRUE(Files::Delete(Files::Join(dataDir, "inventory.bin")));
    // The counts have not changed since the last save, so it is the missing file alone that causes
    // this write.
    inventory->SaveItems();
    EXPECT_EQ(Read("inventory.bin"), R"({"Prize_5#1":2})");
}

TEST_F(InventoryTest, CountsSurviveASaveAndALoadInTheirOrder) {
    Load();
    inventory->ChangeItem("Prize_7#3", 4, R::Collected);
    inventory->ChangeItem("Prize_2#1", 1, R::Collected);
    player->Save(false);
    // The frame after Destroy lets the old node go before Load builds its successor, which has
    // only the file to take its counts from.
    engine::Object::Destroy(player->GetNode());
    Frames(1);
    Load();
    ASSERT_EQ(inventory->Items().size(), 2u);
    EXPECT_EQ(inventory->Items()[0], (std::pair<std::string, int>{"Prize_7#3", 4}));
    EXPECT_EQ(inventory->Items()[1], (std::pair<std::string, int>{"Prize_2#1", 1}));
}

TEST_F(InventoryTest, TheUnusedWalletSlotSurvivesLoadAndSave) {
    // Slot 2 holds 99 so that a load or save which dropped or zeroed it would show; the coins go
    // from 1 to 6.
    Put("PlayerDB.bin", R"({"virtualItems":[1,2,99,4]})");
    Load();
    inventory->ChangeVirtualItem(VirtualItemType::Coin, 5, R::Collected);
    player->Save(false);
    EXPECT_NE(Read("PlayerDB.bin").find(R"("virtualItems":[6,2,99,4])"), std::string::npos);
}

// An empty file is an empty inventory; a damaged one (and its damaged ".old" copy) says so, one line each.
TEST_F(InventoryTest, FilesThatHoldNoInventoryLoadAsAnEmptyOneAndADamagedOneSaysWhy) {
    struct Case {
        const char* main;
        const char* old;  // nullptr: none
        size_t lines;     // naming inventory.bin
        const char* reason;
    };
    // An empty object and null both count as an empty inventory and log nothing. In the last case
    // the main file is cut short and its ".old" copy is an array, so each gives a line, and the
    // reason belongs to the second.
    const Case cases[] = {
        {"{}", nullptr, 0, ""},
        {"null", nullptr, 0, ""},
        {"not json at all", nullptr, 1, "parse error"},
        {"[1,2]", nullptr, 1, "the inventory is not a JSON object"},
        {"{\"Prize_1#0\":", nullptr, 1, "unexpected end of input"},
        {"{\"Prize_1#0\":", "[3]", 2, "the inventory is not a JSON object"},
    };
    for (const Case& c : cases) {
        // Copies left by the previous round must go, or a case without an ".old" file could
        // recover from one.
        for (const char* name : {"inventory.bin", "inventory.bin.old", "inventory.bin.bad"})
            Files::Delete(Files::Join(dataDir, name));
        Put("inventory.bin", c.main);
        if (c.old) Put("inventory.bin.old", c.old);
        size_t mark = LogMark();
        Load();
        EXPECT_TRUE(inventory->Items().empty()) << c.main;
        std::vector<std::string> lines;
        // The search also matches lines about "inventory.bin.old", whose name contains the shorter
        // one.
        for (const std::string& line : LogsSince(mark))
            if (line.find("inventory.bin") != std::string::npos) lines.push_back(line);
        EXPECT_EQ(lines.size(), c.lines) << c.main;
        if (!lines.empty()) {
            // rfind with position 0 can match only at the start, so this asks whether the first
            // line begins with the main file's path.
            EXPECT_EQ(lines[0].rfind("cannot use " + Files::Join(dataDir, "inventory.bin") + " (", 0), 0u)
                << lines[0];
            EXPECT_NE(lines.back().find(c.reason), std::string::npos) << lines.back();
        }
        engine::Object::Destroy(player->GetNode());
        Frames(1);
    }
}

TEST_F(InventoryTest, AHostileFileIsBroughtIntoBoundsWithALineForWhatWasDropped) {
    // The file holds 2 + MAX_NAMES + 10 names, which is 12 too many. The two prizes come first
    // because names past the limit are dropped from the end, and the one mended from -5 to 0 still
    // takes up a place.
    std::string text = "{\"Prize_1#0\":-5,\"Prize_1#1\":2";
    for (size_t i = 0; i < Inventory::MAX_NAMES + 10; ++i)
        text += ",\"n" + std::to_string(i) + "\":1";
    text += "}";
    Put("inventory.bin", text);
    size_t mark = LogMark();
    Load();
    EXPECT_EQ(inventory->GetItemCount("Prize_1#0"), 0);
    EXPECT_EQ(inventory->GetItemCount("Prize_1#1"), 2);
    EXPECT_EQ(inventory->Items().size(), Inventory::MAX_NAMES);
    const std::string file = Files::Join(dataDir, "inventory.bin");
    std::vector<std::string> logs = LogsSince(mark);
    EXPECT_NE(std::find(logs.begin(), logs.end(), file + ": \"Prize_1#0\" counts -5; using 0"), logs.end());
    EXPECT_NE(std::find(logs.begin(), logs.end(), file + ": 12 names beyond the first 4096; dropped them"),
              logs.end());
}

TEST_F(InventoryTest, EntriesWhoseCountIsNoNumberAreSkipped) {
    Put("inventory.bin", R"({"Prize_1#0":2,"Prize_1#1":"many","Prize_1#2":3})");
    Load();
    EXPECT_EQ(inventory->GetItemCount("Prize_1#0"), 2);
    EXPECT_EQ(inventory->GetItemCount("Prize_1#2"), 3);
    // Two entries, not three: the text count is left out altogether rather than stored as 0, and
    // reading goes on behind it.
    EXPECT_EQ(inventory->Items().size(), 2u);
}

TEST_F(InventoryTest, AMissingFileIsRecoveredFromItsOldCopy) {
    Put("inventory.bin.old", R"({"Prize_4#1":5})");
    Load();
    EXPECT_EQ(inventory->GetItemCount("Prize_4#1"), 5);
}

TEST_F(InventoryTest, AFailedLoadLeavesTheCountsAsTheyWere) {
    Load();
    inventory->ChangeItem("Prize_6#0", 2, R::Collected);
    Put("inventory.bin", "broken");
    // The count of 2 was never saved, so it survives only if LoadItems leaves the list alone until
    // a file has been read successfully.
    inventory->LoadItems();
    EXPECT_EQ(inventory->GetItemCount("Prize_6#0"), 2);
}

TEST_F(InventoryTest, ChangesBeforeThePlayerIsLoadedAreRefusedSafely) {
    engine::BuildScope scope;
    // This inventory has no player, and the wallet lives in the player's record, so a change has
    // nowhere to go: it answers 0 and raises no event.
    auto* alone = MakeNode("Alone")->AddComponent<Inventory>();
    EXPECT_EQ(alone->GetVirtualItem(VirtualItemType::Coin), 0);
    EXPECT_EQ(alone->ChangeVirtualItem(VirtualItemType::Coin, 5, R::Cheat), 0);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
