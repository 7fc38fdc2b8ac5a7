// The puzzle drops in the whole game, headless on virtual time: a piece at a
// time through the drop queue, the pieces that leave the table, completion
// kept in "savedata.bin" across restarts and damage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/WorkQueue.h"
#include "engine/time/Time.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/framework/GameState.h"
#include "game/storage/GameData.h"
#include "tests/game/support/PuzzleGame.h"

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;

namespace {

// Drives the full game through the fixture's helpers and checks the result in the singletons, the
// wallet and the log. A test starts the game, waits for a piece with NextPiece and ends its stay
// on the table with PushOff, where true collects it and false loses it. Files that must be loaded
// are written before StartGame. A second StartGame within a test is the restart, so what survives
// it came from the data directory.
class PuzzleDropTest : public game_test::PuzzleGame {
protected:
    // These accessors look the object up on each call and keep no pointer, so after a restart they
    // reach the objects of the new run.
    static PuzzleManager* Puzzles() { return PuzzleManager::Instance(); }
    static PuzzleDropManager* Drops() { return PuzzleDropManager::Instance(); }
    static GameData* Settings() { return Finder::FindObjectInCached<GameData>(); }
    static Inventory* Wallet() { return Player::Instance()->GetInventory(); }
    // Counts the lines since the mark that begin with the prefix. Searching backwards from
    // position 0 can match only at the very start, so a line that has the words further in is not
    // counted.
    int DropsLogged(size_t mark) const {
        int n = 0;
        for (const std::string& line : LogsSince(mark))
            n += line.rfind("Drop puzzle ", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(PuzzleDropTest, ANewPlayersFirstPieceDropsTenSecondsIntoPlayAndNoOtherWhileItLies) {
    size_t mark = LogMark();
    double running = -1, dropped = -1;
    // Subscribed before StartGame because play begins inside that call. The check for a negative
    // value keeps the first entry into Running, and the handler is removed before the pause
    // further down.
    GameState::m_onStateChangedEvent.Subscribe(this, [&](GameState::State, GameState::State to) {
        if (to == GameState::State::Running && running < 0) running = engine::Time::GetTime();
    });
    StartGame();
    GameState::m_onStateChangedEvent.Unsubscribe(this);
    EXPECT_EQ(Target(), "Episode_1");
    EXPECT_EQ(Settings()->GetValue("PUZZLE_LEFT_TIME"), SettingValue(10.0f));
    ASSERT_TRUE(Drops()->IsTimerPending());
    EXPECT_EQ(DropsLogged(mark), 0);
    // At 60 frames a second this waits at most 20 seconds. If nothing drops, the value stays -1
    // and the lower bound below fails.
    for (int i = 0; i < 60 * 20 && dropped < 0; ++i) {
        Frames(1);
        if (DropsLogged(mark) > 0) dropped = engine::Time::GetTime();
    }
    // With the start unset at -1, a drop at 12 would give a wait of 13, so the difference means
    // nothing without this check.
    ASSERT_GE(running, 0);
    EXPECT_EQ(NextPiece(), "PuzzleItem_1_1");
    // The timer, then the queue's start and the task's first frames.
    EXPECT_GE(dropped - running, 10.0);
    EXPECT_LT(dropped - running, 10.1);
    EXPECT_EQ(Drops()->m_curDropList(), std::vector<std::string>{"PuzzleItem_1_1"});

    // A pause and a return, and a long while: the piece on the table holds the next one back.
    auto* state = Finder::FindObjectInCached<GameState>();
    state->ChangeState(GameState::State::Paused);
    state->ChangeState(GameState::State::Running);
    EXPECT_FALSE(Drops()->IsTimerPending());
    // Four times the ten-second pause. The count still starts at the first mark, so 1 means that
    // no second piece followed.
    Seconds(40);
    EXPECT_EQ(DropsLogged(mark), 1);
}

TEST_F(PuzzleDropTest, APieceLostInTheWaterComesAgainAndOneCollectedMakesTheNextComeAndCounts) {
    StartGame();
    ASSERT_EQ(NextPiece(), "PuzzleItem_1_1");
    PushOff(false);
    EXPECT_EQ(Wallet()->GetItemCount("PuzzleItem_1_1"), 0);
    // A lost piece starts the timer just as a collected one does, so the cycle cannot stall on a
    // loss.
    EXPECT_TRUE(Drops()->IsTimerPending());
    EXPECT_EQ(NextPiece(), "PuzzleItem_1_1") << "the lost piece is still missing";
    PushOff(true);
    EXPECT_EQ(Wallet()->GetItemCount("PuzzleItem_1_1"), 1);
    EXPECT_EQ(Puzzles()->m_curTargetEpisode()->m_toCollectItems().front(), "PuzzleItem_1_2");
    EXPECT_EQ(NextPiece(), "PuzzleItem_1_2");
}

TEST_F(PuzzleDropTest, TheLastPieceCompletesTheEpisodeTheNextIsTargetedAndARestartKeepsIt) {
    // Episode 2's first two pieces are held already: they are not dropped again.
    ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::Join(dataDir, "inventory.bin"),
                                            R"({"PuzzleItem_2_1":1,"PuzzleItem_2_2":1,"PuzzleItem_1_5":1})"));
    StoreShortPause();
    StartGame();
    CollectTheTarget();
    EXPECT_EQ(Settings()->GetValue("Unlock_Episode_1"), SettingValue(true));
    EXPECT_EQ(Target(), "Episode_2");
    EXPECT_EQ(NextPiece(), "PuzzleItem_2_3");
    PushOff(true);
    // The restart checks below rest on this piece lying on the table, dropped but not collected.
    ASSERT_EQ(NextPiece(), "PuzzleItem_2_4");

    // The restart: the piece on the table comes back with the board and still holds the next drop.
    StartGame();
    EXPECT_EQ(Target(), "Episode_2");
    // Ten pieces less the three held, 1 to 3. The fourth lies on the table and still counts as
    // missing.
    EXPECT_EQ(Puzzles()->m_curTargetEpisode()->m_toCollectItems().size(), 7u);
    EXPECT_EQ(Wallet()->GetItemCount("PuzzleItem_2_3"), 1);
    EXPECT_TRUE(PuzzleManager::IsEpisodeComplete("Episode_1"));
    EXPECT_EQ(Drops()->m_curDropList(), std::vector<std::string>{"PuzzleItem_2_4"});
    EXPECT_FALSE(Drops()->IsTimerPending());
}

TEST_F(PuzzleDropTest, APieceOfACompletedEpisodeIsNeverDroppedAndAfterTheLastEpisodeNothingIs) {
    StoreShortPause();
    StartGame();
    for (int episode = 1; episode <= 3; ++episode)
        CollectTheTarget();
    EXPECT_EQ(Target(), "none");
    size_t mark = LogMark();
    Seconds(60);
    EXPECT_EQ(DropsLogged(mark), 0);
    // A count of exactly 1 fails both for a piece that was skipped and for one that was given
    // twice.
    for (int e = 1; e <= 3; ++e)
        for (int p = 1; p <= 10; ++p)
            EXPECT_EQ(Wallet()->GetItemCount("PuzzleItem_" + std::to_string(e) + "_" + std::to_string(p)), 1)
                << "each piece dropped and counted once";
}

TEST_F(PuzzleDropTest, ADamagedSettingsFileFallsBackToTheOldCopyWithOneLineAndLosesNothing) {
    StoreShortPause();
    StartGame();
    CollectTheTarget();
    CollectTheTarget();  // the second save: the old copy holds the first completion only
    ASSERT_EQ(Target(), "Episode_3");
    content.reset();
    // Queued writes must finish before the file is damaged, or a late save could put a whole file
    // over the torn one.
    engine::WorkQueue::Shared().WaitIdle();
    const std::string file = GameData::GetFilePath();
    ASSERT_TRUE(engine::Files::Exists(file + ".old"));
    auto bytes = engine::Files::ReadAllBytes(file);
    ASSERT_TRUE(bytes && bytes->size() > 40);
    bytes->resize(bytes->size() / 2);  // torn
    ASSERT_TRUE(engine::Files::WriteAllBytes(file, *bytes));

    // Marked after the damage, so only the second start's lines are counted.
    size_t mark = LogMark();
    StartGame();
    int warnings = 0;
    for (const engine::LogEntry& e : engine::Log::Memory().Entries(mark))
        warnings +=
            e.level >= engine::LogLevel::Warning && e.message.find("savedata.bin") != std::string::npos;
    EXPECT_EQ(warnings, 1) << ::testing::PrintToString(LogsSince(mark));
    EXPECT_TRUE(Logged("using old file " + file + ".old"));
    EXPECT_EQ(Target(), "Episode_3") << "the held pieces complete the episode the old copy lacks";
    EXPECT_TRUE(PuzzleManager::IsEpisodeComplete("Episode_1"));
    EXPECT_TRUE(PuzzleManager::IsEpisodeComplete("Episode_2"));
    // All ten are missing, so the recovery credited no piece of Episode_3.
    EXPECT_EQ(Puzzles()->m_curTargetEpisode()->m_toCollectItems().size(), 10u);
}

}  // namespace
