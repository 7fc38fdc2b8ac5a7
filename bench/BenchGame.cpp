#include "bench/BenchGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/WallClock.h"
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
    std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Device::SetPersistentDataPath(dir.string());
    engine::WallClock::SetVirtual(engine::WallClock::NowUtcMicros());
    engine::Log::Memory();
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
    for (int i = 0; i < 3000 && !playable(); ++i)
        engine.Step(1.0 / 60.0);
    return playable();
}

void FillBoard(int coins, int maxLayers) {
    ItemManager* items = Finder::FindObjectInCached<ItemManager>();
    if (!items) return;
    using L = Content::Machine3Layout;
    const float step = 1.05f;
    int have = items->GetOnBoardItemList().Count();
    for (int layer = 0; have < coins && layer < maxLayers; ++layer)
        for (float z = L::BOARD_BACK_Z + 0.6f; have < coins && z < L::BOARD_FRONT_Z - 0.5f; z += step)
            for (float x = -L::BOARD_HALF_WIDTH + 0.6f; have < coins && x < L::BOARD_HALF_WIDTH - 0.5f;
                 x += step) {
                auto* coin = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
                if (!coin) return;
                float jitter = (layer % 2) * step * 0.5f;
                coin->GetNode()->SetPosition({x + jitter * 0.5f, 0.12f + layer * 0.17f, z + jitter});
                items->AddOnBoardGameItem(coin);
                ++have;
            }
}

}  // namespace bench_game
