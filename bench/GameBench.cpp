// `coinpusher-bench game --coins N --seconds S [--width W]`: the whole game
// headless, the board filled to N coins (on a table W times the game's width;
// by default wide enough that N coins lie as deep as 300 on the game's table),
// an auto-player tapping as fast as the coin queue allows. Reports the frame's
// cost, how much of it is the physics step, and that step against Bullet out
// of the box on the same machine, stepped between the frames; and how many
// coins the table holds at the start and the end. --seed S seeds the game's
// draws; --wake-on-contact 0 and --early-reject 0 turn those rules off;
// --twin 0 leaves the raw-Bullet twin out (to profile the game alone).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/BenchGame.h"
#include "bench/BenchRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "game/content/GameContent.h"
#include "game/content/Machine3Scene.h"
#include "game/content/items/BoardItemLooks.h"
#include "game/content/machine/Machine3Layout.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/economy/PlayerData.h"
#include "game/framework/Finder.h"
#include "game/framework/RandomHelper.h"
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
    // Two instances share one start time. The one with a null total writes it before the physics
    // step; the other adds the time since then to its total.
    StepTimer(int order, Clock::time_point* start, double* total)
        : m_order(order), m_start(start), m_total(total) {}
    int Order() const override { return m_order; }
    // Runs once per fixed step, so a frame with several steps adds several intervals and a frame
    // with none adds nothing.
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

// The same machine built straight on Bullet with its default settings and
// stepped alongside the game: what the game's physics is compared with. Its
// walls are the machine's solid boxes as they stand (widened or not), its
// kinematic ones (the pusher, the wall) follow the game's, every item the game
// puts on the table comes in as a coin where the game put it, and coins that
// fall below the table's edge are taken out, as the game collects them.
class RawTwin {
public:
    RawTwin() : m_dispatcher(&m_config), m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_config) {
        m_world.setGravity({0, -9.81f, 0});
        m_coin = std::make_unique<btCylinderShape>(btVector3(Content::BoardItemLooks::COIN_RADIUS,
                                                             Content::BoardItemLooks::COIN_THICKNESS / 2,
                                                             Content::BoardItemLooks::COIN_RADIUS));
        std::vector<engine::BoxCollider*> boxes;
        if (engine::Node* root = Machine3Scene::Current().root) root->GetComponentsInChildren(boxes);
        for (engine::BoxCollider* box : boxes) {
            if (box->IsTrigger() || !box->IsEnabled()) continue;
            engine::Rigidbody* body = box->GetAttachedRigidbody();
            if (body && !body->IsKinematic()) continue;
            engine::Bounds b = box->GetBounds();
            btRigidBody* object = AddBox(ToBt(b.extents), ToBt(b.center));
            if (body) {
                object->setCollisionFlags(object->getCollisionFlags() |
                                          btCollisionObject::CF_KINEMATIC_OBJECT);
                object->setActivationState(DISABLE_DEACTIVATION);
                m_followers.push_back({box, object});
            }
        }
    }
    ~RawTwin() {
        for (int i = m_world.getNumCollisionObjects() - 1; i >= 0; --i) {
            btCollisionObject* o = m_world.getCollisionObjectArray()[i];
            m_world.removeCollisionObject(o);
            if (auto* body = btRigidBody::upcast(o)) delete body->getMotionState();
            delete o;
        }
    }
    // New items on the table come in as coins.
    void TakeNewItems(const ItemManager& items) {
        for (GameItem* item : items.GetOnBoardItemList().ToVector())
            if (m_known.insert(item).second)
                AddCoin(item->GetNode()->GetPosition(), item->GetNode()->GetRotation());
    }
    // `steps` steps of `dt` with the kinematic boxes where the game's are; seconds it took.
    double Run(int steps, float dt) {
        auto start = Clock::now();
        for (const Follower& f : m_followers)
            f.object->getMotionState()->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), ToBt(f.box->GetBounds().center)));
        for (int i = 0; i < steps; ++i)
            m_world.stepSimulation(dt, 0, dt);
        for (size_t i = 0; i < m_coins.size();) {
            if (m_coins[i]->getWorldTransform().getOrigin().y() < FALLEN_Y) {
                m_world.removeRigidBody(m_coins[i]);
                delete m_coins[i]->getMotionState();
                delete m_coins[i];
                m_coins[i] = m_coins.back();
                m_coins.pop_back();
                continue;
            }
            ++i;
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    int CoinCount() const { return static_cast<int>(m_coins.size()); }

private:
    // Below the table's top by more than a coin's thickness: over an edge, on its way to be collected.
    static constexpr float FALLEN_Y = Content::Machine3Layout::FRONT_TRIGGER_TOP_Y;
    struct Follower {
        engine::BoxCollider* box;
        btRigidBody* object;
    };
    static btVector3 ToBt(const engine::Vector3& v) { return {v.x, v.y, v.z}; }
    void AddCoin(const engine::Vector3& p, const engine::Quaternion& q) {
        btVector3 inertia;
        m_coin->calculateLocalInertia(1, inertia);
        auto* motion =
            new btDefaultMotionState(btTransform(btQuaternion(q.x, q.y, q.z, q.w), {p.x, p.y, p.z}));
        auto* body =
            new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(1, motion, m_coin.get(), inertia));
        m_world.addRigidBody(body);
        m_coins.push_back(body);
    }
    btRigidBody* AddBox(const btVector3& half, const btVector3& at) {
        m_shapes.push_back(std::make_unique<btBoxShape>(half));
        auto* motion = new btDefaultMotionState(btTransform(btQuaternion::getIdentity(), at));
        auto* body =
            new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(0, motion, m_shapes.back().get()));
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
    std::vector<Follower> m_followers;
    std::vector<btRigidBody*> m_coins;
    std::unordered_set<const GameItem*> m_known;
};

