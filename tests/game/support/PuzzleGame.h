#pragma once
#include <gtest/gtest.h>
#include "game/framework/RandomHelper.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/io/WorkQueue.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/GameContent.h"
#include "game/content/machine/Machine3Layout.h"
#include "game/features/PuzzleDropManager.h"
#include "game/features/PuzzleManager.h"
#include "game/framework/Finder.h"
#include "game/framework/RandomHelper.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"
#include "game/play/GamePlayScene.h"
#include "game/storage/FileIoUtility.h"
#include "game/storage/Hashtable.h"
#include "tests/game/support/DailyRewardClaimed.h"
#include "tests/support/EngineTest.h"

namespace game_test {

// The whole game in process, headless, with the puzzle pieces it drops moved
// off the table by hand: over the front edge (collected) or off a side (lost).
class PuzzleGame : public testing_support::EngineTest {
protected:
    using GameItem = TavrelGame::GameShuvel::GameItem;
    using PuzzleManager = TavrelGame::GameShuvel::PuzzleManager;
    using PuzzleDropManager = TavrelGame::GameShuvel::PuzzleDropManager;

    void TearDown() override {
        content.reset();
        EngineTest::TearDown();
    }
    // Boots the game (again) on the data folder as it stands, up to the first tap taken.
    void StartGame() {
        content.reset();
        engine::WorkQueue::Shared().WaitIdle();
        ::game_test::ClaimTodaysDailyReward(dataDir);
        content = std::make_unique<TavrelGame::GameShuvel::GameContent>(*engine, true);
        content->Start();
        for (int i = 0; i < 1200 && !Playable(); ++i)
            Frames(1);
        ASSERT_TRUE(Playable());
        ASSERT_TRUE(PuzzleManager::Instance() && PuzzleManager::Instance()->m_isLoaded());
    }
    static bool Playable() {
        auto* scene = TavrelGame::GameShuvel::GamePlayScene::Instance();
        return scene && scene->m_interactionEnable;
    }
    // A settings file that keeps the pause between drops short, for the tests that collect whole episodes.
    void StoreShortPause() {
        TavrelGame::Hashtable table;
        table.Set("PUZZLE_LEFT_TIME", 1.0f);
        ASSERT_TRUE(TavrelGame::FileIoUtility::SaveFile(dataDir + "/savedata.bin", table));
    }
    static std::string Target() {
        const auto* target = PuzzleManager::Instance()->m_curTargetEpisode();
        return target ? target->m_episodeData()->m_episodeName : "none";
    }
    // The puzzle pieces lying on the table.
    static std::vector<GameItem*> PiecesOnBoard() {
        std::vector<GameItem*> pieces;
        auto* items = TavrelGame::Finder::FindObjectInCached<TavrelGame::GameShuvel::ItemManager>();
        for (GameItem* item : items->GetOnBoardItemList())
            if (item->m_itemGroup() == TavrelGame::GameShuvel::GameItemGroup::Puzzle) pieces.push_back(item);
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
        using L = TavrelGame::GameShuvel::Content::Machine3Layout;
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
        // A piece lost over a side must stay lost: no luck pays it (the side gift's draw fails).
        if (!overTheFront) TavrelGame::RandomHelper::SetValueSource([] { return 1.0f; });
        for (int i = 0; i < 600 && !PuzzleDropManager::Instance()->m_curDropList().empty(); ++i)
            Frames(1);
        if (!overTheFront) TavrelGame::RandomHelper::SetValueSource({});
        ASSERT_TRUE(PuzzleDropManager::Instance()->m_curDropList().empty())
            << "the piece never left the table";
    }
    // Drops, and collects over the front, every missing piece of the target.
    void CollectTheTarget() {
        std::string episode = Target();
        while (Target() == episode) {
            ASSERT_NE(NextPiece(), "");
            PushOff(true);
        }
    }

    std::unique_ptr<TavrelGame::GameShuvel::GameContent> content;
};

}  // namespace game_test
