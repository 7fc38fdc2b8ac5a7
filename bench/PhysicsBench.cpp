// coinpusher-bench physics: the cost of a physics step on a coin table, through
// the engine (nodes, components, write-back, interpolation, events), on the
// same Bullet world set up by hand (the engine layer's own cost), and on Bullet
// out of the box (the raw-Bullet twin: what the board's settings are worth),
// all three stepped in turn in the same run.
//
// Scenes: "board" (N coins heaped on the table, the pusher sliding) and "rain"
// (the same board while coins drop at 10 per second). One JSON line per N.
// Options: --scene board|rain|all, --coins 100,300,1000,3000, --settle S,
// --seconds S, --settings board|bullet, and single settings: --iterations,
// --cylinder-margin, --split-threshold, --erp, --rest-linear, --rest-angular,
// --rest-time, --wake-linear, --wake-angular, --exact-bounds 0|1, --freeze 0|1,
// --face-contacts 0|1, --two-friction 0|1, --static-perturbation N, --body-perturbation N,
// --update-all-bounds 0|1, --early-reject 0|1, --wake-on-contact 0|1.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/ShapeFactory.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// Both the boards' stepping and the derived counts hang on this value: 50 steps make one simulated
// second, and the pusher's stride, the coins' ages and the step counts in RunScene all scale with
// it.
constexpr float STEP = 0.02f;
constexpr float COIN_RADIUS = 0.5f;
constexpr float COIN_HEIGHT = 0.15f;
constexpr float PUSHER_SPEED = 0.65f;
constexpr float FALLEN_HEIGHT = -1.0f;  // below the table: taken out
constexpr float RAIN_INTERVAL = 0.1f;
constexpr float REST_CHECK_AGE = 1.0f;      // a dropped coin keeps continuous detection at least this long
constexpr float REST_SQUARED_SPEED = 0.1f;  // then until it is this slow

struct Friction {
    float friction, bounciness;
};
constexpr Friction TABLE_MATERIAL{0.6f, 0.0f};
constexpr Friction COIN_MATERIAL{0.4f, 0.05f};

// Size is the full edge length, as BoxCollider takes it; RawBoard halves it because
// ShapeFactory::Box is given half extents.
struct Box {
    Vector3 center, size;
};

// The table (top at y = 0, 9 wide, 12 deep), low side rails, and a back wall
// above the pusher that scrapes coins off its top as it retracts.
const std::vector<Box>& StaticBoxes() {
    static const std::vector<Box> boxes = {
        {{0, -0.25f, 0}, {9, 0.5f, 12}},
        {{-4.6f, 0.2f, 0}, {0.2f, 0.4f, 12}},
        {{4.6f, 0.2f, 0}, {0.2f, 0.4f, 12}},
        {{0, 1.1f, -6.05f}, {9, 0.9f, 0.1f}},
    };
    return boxes;
}
// The rails' inner faces stand at x = -4.5 and 4.5, so a width of 8.9 leaves 0.05 free on each
// side. With a height of 0.6 and its centre at y = 0.3 the pusher's underside is level with the
// table's top.
const Vector3 PUSHER_SIZE{8.9f, 0.6f, 3.0f};
const Vector3 PUSHER_START{0, 0.3f, -6.0f};
// Fully forward, the pusher's rear face is at z = -4.5 - 1.5 = -6.0, just where the back wall's
// front face stands, so its top still reaches the wall and no hole opens behind it.
const Vector3 PUSHER_TARGET{0, 0.3f, -4.5f};

