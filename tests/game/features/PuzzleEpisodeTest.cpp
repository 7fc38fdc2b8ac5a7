// The puzzle episodes' records and the choice of the episode being collected,
// on the start scene's player and settings store.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/features/PuzzleDropManager.h"
#include "game/features/PuzzleEpisode.h"
#include "game/features/PuzzleEpisodeData.h"
#include "game/features/PuzzleManager.h"
#include "game/framework/Constants.h"
#include "game/storage/GameData.h"
#include "tests/game/support/PlayerFixture.h"

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;

namespace {

// Checks the puzzle progress from the bottom up: a record expands its format into item names, an
// episode subtracts what the inventory holds, and the manager picks a target and writes completion
// marks to the settings. This helper builds the records for all of those tests and calls Create,
// since that call fills the item list. Manager tests set up the settings and the wallet through
// Start, which adds the manager last so that it loads from both.
std::shared_ptr<const PuzzleEpisodeData> Episode(int number) {
    auto data = std::make_shared<PuzzleEpisodeData>();
    data->m_episodeName = "Episode_" + std::to_string(number);
    data->m_puzzleItemFormat = "PuzzleItem_" + std::to_string(number) + "_{0}";
    data->Create();
    return data;
}

TEST(PuzzleEpisodeDataTest, CreateFillsTheFormatWithOneToTenInRisingOrder) {
    PuzzleEpisodeData data;
    // An entry from before must not survive: Create replaces the list, so the size is 10 and not
    // 11.
    data.m_items = {"left over"};
    data.Create();
    ASSERT_EQ(data.m_items.size(), 10u);
    EXPECT_EQ(data.m_items.front(), "PuzzleItem_1_1");
    EXPECT_EQ(data.m_items[9], "PuzzleItem_1_10");
    // Each slot in the format is filled, not just the first, and a format without a slot comes
    // back unchanged.
    EXPECT_EQ(PuzzleEpisodeData::FormatItemName("P{0}_{0}", 12), "P12_12");
    EXPECT_EQ(PuzzleEpisodeData::FormatItemName("NoSlot", 3), "NoSlot");
}

class PuzzleEpisodeTest : public game_test::PlayerFixture {
protected:
    // Only builds the player and the game state. Loading the player is left to each test, because
    // the manager tests load the settings first.
    void SetUp() override {
        PlayerFixture::SetUp();
        engine::BuildScope scope;
        MakePlayerAndState();
    }
};

TEST_F(PuzzleEpisodeTest, TheMissingPiecesAreThoseNotHeldInDropOrderAndTheFirstIsDroppedNext) {
    LoadPlayer();
    inventory->ChangeItem("PuzzleItem_1_1", 1, InventoryItemReasonType::Collected);
    // Two of the same piece count as held just as one does; what matters is that the count is
    // above zero.
    inventory->ChangeItem("PuzzleItem_1_3", 2, InventoryItemReasonType::Collected);
    inventory->ChangeItem("PuzzleItem_1_4", 1, InventoryItemReasonType::Collected);
    inventory->ChangeItem("PuzzleItem_1_4", -1, InventoryItemReasonType::Collected);  // spent: missing again
    // Loaded after the inventory changes, because the missing list is worked out from the counts
    // at this moment. Pieces 1 and 3 are held, so eight of the ten remain.
    auto episode = PuzzleEpisode::Load(inventory, Episode(1));
    const std::vector<std::string> expected = {"PuzzleItem_1_2", "PuzzleItem_1_4", "PuzzleItem_1_5",
                                               "PuzzleItem_1_6", "PuzzleItem_1_7", "PuzzleItem_1_8",
                                               "PuzzleItem_1_9", "PuzzleItem_1_10"};
    EXPECT_EQ(episode->m_toCollectItems(), expected);
    // Despite its name the method gives the first missing piece, and the drop order relies on
    // that.
    EXPECT_EQ(episode->GetRandomUncollectedItem(), "PuzzleItem_1_2");

    EXPECT_TRUE(episode->OnItemCollected("PuzzleItem_1_5"));
    EXPECT_FALSE(episode->OnItemCollected("PuzzleItem_1_5")) << "already held";
    EXPECT_FALSE(episode->OnItemCollected("PuzzleItem_2_1")) << "no piece of this episode";
    // With piece 5 gone the list runs 2, 4, 6, so index 1 is piece 4 and index 2 is piece 6.
    EXPECT_EQ(episode->m_toCollectItems()[1], "PuzzleItem_1_4");
    EXPECT_EQ(episode->m_toCollectItems()[2], "PuzzleItem_1_6") << "the order of the others stays";
    // The list still names piece 5, which was collected above. Collecting it again returns false
    // and changes nothing, so the loop can run over all the names.
    for (const std::string& name : expected)
        episode->OnItemCollected(name);
    EXPECT_TRUE(episode->IsAllItemCollected());
    // An empty list gives no value, so a caller has to check before using the name.
    EXPECT_EQ(episode->GetRandomUncollectedItem(), std::nullopt);
}

// The puzzle manager on a settings store and a player as the start scene leaves them.
class PuzzleManagerTest : public PuzzleEpisodeTest {
protected:
    // The settings store exists before the manager's node is made, but it stays unloaded until
    // Start.
    void SetUp() override {
        PuzzleEpisodeTest::SetUp();
        engine::BuildScope scope;
        data = MakeNode("GameData")->AddComponent<GameData>();
    }
    // Brings the manager up on the given settings and held pieces. The order matters: values are
    // set after the store has loaded, pieces are added after the player has loaded, and the
    // manager comes last so that it finds both in place.
    void Start(const std::map<std::string, SettingValue>& settings,
               const std::vector<std::string>& held = {}) {
        data->Load();
        for (const auto& [key, value] : settings)
            data->SetValue(key, value);
        LoadPlayer();
        for (const std::string& name : held)
            inventory->ChangeItem(name, 1, InventoryItemReasonType::Collected);
        {
            engine::BuildScope scope;
            engine::Node* node = MakeNode("Puzzle");
            manager = node->AddComponent<PuzzleManager>();
            // The list has to be in place before the frames below let the manager load, since the
            // target is chosen from it.
            manager->_allEpisodes = episodes;
            drops = node->AddComponent<PuzzleDropManager>();
        }
        Frames(2);
        // A fatal check in a helper leaves only the helper, so the test body would carry on after
        // a failure here.
        ASSERT_TRUE(manager->m_isLoaded());
    }
    // There is no target once every episode is complete, and that null reads as "none" in the
    // expectations.
    std::string Target() const {
        const PuzzleEpisode* target = manager->m_curTargetEpisode();
        return target ? target->m_episodeData()->m_episodeName : "none";
    }
    // Returns a copy, because the record itself is gone once the expression ends.
    static std::vector<std::string> AllOf(int episode) { return Episode(episode)->m_items; }

