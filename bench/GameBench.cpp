// `coinpusher-bench game --coins N --seconds S`: the whole game headless, the
// board filled to N coins, an auto-player tapping as fast as the coin queue
// allows. Reports the frame's cost and how much of it is the physics step.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include <btBulletDynamicsCommon.h>

#include "bench/BenchGame.h"
#include "bench/BenchRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "game/content/GameContent.h"
#include "game/content/items/BoardItemLooks.h"
#include "game/content/machine/Machine3Layout.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/economy/PlayerData.h"
#include "game/framework/Finder.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"
#include "game/play/GamePlayScene.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;

// Brackets the physics system's step (Order just below and above it) to time it.
class StepTimer : public engine::EngineSystem {
public:
    StepTimer(int order, Clock::time_point* start, double* total)
        : m_order(order), m_start(start), m_total(total) {}
    int Order() const override { return m_order; }
    void FixedStep(float) override {
        if (m_total)
            *m_total += std::chrono::duration<double>(Clock::now() - *m_start).count();
        else
            *m_start = Clock::now();
    }

private:
    int m_order;
    Clock::time_point* m_start;
    double* m_total;
};

// The same table, pusher and coins built straight on Bullet with its default
// settings, stepped as the game steps: what the game's physics is compared with.
class RawTwin {
public:
    RawTwin() : m_dispatcher(&m_config), m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_config) {
        m_world.setGravity({0, -9.81f, 0});
        using L = Content::Machine3Layout;
        float depth = L::TABLE_FRONT_Z - L::TABLE_BACK_Z;
        AddBox({L::TABLE_HALF_WIDTH, L::TABLE_THICKNESS / 2, depth / 2},
               {0, -L::TABLE_THICKNESS / 2, (L::TABLE_BACK_Z + L::TABLE_FRONT_Z) / 2}, 0);
        for (float side : {-1.0f, 1.0f})
            AddBox({L::SIDE_EDGE_THICKNESS / 2, L::SIDE_EDGE_HEIGHT / 2, depth / 2},
                   {side * L::TABLE_HALF_WIDTH, L::SIDE_EDGE_HEIGHT / 2,
                    (L::TABLE_BACK_Z + L::TABLE_FRONT_Z) / 2},
                   0);
        m_pusher = AddBox({L::PUSHER_WIDTH / 2, L::PUSHER_HEIGHT / 2, L::PUSHER_DEPTH / 2},
                          PusherAt(m_pusherFront), 0);
        m_pusher->setCollisionFlags(m_pusher->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        m_pusher->setActivationState(DISABLE_DEACTIVATION);
        m_coin = std::make_unique<btCylinderShape>(btVector3(Content::BoardItemLooks::COIN_RADIUS,
                                                             Content::BoardItemLooks::COIN_THICKNESS / 2,
                                                             Content::BoardItemLooks::COIN_RADIUS));
    }
    ~RawTwin() {
        for (int i = m_world.getNumCollisionObjects() - 1; i >= 0; --i) {
            btCollisionObject* o = m_world.getCollisionObjectArray()[i];
            m_world.removeCollisionObject(o);
            if (auto* body = btRigidBody::upcast(o)) delete body->getMotionState();
            delete o;
        }
    }
    void AddCoin(const engine::Vector3& p, const engine::Quaternion& q) {
        btVector3 inertia;
        m_coin->calculateLocalInertia(1, inertia);
        auto* motion =
            new btDefaultMotionState(btTransform(btQuaternion(q.x, q.y, q.z, q.w), {p.x, p.y, p.z}));
        auto* body =
            new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(1, motion, m_coin.get(), inertia));
        m_world.addRigidBody(body);
    }
    // Steps as the game does for `steps` physics steps of `dt`; seconds it took.
    double Run(int steps, float dt) {
        using L = Content::Machine3Layout;
        auto start = Clock::now();
        for (int i = 0; i < steps; ++i) {
            float target = m_toTarget ? L::PUSHER_FRONT_TARGET_Z : L::PUSHER_FRONT_START_Z;
            float next = target > m_pusherFront ? std::min(target, m_pusherFront + 0.65f * dt)
                                                : std::max(target, m_pusherFront - 0.65f * dt);
            if (next == target) m_toTarget = !m_toTarget;
            m_pusherFront = next;
            m_pusher->getMotionState()->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), PusherAt(next)));
            m_world.stepSimulation(dt, 0, dt);
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    static btVector3 PusherAt(float front) {
        using L = Content::Machine3Layout;
        return {0, L::PUSHER_HEIGHT / 2, front - L::PUSHER_DEPTH / 2};
    }
    btRigidBody* AddBox(const btVector3& half, const btVector3& at, float mass) {
        m_shapes.push_back(std::make_unique<btBoxShape>(half));
        auto* motion = new btDefaultMotionState(btTransform(btQuaternion::getIdentity(), at));
        auto* body =
            new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(mass, motion, m_shapes.back().get()));
        m_world.addRigidBody(body);
        return body;
    }

    btDefaultCollisionConfiguration m_config;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::unique_ptr<btCylinderShape> m_coin;
    btRigidBody* m_pusher = nullptr;
    float m_pusherFront = Content::Machine3Layout::PUSHER_FRONT_START_Z;
    bool m_toTarget = true;
};