// Moves towards the current end by speed * dt, stands still one step at each end.
struct PusherMotion {
    bool toTarget = true;
    bool turning = false;
    Vector3 Next(const Vector3& current) {
        // The step after arriving is spent here: the direction flips and the position is returned
        // unchanged, so the new direction takes effect on the following call.
        if (turning) {
            turning = false;
            toTarget = !toTarget;
            return current;
        }
        // One stride is 0.65 * 0.02 = 0.013, so the 1.5 between the ends takes about 116 moves,
        // the last of them shortened to stop on the end, and then the one step of standing still.
        Vector3 next =
            Vector3::MoveTowards(current, toTarget ? PUSHER_TARGET : PUSHER_START, PUSHER_SPEED * STEP);
        if (next == (toTarget ? PUSHER_TARGET : PUSHER_START)) turning = true;
        return next;
    }
};

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// Hexagonal layers in front of the retracted pusher, each layer shifted, slightly tilted.
std::vector<Pose> BoardCoins(int n) {
    std::vector<Vector3> slots;
    // The factor is half the square root of three, the distance between rows of a hexagonal
    // packing. With a spacing of 1.03 the rows lie about 0.892 apart.
    const float spacing = 2 * COIN_RADIUS + 0.03f, rowStep = spacing * 0.8660254f;
    // These bounds give 12 rows, of 9 coins in the even ones and 8 in the odd ones, so a layer has
    // 102 places. The list must not come out empty, as its size is a divisor below.
    for (int row = 0; - 4.35f + row * rowStep <= 5.85f; ++row)
        for (float x = -4.35f + (row % 2) * spacing * 0.5f; x <= 4.35f; x += spacing)
            slots.push_back({x, 0, -4.35f + row * rowStep});
    // The fixed seed makes repeated runs start from the same heap, so their timings can be
    // compared.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<Pose> poses;
    for (int i = 0; i < n; ++i) {
        // With 102 places to a layer, coin 250 goes to layer 250 / 102 = 2, place 250 % 102 = 46.
        int layer = i / static_cast<int>(slots.size());
        Vector3 p = slots[static_cast<size_t>(i) % slots.size()];
        // Odd layers move by a quarter of the spacing, about 0.26, along both x and z, so coins
        // rest across those beneath instead of standing in straight columns.
        float shift = (layer % 2) * spacing * 0.25f;
        p.x += shift + u(rng) * 0.03f;
        p.z += shift + u(rng) * 0.03f;
        if (p.x > 4.4f) p.x -= spacing;
        // Layer 0 has its centres at 0.08, which is half a coin plus 0.005 of clearance over the
        // table; each further layer is 0.16 higher, a coin's thickness plus 0.01.
        p.y = COIN_HEIGHT / 2 + 0.005f + layer * (COIN_HEIGHT + 0.01f);
        Quaternion q = Quaternion::Euler(u(rng) * 2, u(rng) * 180, u(rng) * 2).Normalized();
        poses.push_back({p, q});
    }
    return poses;
}

// Dropped coins: above the pusher's top, at the back.
struct Rain {
    std::mt19937 rng{11};
    Pose Next() {
        std::uniform_real_distribution<float> u(-1, 1);
        Vector3 p{u(rng) * 4.0f, 2.5f, -5.3f + u(rng) * 0.5f};
        return {p, Quaternion::Euler(u(rng) * 30, u(rng) * 180, u(rng) * 30).Normalized()};
    }
};

// --- the scene through the engine ---

class EngineBoard {
public:
    // The world has to be a system of the engine before Step can reach it, and the engine's fixed
    // step must equal STEP so that a frame of that length holds one physics step, as on the
    // by-hand boards.
    explicit EngineBoard(const PhysicsSettings& settings) : m_world(settings) {
        m_engine.GetTime().fixedDeltaTime = STEP;
        m_engine.AddSystem(&m_world);
        m_coinMaterial = PhysicsMaterial::Create("Coin", COIN_MATERIAL.friction, COIN_MATERIAL.friction,
                                                 COIN_MATERIAL.bounciness);
        // The static boxes and the pusher are given no material of their own and so rely on this
        // default; RawBoard sets the same table values on its objects explicitly.
        m_world.SetDefaultMaterial(PhysicsMaterial::Create(
            "Table", TABLE_MATERIAL.friction, TABLE_MATERIAL.friction, TABLE_MATERIAL.bounciness));
        for (const Box& b : StaticBoxes()) {
            Node* n = Node::Create("Static");
            n->SetPosition(b.center);
            n->AddComponent<BoxCollider>()->SetSize(b.size);
        }
        m_pusher = Node::Create("Pusher");
        m_pusher->SetPosition(PUSHER_START);
        m_pusher->AddComponent<BoxCollider>()->SetSize(PUSHER_SIZE);
        m_pusherBody = m_pusher->AddComponent<Rigidbody>();
        m_pusherBody->SetIsKinematic(true);
        // In the world now, so the first move is a kinematic move rather than a teleport.
        m_world.SyncTransforms();
    }
    // Members are destroyed in reverse order, the world before the engine, so the world is taken
    // out first; otherwise the engine would be left holding a pointer to a destroyed system.
    ~EngineBoard() { m_engine.RemoveSystem(&m_world); }