    GameData* data = nullptr;
    PuzzleManager* manager = nullptr;
    PuzzleDropManager* drops = nullptr;
    // Handed to the manager in Start, so a test that wants other episodes must replace this list
    // before that call.
    std::vector<std::shared_ptr<const PuzzleEpisodeData>> episodes = {Episode(1), Episode(2), Episode(3)};
};

TEST_F(PuzzleManagerTest, TheTargetIsTheNamedIncompleteEpisodeElseTheFirstIncomplete) {
    struct Case {
        const char* what;
        std::map<std::string, SettingValue> settings;
        std::string target;
    };
    // A completion mark counts only as a boolean true: neither false nor the integer 1 completes
    // an episode. The named episode wins only if its name matches exactly and it is incomplete;
    // otherwise the first incomplete one in list order is taken.
    const Case cases[] = {
        {"a new player", {}, "Episode_1"},
        {"the first complete", {{"Unlock_Episode_1", true}}, "Episode_2"},
        {"a false mark is no mark", {{"Unlock_Episode_1", false}}, "Episode_1"},
        {"a mark of another kind is no mark", {{"Unlock_Episode_1", 1}}, "Episode_1"},
        {"the current one named", {{"CURRENT_EPISODE_NAME", "Episode_3"}}, "Episode_3"},
        {"the current one named but complete",
         {{"CURRENT_EPISODE_NAME", "Episode_2"}, {"Unlock_Episode_2", true}},
         "Episode_1"},
        {"names match exactly", {{"CURRENT_EPISODE_NAME", "episode_3"}}, "Episode_1"},
        {"all complete",
         {{"Unlock_Episode_1", true}, {"Unlock_Episode_2", true}, {"Unlock_Episode_3", true}},
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case a fresh player and store. The framework's own SetUp is torn down by the
        // first round, and the last round's is left for its TearDown, so the calls stay in pairs.
        TearDown();
        SetUp();
        Start(c.settings);
        EXPECT_EQ(Target(), c.target);
    }
}

TEST_F(PuzzleManagerTest, CompletingMarksTheEpisodeSavesTheSettingsAndTargetsTheFirstIncomplete) {
    Start({{"CURRENT_EPISODE_NAME", "Episode_3"}});
    ASSERT_EQ(Target(), "Episode_3");
    manager->CompleteEpisodeAndUnlockNext();
    EXPECT_EQ(data->GetValue("Unlock_Episode_3"), SettingValue(true));
    EXPECT_FALSE(data->m_isDirty()) << "saved";
    // The search begins at the front of the list again, so after Episode_3 the target is Episode_1
    // and not "none".
    EXPECT_EQ(Target(), "Episode_1");
    EXPECT_EQ(data->GetValue("CURRENT_EPISODE_NAME"), SettingValue("Episode_3")) << "not written";
    // These two calls complete Episode_1 and then Episode_2, which leaves nothing locked.
    manager->CompleteEpisodeAndUnlockNext();
    manager->CompleteEpisodeAndUnlockNext();
    EXPECT_EQ(Target(), "none");
    EXPECT_TRUE(manager->m_lockedEpisode().empty());
    manager->CompleteEpisodeAndUnlockNext();  // nothing left: nothing happens
    EXPECT_EQ(Target(), "none");
    // Waits for the save to end before a second store opens the same file.
    data->WaitSave();
    // A separate object, so the values compared below come from the disk and not from the memory
    // of the store under test.
    GameData reread;
    reread.Load();
    for (const char* key : {"Unlock_Episode_1", "Unlock_Episode_2", "Unlock_Episode_3"})
        EXPECT_EQ(reread.GetValue(key), SettingValue(true)) << key;
}

TEST_F(PuzzleManagerTest, AnEpisodeWhosePiecesAreAllHeldIsCompleteAndItsPiecesAreNotAskedForAgain) {
    // The settings lost the mark (an older copy came back): the pieces held are the progress.
    std::vector<std::string> held = AllOf(1);
    // One piece of the following episode is held too, which shows that its missing list is also
    // built from the inventory.
    held.push_back("PuzzleItem_2_1");
    Start({}, held);
    EXPECT_EQ(Target(), "Episode_2");
    // Completing an episode from its held pieces writes the mark back, so the settings agree with
    // the inventory again.
    EXPECT_EQ(data->GetValue("Unlock_Episode_1"), SettingValue(true));
    EXPECT_EQ(manager->m_curTargetEpisode()->GetRandomUncollectedItem(), "PuzzleItem_2_2");
}

TEST_F(PuzzleManagerTest, CollectedNamesLeaveOnlyTheTargetsMissingSet) {
    Start({});
    // These calls give the manager names only and leave the inventory alone. The foreign name is
    // ignored and the other removes one, so nine of ten remain.
    manager->OnCollectPuzzleItem("PuzzleItem_2_1");  // not the target's
    manager->OnCollectPuzzleItem("PuzzleItem_1_1");
    const auto& missing = manager->m_curTargetEpisode()->m_toCollectItems();
    EXPECT_EQ(missing.size(), 9u);
    EXPECT_EQ(missing.front(), "PuzzleItem_1_2");
    EXPECT_EQ(manager->GetEpisodeDataByName("Episode_2")->m_episodeName, "Episode_2");
    EXPECT_EQ(manager->GetEpisodeDataByName("Episode_4"), nullptr);
}

// Without a piece to drop the timer's end drops nothing and the cycle rests until play starts again.
TEST_F(PuzzleManagerTest, ATimerThatFindsNoPieceToDropEndsTheCycle) {
    struct Case {
        const char* what;
        bool emptyEpisode;
        bool logged;
    };
    const Case cases[] = {
        {"a target that misses nothing", true, true},
        {"no target, every episode complete", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.emptyEpisode) {
            // Create is not called on this record, so its item list stays empty: a target with
            // nothing to drop.
            auto empty = std::make_shared<PuzzleEpisodeData>();
            empty->m_episodeName = "Empty";
            episodes = {empty};
            Start({});
        } else {
            // Both cases run on the same fixture object and SetUp does not reset the list, so the
            // three episodes are put back by hand.
            episodes = {Episode(1), Episode(2), Episode(3)};
            Start({{"Unlock_Episode_1", true}, {"Unlock_Episode_2", true}, {"Unlock_Episode_3", true}});
        }
        size_t mark = LogMark();
        StartPlay();
        ASSERT_TRUE(drops->IsTimerPending());
        // Just past the ten seconds of the timer, so it has ended and a new one would be seen as
        // pending.
        Seconds(10.5);
        EXPECT_FALSE(drops->IsTimerPending());
        std::vector<std::string> lines = LogsSince(mark);
        // The message is logged only when there is a target with no missing piece. With no target
        // at all the cycle ends in silence.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), PuzzleDropManager::NO_PIECE_MESSAGE),
                  c.logged ? 1 : 0);
        state->ChangeState(GameState::State::Paused);
        state->ChangeState(GameState::State::Running);
        EXPECT_FALSE(drops->IsTimerPending()) << "a return from a pause is no new start";
    }
}

}  // namespace
