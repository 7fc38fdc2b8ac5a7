/*
 * Changes a physics scene while it runs and checks that the simulation follows: bodies and
 * colliders added, removed, resized or switched off, nodes moved to another parent, and the world
 * itself taken away. The usual course is to let something move or settle, make a change between
 * steps, run on and compare node positions with the expected resting height.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_test::COIN_HEIGHT;
using physics_test::PhysicsTest;

namespace {

constexpr float REST = COIN_HEIGHT / 2;  // a coin's height lying on the table

TEST_F(PhysicsTest, AddingABodyToAStaticColliderMakesItFallAndRemovingItLeavesItStatic) {
    Table();
    Node* box = StaticBox("Box", {0, 2, 0}, {1, 1, 1});
    Steps(5);
    EXPECT_NEAR(box->GetPosition().y, 2, 1e-6f) << "static";
    Rigidbody* rb = box->AddComponent<Rigidbody>();
    Seconds(1.5);
    EXPECT_NEAR(box->GetPosition().y, 0.5f, 0.01f) << "fell onto the table";
    EXPECT_EQ(box->GetComponent<BoxCollider>()->GetAttachedRigidbody(), rb);
    Object::DestroyImmediate(rb);
    EXPECT_EQ(box->GetComponent<BoxCollider>()->GetAttachedRigidbody(), nullptr);
    // The box's top is at y = 1, so a coin held up by it rests with its centre at 1.075.
    Node* coin = Coin("Coin", {0, 1.5f, 0});
    Seconds(1.5);
    EXPECT_NEAR(coin->GetPosition().y, 1 + REST, 0.01f) << "lands on the box, static again";
}

TEST_F(PhysicsTest, ADeactivatedCoinComesBackStillWhereItWasPut) {
    Table();
    Node* coin = Coin("Coin", {0, 3, 0});
    Steps(20);
    // After 20 steps, 0.4 s, the coin falls at nearly 4 units per second. Without this speed the
    // later check for a start from rest would prove nothing.
    ASSERT_LT(Body(coin)->GetVelocity().y, -2);
    coin->SetActive(false);
    Steps(20);
    coin->SetPosition({1, 2, 0});
    coin->SetActive(true);
    Steps(1);
    // One step of gravity from rest gives 9.81 * 0.02, about 0.196; a speed kept from before would
    // be some twenty times that.
    EXPECT_NEAR(Body(coin)->GetVelocity().y, -9.81f * 0.02f, 1e-3f) << "starts falling from rest";
    Seconds(2);
    EXPECT_NEAR(coin->GetPosition().x, 1, 0.01f);
    EXPECT_NEAR(coin->GetPosition().y, REST, 0.01f);
}

TEST_F(PhysicsTest, ComponentsBuiltTogetherWakeTogether) {
    Table();
    Node* coin = nullptr;
    {
        // Holds back waking until the block ends, so the body does not start without its shape
        // even though it is added first.
        BuildScope scope;
        coin = MakeNode("Coin");
        coin->SetPosition({0, 1, 0});
        coin->AddComponent<Rigidbody>();  // before its collider
        auto* c = coin->AddComponent<CylinderCollider>();
        c->SetRadius(0.5f);
        c->SetHeight(COIN_HEIGHT);
    }
    Seconds(1.5);
    EXPECT_NEAR(coin->GetPosition().y, REST, 0.01f);
}

TEST_F(PhysicsTest, ReparentingKeepsTheWorldPoseAndTheMotion) {
    Node* container = MakeNode("Container");
    container->SetPosition({5, 0, 0});
    // Turned and moved away from the origin, so that mixing up local and world pose or velocity
    // would change the ball's path.
    container->SetRotation(Quaternion::Euler(0, 90, 0));
    Node* ball = MakeNode("Ball");
    ball->SetPosition({0, 10, 0});
    ball->AddComponent<SphereCollider>();
    Rigidbody* rb = ball->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0, 0});
    Steps(10);
    Vector3 before = ball->GetPosition();
    ball->SetParent(container);
    Steps(10);
    // Ten steps of 0.02 s at 1 unit per second make 0.2.
    EXPECT_NEAR(ball->GetPosition().x, before.x + 0.2f, 1e-4f);
    EXPECT_NEAR(ball->GetPosition().y, 10, 1e-4f);
    EXPECT_NEAR(rb->GetVelocity().x, 1, 1e-5f);
    container->SetPosition({5, -1, 0});  // moving the parent carries the ball along
    Steps(1);
    EXPECT_NEAR(ball->GetPosition().y, 9, 1e-4f);
}

TEST_F(PhysicsTest, ChangingAColliderTakesEffectAtTheNextStep) {
    Table();
    Node* box = StaticBox("Box", {0, 0.5f, 0}, {1, 1, 1});
    Node* coin = Coin("Coin", {0, 1.5f, 0});
    Seconds(1);
    ASSERT_NEAR(coin->GetPosition().y, 1 + REST, 0.01f);
    // Size grows both ways from the centre at 0.5, so the top rises to 0.5 + 0.55 = 1.05.
    box->GetComponent<BoxCollider>()->SetSize({1, 1.1f, 1});
    Seconds(1);
    EXPECT_NEAR(coin->GetPosition().y, 1.05f + REST, 0.01f) << "pushed up by the taller box";
    box->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Seconds(1);
    EXPECT_NEAR(coin->GetPosition().y, REST, 0.01f) << "a trigger holds nothing up";
}

TEST_F(PhysicsTest, RemovingWhatACoinRestsOnWakesIt) {
    Table();
    Node* step = StaticBox("Step", {0, 0.25f, 0}, {2, 0.5f, 2});
    Node* coin = Coin("Coin", {0, 0.5f + REST, 0});
    Seconds(2);
    // The coin must really be asleep first; one still awake would fall anyway and show nothing
    // about waking.
    ASSERT_TRUE(Body(coin)->IsSleeping());
    Object::DestroyImmediate(step);
    Seconds(1);
    EXPECT_NEAR(coin->GetPosition().y, REST, 0.01f);
}

TEST_F(PhysicsTest, WithoutAWorldBodiesSayItOnceAndStayPut) {
    // The engine was given a bare pointer to the world, so it has to let go before the world is
    // destroyed.
    engine->RemoveSystem(world.get());
    world.reset();
    Node* coin = Coin("Coin", {0, 1, 0});
    EXPECT_TRUE(Logged("Rigidbody on \"Coin\": no physics world is running"));
    Frames(10);
    // Compared exactly, because without a world nothing may move the coin even slightly.
    EXPECT_EQ(coin->GetPosition().y, 1);
}

}  // namespace