    void AddCoin(const Pose& pose, bool dropped) {
        Node* n = Node::Create("Coin");
        n->SetPositionAndRotation(pose.position, pose.rotation);
        auto* c = n->AddComponent<CylinderCollider>();
        c->SetRadius(COIN_RADIUS);
        c->SetHeight(COIN_HEIGHT);
        c->SetMaterial(m_coinMaterial);
        auto* rb = n->AddComponent<Rigidbody>();
        // Only dropped coins start with continuous detection, since a fast thin coin could pass
        // through a surface within one step; Tidy switches them back once they have landed.
        if (dropped) rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
        m_coins.push_back({n, rb, dropped, 0});
    }

    // One frame of one physics step; returns its wall time in seconds.
    double Step() {
        // The pusher's next position is worked out before the clock starts, so the timing covers
        // the engine's frame and not the bench's own motion code.
        m_pusherBody->MovePosition(m_motion.Next(m_pusherBody->GetPosition()));
        auto t0 = Clock::now();
        m_engine.Step(static_cast<double>(STEP));
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }

    // Between steps, outside the timing: fallen coins out, landed coins to discrete detection.
    void Tidy() {
        for (size_t i = 0; i < m_coins.size();) {
            Coin& c = m_coins[i];
            if (c.node->GetPosition().y < FALLEN_HEIGHT) {
                Object::DestroyImmediate(c.node);
                // erase keeps the remaining coins in order, which RunScene needs when it compares
                // the boards index by index; moving the last coin into the gap would break that.
                // The reference c no longer stands for this coin afterwards, and i stays put
                // because the next coin has moved into its place.
                m_coins.erase(m_coins.begin() + static_cast<long>(i));
                continue;
            }
            // The age grows only while the coin counts as falling, because the test stops at the
            // first false part. The minimum age, about 50 steps, keeps a coin that has just been
            // released, and is still slow, from being taken for a landed one.
            if (c.falling && (c.age += STEP) >= REST_CHECK_AGE &&
                c.body->GetVelocity().SqrMagnitude() <= REST_SQUARED_SPEED) {
                c.body->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
                c.falling = false;
            }
            ++i;
        }
    }

    const PhysicsStats& Stats() const { return m_world.Stats(); }
    void ResetStats() { m_world.ResetStats(); }
    double AwakeFraction() const {
        int bodies = m_world.BodyCount();
        return bodies > 0 ? static_cast<double>(m_world.AwakeBodyCount()) / bodies : 0;
    }
    // Positions come in the order the coins were added, less the fallen ones, so equal indices on
    // two boards mean the same coin as long as both lost the same coins.
    std::vector<Vector3> Positions() const {
        std::vector<Vector3> out;
        for (const Coin& c : m_coins)
            out.push_back(c.node->GetPosition());
        return out;
    }

private:
    struct Coin {
        Node* node;
        Rigidbody* body;
        bool falling;
        float age;
    };
    // Declared before the world so that it is destroyed after it; the destructor's RemoveSystem
    // call relies on both being alive.
    Engine m_engine;
    PhysicsWorld m_world;
    std::shared_ptr<PhysicsMaterial> m_coinMaterial;
    Node* m_pusher = nullptr;
    Rigidbody* m_pusherBody = nullptr;
    PusherMotion m_motion;
    std::vector<Coin> m_coins;
};

// --- the same scene on Bullet by hand ---

