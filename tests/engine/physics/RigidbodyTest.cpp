/*
 * Checks how a Rigidbody turns forces, impulses, drag and direct moves into velocity and position,
 * by stepping a small physics world and comparing with results worked out by hand. Many tests
 * share a fixture with one ball that is free of gravity and angular drag, and two parameterised
 * fixtures run one check over a table of force modes and one of explosions. A test sets a velocity
 * or a push, advances with Steps, Seconds or Frames, and reads the node or the body back. The rest
 * cover drawing between steps, repeatable runs, kinematic bodies, a refused mass and components
 * that outlive their world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_test::COIN_HEIGHT;
using physics_test::PhysicsTest;

namespace {

// The expected values below are computed from this step and this gravity, so both have to agree
// with what the fixture's world uses.
constexpr float DT = 0.02f;
constexpr float G = 9.81f;

// A ball of radius 0.5 and mass 2 floating free (no gravity) at the origin.
class BallTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ball = MakeNode("Ball");
        ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
        rb = ball->AddComponent<Rigidbody>();
        // The force and explosion tables below divide by this mass, so changing it breaks their
        // numbers.
        rb->SetMass(2);
        rb->SetUseGravity(false);
        // Without angular drag a turn keeps its full value after a step; the drag test sets its
        // own figure afterwards.
        rb->SetAngularDrag(0);
    }
    Node* ball = nullptr;
    Rigidbody* rb = nullptr;
};

TEST_F(PhysicsTest, FreeFallMatchesGravity) {
    Node* ball = MakeNode("Ball");
    ball->SetPosition({0, 100, 0});
    ball->AddComponent<SphereCollider>();
    Rigidbody* rb = ball->AddComponent<Rigidbody>();
    const int n = 50;
    Steps(n);
    // Semi-implicit Euler: v_n = n g dt, y_n = y_0 - g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(rb->GetVelocity().y, -G * DT * n, 1e-3f);
    // With n = 50 the drop is 9.81 * 0.0004 * 50 * 51 / 2 = 5.003, a little more than the 4.905 of
    // the exact parabola, because each step moves with the velocity it has just updated.
    EXPECT_NEAR(ball->GetPosition().y, 100 - G * DT * DT * n * (n + 1) / 2, 1e-3f);
    EXPECT_NEAR(ball->GetPosition().x, 0, 1e-6f);
}

TEST_F(BallTest, DragScalesVelocityByOneOverOnePlusDragTimesStepEachStep) {
    rb->SetDrag(2);
    rb->SetAngularDrag(5);
    rb->SetVelocity({10, 0, 0});
    rb->SetAngularVelocity({0, 4, 0});
    Steps(25);
    // Each step divides the speed by 1 + 2 * 0.02 = 1.04, so 25 steps take 10 down to about 3.75.
    // The spin is divided by 1.1 a step and ends near 0.37.
    EXPECT_NEAR(rb->GetVelocity().x, 10 * std::pow(1 / (1 + 2 * DT), 25.0f), 1e-3f);
    EXPECT_NEAR(rb->GetAngularVelocity().y, 4 * std::pow(1 / (1 + 5 * DT), 25.0f), 1e-3f);
}

// A push of 3 (and a turn of 3) on the ball, after one step. Its inertia is
// 2/5 m r^2 = 0.2: forces and impulses turn it by torque / 0.2, accelerations
// and velocity changes by the amount given.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedDeltaV, expectedDeltaW;
};

class ForceModes : public BallTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsDocumented) {
    Steps(1);  // in the world
    rb->AddForce({3, 0, 0}, GetParam().mode);
    rb->AddTorque({0, 3, 0}, GetParam().mode);
    // Exactly one step, since a force acts for the length of a step: Force gives 3 * 0.02 / 2 =
    // 0.03, where Impulse gives 3 / 2 = 1.5 whatever the step.
    Steps(1);
    EXPECT_NEAR(rb->GetVelocity().x, GetParam().expectedDeltaV, 1e-4f);
    EXPECT_NEAR(rb->GetAngularVelocity().y, GetParam().expectedDeltaW, 1e-3f);
}

// Mass and inertia divide only Force and Impulse, and DT scales only Force and Acceleration, so
// the four rows cover each combination of the two. The lambda names each test after its row, so
// the names must be unique and hold only characters that gtest accepts.
INSTANTIATE_TEST_SUITE_P(EveryMode, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 3 * DT / 2, 3 * DT / 0.2f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 3 * DT, 3 * DT},
                                           ForceCase{"Impulse", ForceMode::Impulse, 3.0f / 2, 3 / 0.2f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallTest, AnImpulseActsAtOnce) {
    Steps(1);
    rb->AddForce({0, 0, 4}, ForceMode::Impulse);
    // Read without a step in between, so AddForce itself has to change the velocity: 4 / 2 = 2.
    EXPECT_NEAR(rb->GetVelocity().z, 2, 1e-5f);
}

struct ExplosionCase {
    const char* name;
    Vector3 center;
    // A radius of 0 means no limit and no falloff, as the NoRadiusFullForce row shows.
    float radius, upwards;
    Vector3 expectedDeltaV;  // force 4 as an impulse on mass 2
};

class Explosions : public BallTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(Explosions, PushAwayWithALinearFalloff) {
    Steps(1);
    const ExplosionCase& c = GetParam();
    rb->AddExplosionForce(4, c.center, c.radius, c.upwards, ForceMode::Impulse);
    // The ball starts at rest and the impulse acts at once, so the velocity read here is the whole
    // change.
    Vector3 v = rb->GetVelocity();
    EXPECT_NEAR(v.x, c.expectedDeltaV.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expectedDeltaV.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expectedDeltaV.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Explosions,
    ::testing::Values(
        // 0.5 away within a radius of 2: 4 * (1 - 0.25) / 2 = 1.5, away from the centre.
        ExplosionCase{"Falloff", {-0.5f, 0, 0}, 2, 0, {1.5f, 0, 0}},
        ExplosionCase{"AtTheEdge", {-2, 0, 0}, 2, 0, {0, 0, 0}},
        ExplosionCase{"Outside", {-3, 0, 0}, 2, 0, {0, 0, 0}},
        ExplosionCase{"NoRadiusFullForce", {-30, 0, 0}, 0, 0, {2, 0, 0}},
        // The apparent centre lies 0.5 lower: the push turns 45 degrees upwards.
        ExplosionCase{"Upwards", {-0.5f, 0, 0}, 2, 0.5f, {1.5f * 0.70710678f, 1.5f * 0.70710678f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallTest, MovingTheNodeTeleportsTheBodyAndKeepsItsVelocity) {
    rb->SetVelocity({1, 0, 0});
    Steps(5);
    ball->SetPosition({10, 5, 0});
    Steps(1);
    // The step starts from the new place with the old velocity, which adds 1 * 0.02 to x = 10.
    EXPECT_NEAR(ball->GetPosition().x, 10 + DT, 1e-4f);
    EXPECT_NEAR(ball->GetPosition().y, 5, 1e-5f);
    EXPECT_NEAR(rb->GetVelocity().x, 1, 1e-5f);
}

TEST_F(BallTest, SleepingStopsTheBodyAndAPushWakesIt) {
    rb->SetVelocity({1, 0, 0});
    Steps(1);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    Steps(10);
    // Compared exactly, because sleep drops the velocity to zero instead of letting it decay.
    EXPECT_EQ(rb->GetVelocity().x, 0);
    float x = ball->GetPosition().x;
    rb->AddForce({2, 0, 0}, ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
    Steps(1);
    // An impulse of 2 on mass 2 gives one unit per second, so one step moves the ball by DT.
    EXPECT_NEAR(ball->GetPosition().x, x + DT, 1e-5f);
}

// Records, in Render, where the ball is drawn.
class RenderProbe : public EngineSystem {
public:
    Node* node = nullptr;
    // Both vectors get one entry per frame, so one index gives a drawn x and the alpha it was
    // drawn with.
    std::vector<float> drawnX;
    std::vector<float> alphas;
    // One past the physics world, so that Render reads the node after the world has placed it for
    // drawing in the same frame.
    int Order() const override { return PhysicsWorld::ORDER + 1; }
    void Render(float alpha) override {
        drawnX.push_back(node->GetPosition().x);
        alphas.push_back(alpha);
    }
};

TEST_F(BallTest, RenderingSeesThePoseBetweenTheLastTwoStepsAndLogicTheSteppedOne) {
    RenderProbe probe;
    probe.node = ball;
    // The engine is given the address of a local, so the probe has to be removed before the test
    // returns.
    engine->AddSystem(&probe);
    rb->SetVelocity({1, 0, 0});  // one unit per second: x tells the time
    Frames(30);
    engine->RemoveSystem(&probe);
    const double fixedTime = engine->GetTime().fixedTime;
    // After the frame the node holds the stepped pose: 1 unit per second of stepped time.
    EXPECT_NEAR(ball->GetPosition().x, fixedTime, 1e-4f);
    for (size_t i = 10; i < probe.drawnX.size(); ++i) {
        // Drawn between the last two steps: the one before the stepped pose, plus alpha of a step.
        float frameTime = static_cast<float>(i + 1) / 60.0f;
        // At i = 10 the time is 11 / 60 = 0.1833, which holds 9 whole steps: steppedTime is 0.18
        // and the ball is drawn between 0.16 and 0.18. The 1e-4 keeps a quotient that rounding
        // leaves just under a whole number, such as 0.2 / 0.02 at i = 11, from being floored one
        // step too low.
        float steppedTime = std::floor(frameTime / DT + 1e-4f) * DT;
        float expected = steppedTime - DT + probe.alphas[i] * DT;
        EXPECT_NEAR(probe.drawnX[i], expected, 1e-4f) << "frame " << i;
    }
}

TEST_F(PhysicsTest, TheSameInputsGiveTheSameResults) {
    auto run = [this]() {
        Table();
        std::vector<Node*> coins;
        // The x and z offsets repeat together only every 12 coins while the height keeps rising,
        // so the coins land on one another at varied angles and make many contacts.
        for (int i = 0; i < 20; ++i)
            coins.push_back(Coin("Coin", {0.3f * (i % 4), 0.5f + 0.2f * i, 0.25f * (i % 3)},
                                 Quaternion::Euler(10.0f * i, 17.0f * i, 0)));
        Seconds(3);
        std::vector<float> out;
        for (Node* c : coins) {
            Vector3 p = c->GetPosition();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    std::vector<float> first = run();
    // Running the fixture's own pair by hand gives the second run a fresh world; gtest's TearDown
    // after the test then matches this SetUp.
    TearDown();
    SetUp();
    std::vector<float> second = run();
    // The floats must match exactly: a tolerance would hide small differences between the runs.
    EXPECT_EQ(first, second);
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreForcesAndGravity) {
    Node* n = MakeNode("Block");
    n->AddComponent<BoxCollider>();
    Rigidbody* rb = n->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    Steps(10);
    // Neither the impulse of 100 nor ten steps of gravity may shift the block at all, hence the
    // exact comparison.
    EXPECT_EQ(n->GetPosition(), Vector3::Zero());
}

TEST_F(PhysicsTest, ABadMassIsRefusedWithALogLine) {
    Node* n = Coin("Coin", {0, 1, 0});
    Body(n)->SetMass(-1);
    EXPECT_EQ(Body(n)->GetMass(), 1);
    EXPECT_TRUE(Logged("Rigidbody on \"Coin\": mass -1 refused; it stays 1"));
}

}  // namespace

namespace {

TEST_F(PhysicsTest, ComponentsOutliveTheirWorldSafely) {
    Table();
    Node* item = MakeNode("Item");
    item->SetPosition({0, 1, 0});
    // The collider sits on a child of the body's node, so a body made of parts meets the loss of
    // the world as well as a lone trigger.
    Node* part = MakeNode("Part", item);
    part->AddComponent<engine::BoxCollider>();
    Rigidbody* rb = item->AddComponent<Rigidbody>();
    Node* trigger = StaticBox("Zone", {3, 0, 0}, {1, 1, 1});
    trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(5);
    // The engine has to let go of the world before it is destroyed, or the next frame would reach
    // a freed system.
    engine->RemoveSystem(world.get());
    world.reset();
    // From here on the components have no world, and these calls have to cope with that; the
    // frames before and after the destruction check that nothing still reaches for it.
    rb->SetVelocity({1, 0, 0});
    rb->AddForce({0, 1, 0}, ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
    Frames(3);
    Object::DestroyImmediate(item);
    Object::DestroyImmediate(trigger);
    Frames(1);
}

}  // namespace
