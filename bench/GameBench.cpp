// `coinpusher-bench game --coins N --seconds S`: the whole game headless, the
// board filled to N coins, an auto-player tapping as fast as the coin queue
// allows. Reports the frame's cost and how much of it is the physics step.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "bench/BenchRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/WallClock.h"
#include "game/content/GameContent.h"
#include "game/content/machine/Machine3Layout.h"
#include "game/core/EntityFactory.h"
#include "game/core/Finder.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/economy/PlayerData.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/GameItem.h"
#include "game/machine/GamePlayScene.h"
#include "game/machine/ItemManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;

// Brackets the physics system's step (Order just below and above it) to time it.
class StepTimer : public engine::EngineSystem {
public:
    StepTimer(int order, Clock::time_point* start, double* total) : m_order(order), m_start(start), m_total(total) {}
    int Order() const override { return m_order; }
    void FixedStep(float) override {
        if (m_total) *m_total += std::chrono::duration<double>(Clock::now() - *m_start).count();
        else *m_start = Clock::now();
    }

private:
    int m_order;
    Clock::time_point* m_start;
    double* m_total;
};

void FillBoard(int coins) {
    ItemManager* items = Finder::FindObjectInCached<ItemManager>();
    if (!items) return;
    using L = Content::Machine3Layout;
    const float step = 1.05f;
    int have = items->GetOnBoardItemList().Count();
    for (int layer = 0; have < coins && layer < 12; ++layer)
        for (float z = L::BOARD_BACK_Z + 0.6f; have < coins && z < L::BOARD_FRONT_Z - 0.5f; z += step)
            for (float x = -L::BOARD_HALF_WIDTH + 0.6f; have < coins && x < L::BOARD_HALF_WIDTH - 0.5f; x += step) {
                auto* coin = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
                if (!coin) return;
                float jitter = (layer % 2) * step * 0.5f;
                coin->GetNode()->SetPosition({x + jitter * 0.5f, 0.12f + layer * 0.17f, z + jitter});
                items->AddOnBoardGameItem(coin);
                ++have;
            }
}

int Run(const std::vector<std::string>& args) {
    int coins = std::stoi(BenchArg(args, "--coins", "300"));
    double seconds = std::stod(BenchArg(args, "--seconds", "20"));
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "coinpusher-bench-game";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Device::SetPersistentDataPath(dir.string());
    engine::WallClock::SetVirtual(engine::WallClock::NowUtcMicros());
    engine::Log::Memory();  // the log stays in memory only: no console noise in the figures

    engine::Engine engine;
    engine::InputSystem input;
    engine.AddSystem(&input);
    double physicsSeconds = 0;
    Clock::time_point stepStart;
    StepTimer before(engine::PhysicsWorld::ORDER - 1, &stepStart, nullptr);
    StepTimer after(engine::PhysicsWorld::ORDER + 1, &stepStart, &physicsSeconds);
    engine.AddSystem(&before);
    engine.AddSystem(&after);
    {
        GameContent content(engine, true);
        content.Start();
        const double dt = 1.0 / 60.0;
        for (int i = 0; i < 3000 && !(GamePlayScene::Instance() && GamePlayScene::Instance()->m_interactionEnable); ++i)
            engine.Step(dt);
        GamePlayScene* scene = GamePlayScene::Instance();
        if (!scene || !scene->m_interactionEnable) {
            std::fprintf(stderr, "the game did not start\n");
            return 1;
        }
        FillBoard(coins);
        engine.StepFrames(180);  // let the heap settle before measuring
        ItemManager* items = Finder::FindObjectInCached<ItemManager>();
        int settled = items ? items->GetOnBoardItemList().Count() : 0;

        std::mt19937 random(7);
        DropRegionInfo* region = Finder::FindObjectInCached<DropRegionInfo>();
        Inventory* inventory = Player::Instance() ? Player::Instance()->GetInventory() : nullptr;
        int frames = static_cast<int>(seconds / dt);
        physicsSeconds = 0;
        auto start = Clock::now();
        for (int i = 0; i < frames; ++i) {
            if (inventory && inventory->GetVirtualItem(VirtualItemType::Coin) < 50)
                inventory->ChangeVirtualItem(VirtualItemType::Coin, 50, InventoryItemReasonType::Regeneration);
            if (region) scene->OnPlayerTouch(region->GetRandomInputDropPosition());
            engine.Step(dt);
        }
        double total = std::chrono::duration<double>(Clock::now() - start).count();
        double msPerFrame = total * 1e3 / frames;
        const PlayerData* record = Player::Instance() ? Player::Instance()->m_playerData() : nullptr;
        int paid = record ? record->coinFromCollected : 0;
        double physicsMs = physicsSeconds * 1e3 / frames;
        std::printf(
            "{\"scene\":\"game\",\"coins\":%d,\"ms_per_frame\":%.3f,\"physics_ms_per_frame\":%.3f,"
            "\"logic_over_physics\":%.3f,\"realtime_factor\":%.2f,\"on_board_at_start\":%d,\"on_board_at_end\":%d,\"coins_paid\":%d}\n",
            coins, msPerFrame, physicsMs, physicsMs > 0 ? (msPerFrame - physicsMs) / physicsMs : 0.0,
            (1000.0 / 60.0) / msPerFrame, settled, items ? items->GetOnBoardItemList().Count() : 0, paid);
    }
    engine.RemoveSystem(&before);
    engine.RemoveSystem(&after);
    engine.RemoveSystem(&input);
    std::filesystem::remove_all(dir);
    return 0;
}

BenchRegistrar g_game("game", Run);

}  // namespace