class RawBoard {
public:
    // Repeats EngineBoard's scene with the same boxes, materials and poses but without nodes or
    // components. RunScene builds it twice, once with the settings under test and once with
    // Bullet's defaults, so nothing in here may assume a particular set of settings.
    explicit RawBoard(const PhysicsSettings& settings)
        : m_bullet(settings), m_shapes(ShapeSettings::From(settings)) {
        for (const Box& b : StaticBoxes()) {
            // Each box is allocated on its own because Bullet's world refers to collision objects
            // by address, which must not change when the vector grows.
            auto& s = m_statics.emplace_back(std::make_unique<StaticBox>());
            s->shape = ShapeFactory::Box(b.size * 0.5f, m_shapes);
            s->object.setCollisionShape(s->shape.get());
            s->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            s->object.setWorldTransform(ToBt(b.center, Quaternion::Identity()));
            BulletWorld::SetMaterial(&s->object, TABLE_MATERIAL.friction, 0, TABLE_MATERIAL.bounciness, 0);
            m_bullet.AddObject(s->object, 0, false);
        }
        m_pusherShape = ShapeFactory::Box(PUSHER_SIZE * 0.5f, m_shapes);
        m_pusher = MakeBody(m_pusherShape.get(), {PUSHER_START, Quaternion::Identity()}, TABLE_MATERIAL);
        BulletWorld::BodyConfig kinematic;
        kinematic.kinematic = true;
        m_bullet.AddBody(*m_pusher, 0, kinematic, STEP);
        // One shape serves all the coins of this board, so it has to outlive their bodies; the
        // member order sees to that.
        m_coinShape =
            ShapeFactory::Cylinder(COIN_RADIUS, COIN_HEIGHT / 2, 1, ShapeSettings::From(settings, true));
    }
    // The bodies and static objects are owned here, not by the world, and as members declared
    // after it they are freed first. They must leave the world before that, or it would keep
    // pointers to freed memory.
    ~RawBoard() {
        for (Coin& c : m_coins)
            m_bullet.RemoveBody(*c.body);
        m_bullet.RemoveBody(*m_pusher);
        for (auto& s : m_statics)
            m_bullet.RemoveObject(s->object);
    }

    void AddCoin(const Pose& pose, bool dropped) {
        // The body is only made here and enters the world in the next Step. Between the two it
        // must not be treated as part of the world, so a Step has to come between AddCoin and
        // Tidy, as it does in RunScene.
        Coin c{MakeBody(m_coinShape.get(), pose, COIN_MATERIAL), dropped, 0, false};
        m_coins.push_back(std::move(c));
    }

    double Step() {
        // Only the origin of the copied transform is replaced, so the pusher keeps its rotation.
        // The new position is computed before the clock starts, as on the engine board.
        btTransform t = m_pusher->getWorldTransform();
        t.setOrigin(ToBt(m_motion.Next(FromBt(t.getOrigin()))));
        auto t0 = Clock::now();
        m_pusher->setWorldTransform(t);
        // New coins are added inside the timed part, so the cost of entering the world counts
        // towards the step in which a coin first takes part. The flag keeps a coin from being
        // added twice.
        for (Coin& c : m_coins)
            if (!c.added) {
                BulletWorld::BodyConfig config;
                config.continuous = c.falling;
                m_bullet.AddBody(*c.body, 0, config, STEP);
                c.added = true;
            }
        m_bullet.Step(STEP);
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }

    void Tidy() {
        for (size_t i = 0; i < m_coins.size();) {
            Coin& c = m_coins[i];
            if (c.body->getWorldTransform().getOrigin().y() < FALLEN_HEIGHT) {
                // The body must leave the world before erase destroys it along with the coin. As
                // on the engine board, erase keeps the order that the comparison in RunScene
                // depends on.
                m_bullet.RemoveBody(*c.body);
                m_coins.erase(m_coins.begin() + static_cast<long>(i));
                continue;
            }
            if (c.falling && (c.age += STEP) >= REST_CHECK_AGE &&
                c.body->getLinearVelocity().length2() <= REST_SQUARED_SPEED) {
                // This is the by-hand counterpart of switching the engine's coin to discrete
                // detection. The age and speed conditions must match those in EngineBoard::Tidy,
                // or the two runs would switch at different steps and drift apart.
                m_bullet.Rest().Thaw(c.body.get());
                m_bullet.ConfigureBody(*c.body, BulletWorld::BodyConfig(), STEP);
                c.body->activate(true);
                c.falling = false;
            }
            ++i;
        }
    }

