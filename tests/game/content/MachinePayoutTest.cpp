// The machine as a whole pays: coins dropped behind the pusher push the heap
// over the front edge, as a player expects of a coin pusher.
#include <gtest/gtest.h>

#include "game/content/GameContent.h"
#include "game/framework/Finder.h"
#include "game/framework/RandomHelper.h"

#include "game/economy/Player.h"
#include "game/economy/PlayerData.h"
#include "game/machine/DropRegionInfo.h"
#include "game/play/GamePlayScene.h"
#include "tests/game/support/DailyRewardClaimed.h"
#include "tests/support/EngineTest.h"

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;

namespace {

class MachinePayoutTest : public testing_support::EngineTest {};

TEST_F(MachinePayoutTest, SteadyDroppingPushesCoinsOverTheFrontEdge) {
    // The drop spots are drawn: a fixed seed keeps the run repeatable.
    RandomHelper::Seed(1);
    ::game_test::ClaimTodaysDailyReward(dataDir);
    GameContent content(*engine, true);
    content.Start();
    for (int i = 0;
         i < 1200 && !(GamePlayScene::Instance() && GamePlayScene::Instance()->m_interactionEnable); ++i)
        Frames(1);
    GamePlayScene* scene = GamePlayScene::Instance();
    ASSERT_TRUE(scene && scene->m_interactionEnable);
    DropRegionInfo* region = Finder::FindObjectInCached<DropRegionInfo>();
    ASSERT_NE(region, nullptr);
    const PlayerData* record = Player::Instance()->m_playerData();
    int paidBefore = record->coinFromCollected;
    // A minute of tapping as fast as the coin queue allows: about 60 coins go in.
    // The heap is chaotic (the pay-out over a minute ranged from 20 to 53 over
    // two dozen seeds), so the bar is set well below the worst of them.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        scene->OnPlayerTouch(region->GetRandomInputDropPosition());
        Frames(1);
    }
    EXPECT_GE(record->coinFromCollected - paidBefore, 10);
}

}  // namespace
