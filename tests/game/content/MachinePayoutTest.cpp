// The machine as a whole pays: coins dropped behind the pusher push the heap
// over the front edge, as a player expects of a coin pusher.
#include <gtest/gtest.h>

#include "game/content/GameContent.h"
#include "game/core/Finder.h"
#include "game/economy/Player.h"
#include "game/economy/PlayerData.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/GamePlayScene.h"
#include "tests/support/EngineTest.h"

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;

namespace {

class MachinePayoutTest : public testing_support::EngineTest {};

TEST_F(MachinePayoutTest, SteadyDroppingPushesCoinsOverTheFrontEdge) {
    GameContent content(*engine, true);
    content.Start();
    for (int i = 0; i < 1200 && !(GamePlayScene::Instance() && GamePlayScene::Instance()->m_interactionEnable); ++i)
        Frames(1);
    GamePlayScene* scene = GamePlayScene::Instance();
    ASSERT_TRUE(scene && scene->m_interactionEnable);
    DropRegionInfo* region = Finder::FindObjectInCached<DropRegionInfo>();
    ASSERT_NE(region, nullptr);
    const PlayerData* record = Player::Instance()->m_playerData();
    int paidBefore = record->coinFromCollected;
    // Thirty seconds of tapping as fast as the coin queue allows: about 30 coins go in.
    for (int frame = 0; frame < 30 * 60; ++frame) {
        scene->OnPlayerTouch(region->GetRandomInputDropPosition());
        Frames(1);
    }
    EXPECT_GE(record->coinFromCollected - paidBefore, 10);
}

}  // namespace