    std::vector<Vector3> Positions() const {
        std::vector<Vector3> out;
        for (const Coin& c : m_coins)
            out.push_back(FromBt(c.body->getWorldTransform().getOrigin()));
        return out;
    }

private:
    struct StaticBox {
        std::unique_ptr<btCollisionShape> shape;
        btCollisionObject object;
    };
    struct Coin {
        std::unique_ptr<btRigidBody> body;
        bool falling;
        float age;
        bool added;
    };
    // The body gets no motion state, so its world transform is the one record of where it is, and
    // Step, Tidy and Positions read and write it directly.
    std::unique_ptr<btRigidBody> MakeBody(btCollisionShape* shape, const Pose& pose,
                                          const Friction& material) {
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1, nullptr, ShapeFactory::Empty(), btVector3(1, 1, 1)));
        body->setCollisionShape(shape);
        BulletWorld::SetMaterial(body.get(), material.friction, 0, material.bounciness, 0);
        // As a node stores it (normalised on the way in), so both runs start alike.
        btTransform t = ToBt(pose.position, pose.rotation.Normalized());
        body->setWorldTransform(t);
        // The interpolation transform has to start equal to the world transform: Bullet derives a
        // kinematic body's velocity from the difference between them, so a pusher left at the
        // origin here would seem to leap to its place in the first step.
        body->setInterpolationWorldTransform(t);
        body->setInterpolationLinearVelocity(body->getLinearVelocity());
        body->setInterpolationAngularVelocity(body->getAngularVelocity());
        return body;
    }

    BulletWorld m_bullet;
    ShapeSettings m_shapes;
    std::vector<std::unique_ptr<StaticBox>> m_statics;
    std::unique_ptr<btCollisionShape> m_pusherShape, m_coinShape;
    std::unique_ptr<btRigidBody> m_pusher;
    PusherMotion m_motion;
    std::vector<Coin> m_coins;
};

// --- running ---

struct Options {
    std::vector<std::string> scenes;
    std::vector<int> coins;
    float settle = 3, seconds = 5, rainSeconds = 60;
    PhysicsSettings settings;
};

