// The puzzle drops in the whole game, headless on virtual time: a piece at a
// time through the drop queue, the pieces that leave the table, completion
// kept in "savedata.bin" across restarts and damage.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/WorkQueue.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/content/GameContent.h"
#include "game/content/machine/Machine3Layout.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/features/PuzzleDropManager.h"
#include "game/features/PuzzleManager.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"
#include "game/play/GamePlayScene.h"
#include "game/storage/FileIoUtility.h"
#include "game/storage/GameData.h"
#include "tests/support/EngineTest.h"

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;
using L = Content::Machine3Layout;

namespace {

class PuzzleDropTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        content.reset();
        EngineTest::TearDown();
    }
    // Boots the game (again) on the data folder as it stands, up to the first tap taken.
    void StartGame() {
        content.reset();
        engine::WorkQueue::Shared().WaitIdle();
        content = std::make_unique<GameContent>(*engine, true);
        content->Start();
        for (int i = 0; i < 1200 && !Playable(); ++i)
            Frames(1);
        ASSERT_TRUE(Playable());
        ASSERT_TRUE(Puzzles() && Puzzles()->m_isLoaded());
    }
    // A settings file that keeps the pause between drops short, for the tests that collect whole episodes.
    void StoreShortPause() {
        Hashtable table;
        table.Set("PUZZLE_LEFT_TIME", 1.0f);
        ASSERT_TRUE(FileIoUtility::SaveFile(dataDir + "/savedata.bin", table));
    }
    static bool Playable() { return GamePlayScene::Instance() && GamePlayScene::Instance()->m_interactionEnable; }
    static PuzzleManager* Puzzles() { return PuzzleManager::Instance(); }
    static PuzzleDropManager* Drops() { return PuzzleDropManager::Instance(); }
    static GameData* Settings() { return Finder::FindObjectInCached<GameData>(); }
    static Inventory* Wallet() { return Player::Instance()->GetInventory(); }
    static std::string Target() {
        const PuzzleEpisode* target = Puzzles()->m_curTargetEpisode();
        return target ? target->m_episodeData()->m_episodeName : "none";
    }
    // The puzzle pieces lying on the table, by name.
    static std::vector<GameItem*> PiecesOnBoard() {
        std::vector<GameItem*> pieces;
        for (GameItem* item : Finder::FindObjectInCached<ItemManager>()->GetOnBoardItemList())
            if (item->m_itemGroup() == GameItemGroup::Puzzle) pieces.push_back(item);
        return pieces;
    }
    // Steps until the next piece lies on the table; its name, or empty after `seconds`.
    std::string NextPiece(double seconds = 30) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            std::vector<GameItem*> pieces = PiecesOnBoard();
            if (!pieces.empty()) return pieces.front()->GetNode()->GetName();
            Frames(1);
        }
        return "";
    }
    // Moves the piece on the table where the pusher would: over the front edge, or off a side into the water.
    void PushOff(bool overTheFront) {
        std::vector<GameItem*> pieces = PiecesOnBoard();
        ASSERT_EQ(pieces.size(), 1u);
        GameItem* piece = pieces.front();
        engine::Vector3 at = overTheFront ? engine::Vector3{0, 0.3f, L::TABLE_FRONT_Z + 0.85f}
                                          : engine::Vector3{L::TABLE_HALF_WIDTH + 2, 0.3f, 0};
        piece->GetNode()->SetPosition(at);
        if (engine::Rigidbody* body = piece->m_rigidbody.Get()) {
            body->SetPosition(at);
            body->SetVelocity({});
        }
        for (int i = 0; i < 600 && !Drops()->m_curDropList().empty(); ++i)
            Frames(1);
        ASSERT_TRUE(Drops()->m_curDropList().empty()) << "the piece never left the table";
    }
    // Drops, and collects over the front, every missing piece of the target.
    void CollectTheTarget() {
        std::string episode = Target();
        while (Target() == episode) {
            ASSERT_NE(NextPiece(), "");
            PushOff(true);
        }
    }
    int DropsLogged(size_t mark) const {
        int n = 0;
        for (const std::string& line : LogsSince(mark))
            n += line.rfind("Drop puzzle ", 0) == 0 ? 1 : 0;
        return n;
    }

    std::unique_ptr<GameContent> content;
};

TEST_F(PuzzleDropTest, ANewPlayersFirstPieceDropsTenSecondsIntoPlayAndNoOtherWhileItLies) {
    size_t mark = LogMark();
    double running = -1, dropped = -1;
    GameState::m_onStateChangedEvent.Subscribe(this, [&](GameState::State, GameState::State to) {
        if (to == GameState::State::Running && running < 0) running = engine::Time::GetTime();
    });
    StartGame();
    GameState::m_onStateChangedEvent.Unsubscribe(this);
    EXPECT_EQ(Target(), "Episode_1");
    EXPECT_EQ(Settings()->GetValue("PUZZLE_LEFT_TIME"), SettingValue(10.0f));
    ASSERT_TRUE(Drops()->IsTimerPending());
    EXPECT_EQ(DropsLogged(mark), 0);
    for (int i = 0; i < 60 * 20 && dropped < 0; ++i) {
        Frames(1);
        if (DropsLogged(mark) > 0) dropped = engine::Time::GetTime();
    }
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
    Seconds(40);
    EXPECT_EQ(DropsLogged(mark), 1);
}

TEST_F(PuzzleDropTest, APieceLostInTheWaterComesAgainAndOneCollectedMakesTheNextComeAndCounts) {
    StartGame();
    ASSERT_EQ(NextPiece(), "PuzzleItem_1_1");
    PushOff(false);
    EXPECT_EQ(Wallet()->GetItemCount("PuzzleItem_1_1"), 0);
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
    ASSERT_EQ(NextPiece(), "PuzzleItem_2_4");

    // The restart: the piece on the table comes back with the board and still holds the next drop.
    StartGame();
    EXPECT_EQ(Target(), "Episode_2");
    EXPECT_EQ(Puzzles()->m_curTargetEpisode()->m_toCollectItems().size(), 7u);
    EXPECT_EQ(Wallet()->GetItemCount("PuzzleItem_2_3"), 1);
    EXPECT_TRUE(PuzzleManager::IsEpisodeComplete("Episode_1"));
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
    engine::WorkQueue::Shared().WaitIdle();
    const std::string file = GameData::GetFilePath();
    ASSERT_TRUE(engine::Files::Exists(file + ".old"));
    auto bytes = engine::Files::ReadAllBytes(file);
    ASSERT_TRUE(bytes && bytes->size() > 40);
    bytes->resize(bytes->size() / 2);  // torn
    ASSERT_TRUE(engine::Files::WriteAllBytes(file, *bytes));

    size_t mark = LogMark();
    StartGame();
    int warnings = 0;
    for (const engine::LogEntry& e : engine::Log::Memory().Entries(mark))
        warnings += e.level >= engine::LogLevel::Warning && e.message.find("savedata.bin") != std::string::npos;
    EXPECT_EQ(warnings, 1) << ::testing::PrintToString(LogsSince(mark));
    EXPECT_TRUE(Logged("using old file " + file + ".old"));
    EXPECT_EQ(Target(), "Episode_3") << "the held pieces complete the episode the old copy lacks";
    EXPECT_TRUE(PuzzleManager::IsEpisodeComplete("Episode_1"));
    EXPECT_TRUE(PuzzleManager::IsEpisodeComplete("Episode_2"));
    EXPECT_EQ(Puzzles()->m_curTargetEpisode()->m_toCollectItems().size(), 10u);
}

}  // namespace