int Run(const std::vector<std::string>& args) {
    int coins = std::stoi(BenchArg(args, "--coins", "300"));
    double seconds = std::stod(BenchArg(args, "--seconds", "20"));
    std::filesystem::path dir = bench_game::PrepareRun("coinpusher-bench-game");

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
        if (!bench_game::StepUntilPlayable(engine)) {
            std::fprintf(stderr, "the game did not start\n");
            return 1;
        }
        GamePlayScene* scene = GamePlayScene::Instance();
        bench_game::FillBoard(coins);
        engine.StepFrames(180);  // let the heap settle before measuring
        ItemManager* items = Finder::FindObjectInCached<ItemManager>();
        int settled = items ? items->GetOnBoardItemList().Count() : 0;
        // The raw twin starts from the same heap.
        RawTwin raw;
        if (items)
            for (GameItem* item : items->GetOnBoardItemList().ToVector())
                raw.AddCoin(item->GetNode()->GetPosition(), item->GetNode()->GetRotation());

        std::mt19937 random(7);
        DropRegionInfo* region = Finder::FindObjectInCached<DropRegionInfo>();
        Inventory* inventory = Player::Instance() ? Player::Instance()->GetInventory() : nullptr;
        int frames = static_cast<int>(seconds / dt);
        physicsSeconds = 0;
        auto start = Clock::now();
        for (int i = 0; i < frames; ++i) {
            if (inventory && inventory->GetVirtualItem(VirtualItemType::Coin) < 50)
                inventory->ChangeVirtualItem(VirtualItemType::Coin, 50,
                                             InventoryItemReasonType::Regeneration);
            if (region) scene->OnPlayerTouch(region->GetRandomInputDropPosition());
            engine.Step(dt);
        }
        double total = std::chrono::duration<double>(Clock::now() - start).count();
        int steps = static_cast<int>(frames * dt / engine.GetTime().fixedDeltaTime);
        double rawMsPerFrame = raw.Run(steps, engine.GetTime().fixedDeltaTime) * 1e3 / frames;
        double msPerFrame = total * 1e3 / frames;
        const PlayerData* record = Player::Instance() ? Player::Instance()->m_playerData() : nullptr;
        int paid = record ? record->coinFromCollected : 0;
        double physicsMs = physicsSeconds * 1e3 / frames;
        std::printf(
            "{\"scene\":\"game\",\"coins\":%d,\"ms_per_frame\":%.3f,\"physics_ms_per_frame\":%.3f,"
            "\"raw_bullet_ratio\":%.3f,\"logic_over_physics\":%.3f,\"realtime_factor\":%.2f,\"on_board_at_"
            "start\":%d,\"on_board_at_end\":%d,\"coins_paid\":%d}\n",
            coins, msPerFrame, physicsMs, rawMsPerFrame > 0 ? physicsMs / rawMsPerFrame : 0.0,
            physicsMs > 0 ? (msPerFrame - physicsMs) / physicsMs : 0.0, (1000.0 / 60.0) / msPerFrame, settled,
            items ? items->GetOnBoardItemList().Count() : 0, paid);
    }
    engine.RemoveSystem(&before);
    engine.RemoveSystem(&after);
    engine.RemoveSystem(&input);
    std::filesystem::remove_all(dir);
    return 0;
}

BenchRegistrar g_game("game", Run);

}  // namespace