// An empty value counts as not given and yields the fallback. Text that is not a number makes
// std::stof throw, which RunPhysics turns into an error message and exit code 2.
float FloatArg(const std::vector<std::string>& args, const std::string& name, float fallback) {
    std::string v = BenchArg(args, name, "");
    return v.empty() ? fallback : std::stof(v);
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    std::string scene = BenchArg(args, "--scene", "all");
    o.scenes = scene == "all" ? std::vector<std::string>{"board", "rain"} : std::vector<std::string>{scene};
    std::stringstream list(BenchArg(args, "--coins", "100,300,1000,3000"));
    // An empty entry, as in "100,,300", makes std::stoi throw and ends the run as a bad option,
    // while a comma at the very end adds no entry.
    for (std::string item; std::getline(list, item, ',');)
        o.coins.push_back(std::stoi(item));
    o.settle = FloatArg(args, "--settle", o.settle);
    o.seconds = FloatArg(args, "--seconds", o.seconds);
    // The one option sets both lengths; without it the board scene is measured for 5 seconds and
    // the rain scene for 60.
    o.rainSeconds = FloatArg(args, "--seconds", o.rainSeconds);
    // The base set must be chosen before the single settings are read, because each of those falls
    // back to the value already in it. So "--settings bullet --erp 0.3" means Bullet's defaults
    // with only that value changed.
    if (BenchArg(args, "--settings", "board") == "bullet") o.settings = PhysicsSettings::BulletDefaults();
    PhysicsSettings& s = o.settings;
    // Whole-number settings pass through a float and are cut, not rounded: 4.7 gives 4 iterations.
    s.solverIterations =
        static_cast<int>(FloatArg(args, "--iterations", static_cast<float>(s.solverIterations)));
    s.cylinderMargin = FloatArg(args, "--cylinder-margin", s.cylinderMargin);
    s.splitImpulsePenetrationThreshold =
        FloatArg(args, "--split-threshold", s.splitImpulsePenetrationThreshold);
    s.erp = FloatArg(args, "--erp", s.erp);
    s.restLinearSpeed = FloatArg(args, "--rest-linear", s.restLinearSpeed);
    s.restAngularSpeed = FloatArg(args, "--rest-angular", s.restAngularSpeed);
    s.restTime = FloatArg(args, "--rest-time", s.restTime);
    s.wakeLinearSpeed = FloatArg(args, "--wake-linear", s.wakeLinearSpeed);
    s.wakeAngularSpeed = FloatArg(args, "--wake-angular", s.wakeAngularSpeed);
    // Switches are read as numbers, where 0 turns a rule off and any other number turns it on.
    s.exactCylinderBounds = FloatArg(args, "--exact-bounds", s.exactCylinderBounds ? 1.0f : 0.0f) != 0;
    s.freezeResting = FloatArg(args, "--freeze", s.freezeResting ? 1.0f : 0.0f) != 0;
    s.updateAllBounds = FloatArg(args, "--update-all-bounds", s.updateAllBounds ? 1.0f : 0.0f) != 0;
    s.cylinderFaceContacts = FloatArg(args, "--face-contacts", s.cylinderFaceContacts ? 1.0f : 0.0f) != 0;
    s.twoFrictionDirections = FloatArg(args, "--two-friction", s.twoFrictionDirections ? 1.0f : 0.0f) != 0;
    s.staticContactPerturbation = static_cast<int>(
        FloatArg(args, "--static-perturbation", static_cast<float>(s.staticContactPerturbation)));
    s.bodyContactPerturbation = static_cast<int>(
        FloatArg(args, "--body-perturbation", static_cast<float>(s.bodyContactPerturbation)));
    s.cylinderEarlyReject = FloatArg(args, "--early-reject", s.cylinderEarlyReject ? 1.0f : 0.0f) != 0;
    s.wakeOnContact = FloatArg(args, "--wake-on-contact", s.wakeOnContact ? 1.0f : 0.0f) != 0;
    return o;
}

