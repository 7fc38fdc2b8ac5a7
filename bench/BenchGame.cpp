/*
 * Brings the whole game to a repeatable, heavily loaded state for the benches. PrepareRun comes
 * first, before the engine and the game content start; StepUntilPlayable then runs the start-up,
 * and only after that is there a board for FillBoard to heap. A bench that wants more room calls
 * WidenTable and hands FillBoard the same scale. The helpers keep no state of their own: they find
 * the running game through its global lookups.
 */
#include "bench/BenchGame.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/WallClock.h"
#include "game/content/Machine3Scene.h"
#include "game/content/machine/Machine3Layout.h"
#include "game/features/DailyRewardUtility.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/Finder.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"
#include "game/play/GamePlayScene.h"

namespace bench_game {

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;

std::filesystem::path PrepareRun(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    // mkdtemp replaces the X's in pattern itself, so pattern names the new folder afterwards. If
    // it fails, a fixed name is used, which create_directories below has to make.
    std::filesystem::path dir = mkdtemp(pattern.data()) ? std::filesystem::path(pattern)
                                                        : std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    engine::Device::SetPersistentDataPath(dir.string());
    engine::WallClock::SetVirtual(1798761600LL * 1000000);  // 2027-01-01T00:00:00Z: the same run every time
    engine::Log::Memory();
    // Comes after the data path and the clock are set, so that the claim belongs to this run's
    // folder and its virtual day.
    ClaimTodaysDailyReward();
    return dir;
}

void ClaimTodaysDailyReward() {
    DailyRewardUtility::AddSigninTime();
    DailyRewardUtility::SaveSignInData(false);
}

bool StepUntilPlayable(engine::Engine& engine) {
    auto playable = [] {
        return GamePlayScene::Instance() && GamePlayScene::Instance()->m_interactionEnable;
    };
    // 3000 frames of 1/60 s are 50 seconds of game time. The test runs before each step, so a game
    // that is already playable is not stepped.
    for (int i = 0; i < 3000 && !playable(); ++i)
        engine.Step(1.0 / 60.0);
    return playable();
}

// Items already on the board count towards `coins`, so a repeated call only tops the heap up. The
// result falls short of `coins` when the layers run out first.
int FillBoard(int coins, int maxLayers, float widthScale) {
    ItemManager* items = Finder::FindObjectInCached<ItemManager>();
    if (!items) return 0;
    using L = Content::Machine3Layout;
    const float step = 1.05f;
    // Keeps the margin between table edge and board edge at its normal width: scale 1 gives
    // BOARD_HALF_WIDTH, scale 2 gives that plus one TABLE_HALF_WIDTH.
    const float halfWidth = L::TABLE_HALF_WIDTH * widthScale - (L::TABLE_HALF_WIDTH - L::BOARD_HALF_WIDTH);
    int have = items->GetOnBoardItemList().Count();
    for (int layer = 0; have < coins && layer < maxLayers; ++layer)
        for (float z = L::BOARD_BACK_Z + 0.6f; have < coins && z < L::BOARD_FRONT_Z - 0.5f; z += step)
            for (float x = -halfWidth + 0.6f; have < coins && x < halfWidth - 0.5f; x += step) {
                auto* coin = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
                if (!coin) return have;
                // Odd layers shift by 0.525 in z and half that in x, so coins do not stand in
                // straight columns. Layer 0 starts at height 0.12, layer 1 at 0.29.
                float jitter = (layer % 2) * step * 0.5f;
                coin->GetNode()->SetPosition({x + jitter * 0.5f, 0.12f + layer * 0.17f, z + jitter});
                items->AddOnBoardGameItem(coin);
                ++have;
            }
    return have;
}

void WidenTable(float scale) {
    Machine3Scene::Parts parts = Machine3Scene::Current();
    if (!parts.root || scale == 1) return;
    // Everything that touches or catches the items; the items, the camera and the scenery stay as they are.
    for (const char* name : {"Table", "Pusher", "Wall", "Collector"})
        if (engine::Node* n = parts.root->Find(name)) {
            // Multiplies the current scale, so calls add up: 2 and then 2 again makes the parts
            // four times as wide. Height and depth stay.
            engine::Vector3 s = n->GetLocalScale();
            n->SetLocalScale({s.x * scale, s.y, s.z});
        }
}

}  // namespace bench_game