// The game's table holds this many coins at a playing depth; more get a wider table.
constexpr int COINS_PER_TABLE = 300;

int Run(const std::vector<std::string>& args) {
    int coins = std::stoi(BenchArg(args, "--coins", "300"));
    double seconds = std::stod(BenchArg(args, "--seconds", "20"));
    const bool twin = BenchArg(args, "--twin", "1") != "0";
    float width =
        std::stof(BenchArg(args, "--width", std::to_string(std::max(1.0f, coins / float(COINS_PER_TABLE)))));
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
    int status = 0;
    // The game draws from the seed from its boot on (the offer cards' first
    // delays are drawn then), and again from it once the board is heaped.
    const auto seed = static_cast<uint32_t>(std::stoul(BenchArg(args, "--seed", "7")));
    RandomHelper::Seed(seed);
    {
        GameContent content(engine, true);
        content.Start();
        const double dt = 1.0 / 60.0;
        if (!bench_game::StepUntilPlayable(engine)) {
            std::fprintf(stderr, "the game did not start\n");
            return 1;
        }
        GamePlayScene* scene = GamePlayScene::Instance();
        if (engine::PhysicsWorld* w = engine::PhysicsWorld::Current()) {
            engine::PhysicsSettings settings = w->GetSettings();
            settings.wakeOnContact = BenchArg(args, "--wake-on-contact", "1") != "0";
            settings.cylinderEarlyReject = BenchArg(args, "--early-reject", "1") != "0";
            w->SetSettings(settings);
        }
        RandomHelper::Seed(seed);
        bench_game::WidenTable(width);
        int filled = bench_game::FillBoard(coins, 12, width);
        if (filled < coins)
            std::fprintf(stderr, "game: the table %.2f wide holds %d of the %d coins asked for\n", width,
                         filled, coins);
        engine.StepFrames(180);  // let the heap settle before measuring
        ItemManager* items = Finder::FindObjectInCached<ItemManager>();
        engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
        int onTableAtStart = items ? items->GetOnBoardItemList().Count() : 0;
        RawTwin raw;
        if (items && twin) raw.TakeNewItems(*items);

        DropRegionInfo* region = Finder::FindObjectInCached<DropRegionInfo>();
        Inventory* inventory = Player::Instance() ? Player::Instance()->GetInventory() : nullptr;
        const PlayerData* record = Player::Instance() ? Player::Instance()->m_playerData() : nullptr;
        const int paidBefore = record ? record->coinFromCollected : 0;
        int frames = static_cast<int>(seconds / dt);
        physicsSeconds = 0;
        if (world) world->ResetStats();
        double total = 0, rawSeconds = 0, awake = 0;
        engine::TimeState& time = engine.GetTime();
        for (int i = 0; i < frames; ++i) {
            if (inventory && inventory->GetVirtualItem(VirtualItemType::Coin) < 50)
                inventory->ChangeVirtualItem(VirtualItemType::Coin, 50,
                                             InventoryItemReasonType::Regeneration);
            if (region) scene->OnPlayerTouch(region->GetRandomInputDropPosition());
            const double fixedBefore = time.fixedTime;
            auto start = Clock::now();
            engine.Step(dt);
            total += std::chrono::duration<double>(Clock::now() - start).count();
            // The twin takes the same steps, between the game's frames, on what the game put on the table.
            const int steps =
                static_cast<int>(std::lround((time.fixedTime - fixedBefore) / time.fixedDeltaTime));
            if (items && twin) {
                raw.TakeNewItems(*items);
                rawSeconds += raw.Run(steps, time.fixedDeltaTime);
            }
            if (world && world->BodyCount() > 0)
                awake += static_cast<double>(world->AwakeBodyCount()) / world->BodyCount();
        }
        const double msPerFrame = total * 1e3 / frames, rawMsPerFrame = rawSeconds * 1e3 / frames;
        const double physicsMs = physicsSeconds * 1e3 / frames;
        const int paid = (record ? record->coinFromCollected : 0) - paidBefore;
        const engine::PhysicsStats stats = world ? world->Stats() : engine::PhysicsStats();
        auto share = [](uint64_t part, uint64_t whole) {
            return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
        };
        std::printf(
            "{\"scene\":\"game\",\"coins\":%d,\"table_width\":%.2f,\"coins_on_table\":{\"start\":%d,\"end\":%"
            "d},"
            "\"raw_bullet_coins_at_end\":%d,\"ms_per_frame\":%.3f,\"physics_ms_per_frame\":%.3f,"
            "\"raw_bullet_ms_per_frame\":%.3f,\"raw_bullet_ratio\":%.3f,\"logic_over_physics\":%.3f,"
            "\"realtime_factor\":%.2f,\"coins_paid_per_minute\":%.1f,\"awake_fraction\":%.3f,"
            "\"coin_pair_fallback_share\":%.3f,\"wakes_per_second\":%.1f,\"wakes_overlap_only_share\":%.3f}"
            "\n",
            coins, width, onTableAtStart, items ? items->GetOnBoardItemList().Count() : 0, raw.CoinCount(),
            msPerFrame, physicsMs, rawMsPerFrame, rawMsPerFrame > 0 ? physicsMs / rawMsPerFrame : 0.0,
            physicsMs > 0 ? (msPerFrame - physicsMs) / physicsMs : 0.0, (1000.0 / 60.0) / msPerFrame,
            paid * 60.0 / seconds, awake / frames, share(stats.cylinderFallbacks, stats.cylinderPairTests),
            stats.Wakes() / seconds, share(stats.wakesByOverlapOnly, stats.Wakes()));
    }
    engine.RemoveSystem(&before);
    engine.RemoveSystem(&after);
    engine.RemoveSystem(&input);
    std::filesystem::remove_all(dir);
    return status;
}

BenchRegistrar g_game("game", Run);

}  // namespace
