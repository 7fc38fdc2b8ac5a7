#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_test::COIN_HEIGHT;
using physics_test::COIN_RADIUS;
using physics_test::PhysicsTest;

namespace {

// A heap of coins dropped in loose, tilted layers, with a pusher sliding into
// it, run on a fresh engine and world each time so two runs can be compared
// bit for bit.
class CoinPairsTest : public PhysicsTest {
protected:
    struct Run {
        std::vector<Vector3> positions;
        PhysicsStats stats;
    };
    Run Heap(const PhysicsSettings& settings) {
        engine->RemoveSystem(world.get());
        engine.reset();
        world.reset();
        engine = std::make_unique<Engine>();
        engine->AddSystem(&input);
        world = std::make_unique<PhysicsWorld>(settings);
        engine->AddSystem(world.get());
        Table();
        Node* pusher = StaticBox("Pusher", {0, 0.3f, -5}, {8.8f, 0.6f, 2});
        Rigidbody* pusherBody = pusher->AddComponent<Rigidbody>();
        pusherBody->SetIsKinematic(true);
        std::mt19937 rng(9);
        std::uniform_real_distribution<float> jitter(-0.2f, 0.2f), tilt(-12, 12), yaw(0, 360);
        std::vector<Node*> coins;
        for (int layer = 0; layer < 3; ++layer)
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < 8; ++col)
                    coins.push_back(Coin("Coin",
                                         {-3.7f + col * 1.05f + jitter(rng), 0.1f + layer * 0.2f,
                                          -3.5f + row * 1.05f + jitter(rng)},
                                         Quaternion::Euler(tilt(rng), yaw(rng), tilt(rng))));
        for (int step = 0; step < 150; ++step) {
            pusherBody->MovePosition(pusherBody->GetPosition() + Vector3{0, 0, 0.013f});
            Steps(1);
        }
        Run run;
        for (Node* c : coins)
            run.positions.push_back(c->GetPosition());
        run.stats = world->Stats();
        return run;
    }
    static void ExpectSamePositions(const Run& a, const Run& b) {
        ASSERT_EQ(a.positions.size(), b.positions.size());
        for (size_t i = 0; i < a.positions.size(); ++i) {
            EXPECT_EQ(a.positions[i].x, b.positions[i].x) << "coin " << i;
            EXPECT_EQ(a.positions[i].y, b.positions[i].y) << "coin " << i;
            EXPECT_EQ(a.positions[i].z, b.positions[i].z) << "coin " << i;
        }
    }
};

// Coins side by side whose bounds overlap but whose discs cannot touch, and
// coins still apart along the direction their last convex test ended on, are
// told apart without Bullet's convex test: the heap moves exactly as it does
// when every such pair goes through that test.
TEST_F(CoinPairsTest, TellingCoinsApartEarlyChangesNothing) {
    PhysicsSettings early, late;
    late.cylinderEarlyReject = false;
    Run a = Heap(early), b = Heap(late);
    ExpectSamePositions(a, b);
    EXPECT_EQ(a.stats.cylinderPairTests, b.stats.cylinderPairTests);
    EXPECT_EQ(a.stats.cylinderFaceContacts, b.stats.cylinderFaceContacts);
    EXPECT_GT(a.stats.cylinderPairsApart, 0u);
    EXPECT_GT(a.stats.cylinderPairsKeptApart, 0u);
    EXPECT_LT(a.stats.cylinderPairsKeptApart, a.stats.cylinderPairsApart);
    EXPECT_EQ(b.stats.cylinderPairsApart, 0u);
    EXPECT_EQ(a.stats.cylinderFallbacks + a.stats.cylinderPairsApart, b.stats.cylinderFallbacks);
}

// The solver gets only the pairs with contact points, in the order they came:
// the heap moves exactly as when it walks over every pair, and most pairs in
// the heap never touch.
TEST_F(CoinPairsTest, SolvingOnlyTouchingPairsChangesNothing) {
    PhysicsSettings touching, every;
    every.solveTouchingPairsOnly = false;
    Run a = Heap(touching), b = Heap(every);
    ExpectSamePositions(a, b);
    EXPECT_GT(a.stats.cylinderPairsApart, a.stats.cylinderFaceContacts);
}

// A resting coin wakes when a fast coin touches it, not when the fast coin only
// passes through its bounds.
TEST_F(PhysicsTest, ARestingCoinWakesOnContactNotOnOverlappingBounds) {
    struct Case {
        const char* name;
        bool wakeOnContact;
        float passX;  // the moving coin's path, beside the resting one at x = 0
        bool wakes;
    };
    // Bounds overlap from 2 radii apart out to 2 radii plus the margins; the
    // discs touch below 2 radii.
    const Case cases[] = {
        {"passing close by", true, 2 * COIN_RADIUS + 0.03f, false},
        {"passing close by, waking on bounds", false, 2 * COIN_RADIUS + 0.03f, true},
        {"hitting it", true, 2 * COIN_RADIUS - 0.2f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsSettings settings;
        settings.wakeOnContact = c.wakeOnContact;
        world->SetSettings(settings);
        Node* table = Table();
        Node* resting = Coin("Resting", {0, COIN_HEIGHT / 2, 0});
        Seconds(1);
        ASSERT_TRUE(Body(resting)->IsSleeping());
        // Gliding along z on a frictionless path past (or into) the resting coin.
        Node* mover = Coin("Mover", {c.passX, COIN_HEIGHT / 2 + 0.001f, -2});
        Body(mover)->SetUseGravity(false);
        Body(mover)->SetVelocity({0, 0, 2});
        bool woke = false;
        for (int i = 0; i < 60; ++i) {
            Body(mover)->SetVelocity({0, 0, 2});
            Steps(1);
            woke |= !Body(resting)->IsSleeping();
        }
        EXPECT_EQ(woke, c.wakes);
        Object::DestroyImmediate(mover);
        Object::DestroyImmediate(resting);
        Object::DestroyImmediate(table);
    }
}

}  // namespace

namespace {

// A coin landing on the table gets the extra, perturbed tests that give it a
// face to lie on; a block beside it whose bounds overlap the coin's but that
// it never touches is tested once a step, never perturbed.
TEST_F(PhysicsTest, ExtraContactPointsOnlyForPairsThatTouch) {
    Table();
    // Turned 45 degrees about the vertical, a face of the block looks along the
    // diagonal, at which the coin lies 0.3 away, inside the block's bounds.
    Node* block = StaticBox("Block", {0, 0.5f, 0}, {1, 1, 1});
    block->SetRotation(Quaternion::Euler(0, 45, 0));
    const float along = (0.5f + COIN_RADIUS + 0.3f) / std::sqrt(2.0f);
    Node* coin = Coin("Coin", {along, COIN_HEIGHT / 2 + 0.05f, along});
    world->ResetStats();
    const int steps = 30;
    Steps(steps);
    const PhysicsStats& stats = world->Stats();
    EXPECT_NEAR(coin->GetPosition().y, COIN_HEIGHT / 2, 0.01f);
    EXPECT_GT(coin->Up().y, 0.999f) << "the coin did not land flat";
    // Both pairs are tested while the coin moves; only the table's is perturbed, as the coin touches down.
    EXPECT_GE(stats.convexPairTests, static_cast<uint64_t>(steps));
    EXPECT_GE(stats.convexPairsPerturbed, 1u);
    EXPECT_LE(stats.convexPairsPerturbed, 3u);
}

}  // namespace
