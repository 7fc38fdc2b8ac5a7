#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_test::COIN_HEIGHT;
using physics_test::COIN_RADIUS;
using physics_test::PhysicsTest;

namespace {

float TiltDegrees(const Node* n) {
    Vector3 up = n->GetRotation() * Vector3::Up();
    return std::acos(std::min(1.0f, std::fabs(up.y))) * 57.29578f;
}

TEST_F(PhysicsTest, AStackOfTenCoinsStaysStandingForTenSeconds) {
    Table();
    std::vector<Node*> stack;
    for (int i = 0; i < 10; ++i)
        stack.push_back(Coin("Coin", {0, COIN_HEIGHT * (i + 0.5f), 0}));
    Seconds(10);
    Vector3 below{0, -COIN_HEIGHT / 2, 0};
    for (int i = 0; i < 10; ++i) {
        Vector3 p = stack[static_cast<size_t>(i)]->GetPosition();
        // Resting on the coin below (contacts settle a millimetre or so into each other).
        EXPECT_NEAR(p.y - below.y, COIN_HEIGHT, 0.003f) << "coin " << i;
        EXPECT_LT(std::hypot(p.x - below.x, p.z - below.z), 0.02f)
            << "coin " << i << " stays over the one below";
        EXPECT_LT(std::hypot(p.x, p.z), 0.05f) << "coin " << i;
        EXPECT_LT(TiltDegrees(stack[static_cast<size_t>(i)]), 2.0f) << "coin " << i;
        below = p;
    }
}

TEST_F(PhysicsTest, ABoardOfThreeHundredRestingCoinsDriftsLessThanAMillimetreInTenSeconds) {
    Table();
    StaticBox("LeftRail", {-4.6f, 0.2f, 0}, {0.2f, 0.4f, 12});
    StaticBox("RightRail", {4.6f, 0.2f, 0}, {0.2f, 0.4f, 12});
    // Three loose layers, each shifted and turned a little, dropped from just above.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> jitter(-0.03f, 0.03f), tilt(-2, 2), yaw(0, 360);
    std::vector<Node*> coins;
    const float spacing = 2 * COIN_RADIUS + 0.03f;
    for (int layer = 0; layer < 3; ++layer)
        for (int row = 0; row < 12 && coins.size() < 300; ++row)
            for (int col = 0; col < 9 && coins.size() < 300; ++col) {
                float shift = layer * spacing * 0.33f;
                Vector3 p{-4.0f + col * spacing * 0.95f + jitter(rng) + (layer == 1 ? shift : 0),
                          COIN_HEIGHT / 2 + 0.005f + layer * (COIN_HEIGHT + 0.01f),
                          -5.5f + row * spacing + jitter(rng) + (layer == 2 ? shift : 0)};
                coins.push_back(Coin("Coin", p, Quaternion::Euler(tilt(rng), yaw(rng), tilt(rng))));
            }
    ASSERT_EQ(coins.size(), 300u);
    // The heap settles and comes to rest.
    Seconds(1);
    ASSERT_EQ(world->BodyCount(), 300);
    for (int s = 1; s < 15 && world->AwakeBodyCount() > 0; ++s)
        Seconds(1);
    ASSERT_EQ(world->AwakeBodyCount(), 0);
    std::vector<Vector3> start;
    for (Node* c : coins)
        start.push_back(c->GetPosition());
    Seconds(10);
    float drift = 0;
    for (size_t i = 0; i < coins.size(); ++i) {
        drift = std::max(drift, Vector3::Distance(coins[i]->GetPosition(), start[i]));
        EXPECT_GT(start[i].y, 0) << "coin " << i << " is on the table";
        EXPECT_LT(start[i].y, 0.6f) << "coin " << i << " is in the heap";
    }
    EXPECT_LT(drift, 0.001f);
}

// A coin lying still at the table's front edge rests where its centre is over
// the table and tips off where it is not: putting slow bodies to rest never
// holds up one that should fall.
TEST_F(PhysicsTest, ASlowCoinRestsOnlyWhereItsCentreIsHeldUp) {
    struct Case {
        float centreBeyondEdge;  // the edge is rounded by the collision margin
        bool falls;
    };
    for (Case c : {Case{-0.15f, false}, Case{0.05f, true}, Case{0.15f, true}}) {
        SCOPED_TRACE(c.centreBeyondEdge);
        Node* table = Table(9, 6);  // front edge at z = 3
        Node* coin = Coin("Coin", {0, COIN_HEIGHT / 2, 3 + c.centreBeyondEdge});
        Seconds(4);
        if (c.falls) {
            EXPECT_LT(coin->GetPosition().y, -1.0f) << "tipped over the edge and fell";
        } else {
            EXPECT_NEAR(coin->GetPosition().y, COIN_HEIGHT / 2, 0.01f);
            EXPECT_EQ(world->AwakeBodyCount(), 0) << "at rest";
        }
        Object::DestroyImmediate(coin);
        Object::DestroyImmediate(table);
    }
}

// A body at rest stays at rest only where something holds it up: put to
// sleep on the table it stays asleep; put to sleep in mid-air, with nothing
// below, it wakes and falls instead of hanging there.
TEST_F(PhysicsTest, ABodyAtRestOverADropWakesAndFalls) {
    struct Case {
        float height;
        bool falls;
    };
    for (Case c : {Case{COIN_HEIGHT / 2, false}, Case{2.0f, true}}) {
        SCOPED_TRACE(c.height);
        Node* table = Table(9, 6);  // front edge at z = 3
        Node* coin = Coin("Coin", {0, c.height, c.falls ? 4.0f : 0.0f});
        Steps(1);
        Body(coin)->Sleep();
        ASSERT_TRUE(Body(coin)->IsSleeping());
        Seconds(2);
        if (c.falls) {
            EXPECT_LT(coin->GetPosition().y, 0.0f) << "fell";
        } else {
            EXPECT_TRUE(Body(coin)->IsSleeping());
            EXPECT_NEAR(coin->GetPosition().y, c.height, 1e-4f);
        }
        Object::DestroyImmediate(coin);
        Object::DestroyImmediate(table);
    }
}

// A coin lying across two others, with nothing right under its centre, is
// held up all the same and comes to rest.
TEST_F(PhysicsTest, ACoinBridgingTwoOthersComesToRest) {
    Table();
    Coin("Left", {-(COIN_RADIUS + 0.05f), COIN_HEIGHT / 2, 0});
    Coin("Right", {COIN_RADIUS + 0.05f, COIN_HEIGHT / 2, 0});
    Node* bridge = Coin("Bridge", {0, COIN_HEIGHT * 1.5f + 0.002f, 0});
    Seconds(3);
    EXPECT_NEAR(bridge->GetPosition().y, COIN_HEIGHT * 1.5f, 0.01f);
    EXPECT_EQ(world->AwakeBodyCount(), 0);
}

// Slides its body along +Z at a steady speed by moving it to a position each step.
class Slider : public Component {
public:
    float speed = 0.65f;

protected:
    void FixedUpdate() override {
        Rigidbody* rb = GetNode()->GetComponent<Rigidbody>();
        rb->MovePosition(rb->GetPosition() + Vector3::Back() * (speed * Time::FixedDeltaTime()));
    }
};

// A coin lying on another that the pusher creeps forward, slower than
// anything that would wake a resting neighbour: the top coin does not stay
// behind in the air (put to rest for a while, it is woken again as the coin
// under it leaves); both go over the edge.
TEST_F(PhysicsTest, ACoinOnACreepingCoinRidesWithItOverTheEdge) {
    Table(9, 6);  // front edge at z = 3
    // Low enough to touch only the coin below.
    Node* pusher = StaticBox("Pusher", {0, 0.05f, 0.9f}, {4, 0.1f, 2});
    pusher->AddComponent<Rigidbody>()->SetIsKinematic(true);
    pusher->AddComponent<Slider>()->speed = 0.015f;
    Node* below = Coin("Below", {0, COIN_HEIGHT / 2, 1.9f + COIN_RADIUS + 0.01f});
    Node* top = Coin("Top", {0, COIN_HEIGHT * 1.5f + 0.002f, 1.9f + COIN_RADIUS + 0.01f});
    Seconds(5);
    ASSERT_GT(top->GetPosition().y, COIN_HEIGHT) << "the top coin lies on the one below";
    Seconds(90);
    EXPECT_LT(below->GetPosition().y, -1.0f) << "pushed over the edge";
    EXPECT_LT(top->GetPosition().y, -1.0f) << "went over with it";
}

TEST_F(PhysicsTest, AKinematicPusherMovedByPositionPushesACoinAheadOfIt) {
    Table();
    Node* pusher = StaticBox("Pusher", {0, 0.3f, -3}, {4, 0.6f, 2});
    Rigidbody* body = pusher->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    pusher->AddComponent<Slider>();
    Node* coin = Coin("Coin", {0, COIN_HEIGHT / 2, -1.5f});  // its edge 0.5 ahead of the pusher's face
    Seconds(3);
    float face = pusher->GetPosition().z + 1;
    Vector3 p = coin->GetPosition();
    EXPECT_NEAR(pusher->GetPosition().z, -3 + 0.65f * 3, 0.02f);
    EXPECT_GT(p.z, -1.5f + 1.0f) << "pushed well forward";
    EXPECT_NEAR(p.z - COIN_RADIUS, face, 0.05f) << "just ahead of the face";
    EXPECT_NEAR(Body(coin)->GetVelocity().z, 0.65f, 0.1f) << "moving with the pusher";
    EXPECT_NEAR(p.y, COIN_HEIGHT / 2, 0.01f) << "still lying on the table";
}

}  // namespace