void RunScene(const std::string& scene, int coins, const Options& o) {
    EngineBoard engineBoard(o.settings);
    // This board shares the engine board's settings, so the difference in time between them is the
    // engine layer's cost; the stock board differs in its settings as well.
    RawBoard rawBoard(o.settings);
    RawBoard stockBoard(PhysicsSettings::BulletDefaults());
    for (const Pose& p : BoardCoins(coins)) {
        engineBoard.AddCoin(p, false);
        rawBoard.AddCoin(p, false);
        stockBoard.AddCoin(p, false);
    }
    const bool rain = scene == "rain";
    // Rounding keeps a quotient that lands just under a whole number from losing a step. By
    // default 3 seconds of settling are 150 steps, a board run 250 and a rain run 3000, with a
    // drop every 5 steps.
    const int settleSteps = static_cast<int>(std::lround(o.settle / STEP));
    const int steps = static_cast<int>(std::lround((rain ? o.rainSeconds : o.seconds) / STEP));
    const int rainEvery = static_cast<int>(std::lround(RAIN_INTERVAL / STEP));
    Rain drops;
    double engineTime = 0, rawTime = 0, stockTime = 0, awake = 0;
    for (int i = 0; i < settleSteps + steps; ++i) {
        bool measured = i >= settleSteps;
        // Clears what the settling counted, so the shares and rates printed at the end cover the
        // same steps as the timings.
        if (i == settleSteps) engineBoard.ResetStats();
        if (rain && measured && (i - settleSteps) % rainEvery == 0) {
            Pose p = drops.Next();
            engineBoard.AddCoin(p, true);
            rawBoard.AddCoin(p, true);
            stockBoard.AddCoin(p, true);
        }
        // In turn, so all see the same machine state (clock, caches); the one that
        // goes last runs on warmer caches, so they take turns going first.
        double e = 0, r = 0, b = 0;
        for (int k = 0; k < 3; ++k) {
            // Step 0 runs engine, by hand, stock; step 1 by hand, stock, engine; step 2 stock,
            // engine, by hand; then the round starts again.
            switch ((i + k) % 3) {
                case 0:
                    e = engineBoard.Step();
                    break;
                case 1:
                    r = rawBoard.Step();
                    break;
                default:
                    b = stockBoard.Step();
                    break;
            }
        }
        engineBoard.Tidy();
        rawBoard.Tidy();
        stockBoard.Tidy();
        if (measured) {
            engineTime += e;
            rawTime += r;
            stockTime += b;
            awake += engineBoard.AwakeFraction();
        }
    }
    std::vector<Vector3> a = engineBoard.Positions(), b = rawBoard.Positions();
    // A different number of coins left means some fell on one board only, so the indices no longer
    // match and the difference is set to infinity whatever the distances say.
    float differs = a.size() == b.size() ? 0.0f : INFINITY;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        differs = std::max(differs, Vector3::Distance(a[i], b[i]));
    // With the same settings and starting poses the two runs are expected to agree exactly, so
    // there is no tolerance. The warning goes to stderr to keep stdout to JSON lines.
    if (differs > 0)
        std::fprintf(stderr, "warning: %s with %d coins: the engine and raw Bullet runs differ by %g\n",
                     scene.c_str(), coins, differs);
    double engineMs = engineTime * 1000 / steps, rawMs = rawTime * 1000 / steps,
           stockMs = stockTime * 1000 / steps;
    const PhysicsStats& st = engineBoard.Stats();
    auto share = [](uint64_t part, uint64_t whole) {
        return whole > 0 ? static_cast<double>(part) / whole : 0.0;
    };
    // The variables and the field names cross over: raw_bullet fields report the stock board,
    // while same_setup_ms_per_step and layer_ratio come from rawBoard. A ratio is the engine's
    // time over the other's, so 0.5 ms against 2.0 ms gives 0.25, and below 1 means the engine is
    // faster. Wakes are counted per simulated second, not per second of wall time.
    std::printf(
        "{\"scene\":\"%s\",\"coins\":%d,\"engine_ms_per_step\":%.3f,\"raw_bullet_ms_per_step\":%.3f,"
        "\"raw_bullet_ratio\":%.3f,\"same_setup_ms_per_step\":%.3f,\"layer_ratio\":%.3f,"
        "\"awake_fraction\":%.3f,\"coin_pair_fallback_share\":%.3f,\"coin_pairs_apart_share\":%.3f,"
        "\"wakes_per_second\":%.1f,\"wakes_overlap_only_share\":%.3f}\n",
        scene.c_str(), coins, engineMs, stockMs, stockMs > 0 ? engineMs / stockMs : 0.0, rawMs,
        rawMs > 0 ? engineMs / rawMs : 0.0, awake / steps, share(st.cylinderFallbacks, st.cylinderPairTests),
        share(st.cylinderPairsApart, st.cylinderPairTests), st.Wakes() / (steps * STEP),
        share(st.wakesByOverlapOnly, st.Wakes()));
    // Pushes each result out as soon as it is ready, so with output going to a pipe or file the
    // finished lines show while a larger heap still runs.
    std::fflush(stdout);
}

int RunPhysics(const std::vector<std::string>& args) {
    Options o;
    try {
        o = ParseOptions(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "physics: bad option (%s)\n", e.what());
        return 2;
    }
    Log::ClearSinks();
    for (const std::string& scene : o.scenes) {
        // The list holds either the two known scenes or the single name given, so an unknown name
        // is turned down before anything has been measured.
        if (scene != "board" && scene != "rain") {
            std::fprintf(stderr, "physics: no scene \"%s\" (board, rain)\n", scene.c_str());
            return 2;
        }
        for (int n : o.coins)
            RunScene(scene, n, o);
    }
    return 0;
}

BenchRegistrar g_physics("physics", RunPhysics);

}  // namespace
