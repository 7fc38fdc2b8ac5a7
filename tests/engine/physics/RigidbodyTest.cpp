#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

constexpr float DT = 0.02f;
constexpr float G = 9.81f;

TEST_F(PhysicsTest, FreeFallMatchesGravity) {
    Node* ball = MakeNode("Ball");
    ball->SetPosition({0, 100, 0});
    ball->AddComponent<SphereCollider>();
    Rigidbody* rb = ball->AddComponent<Rigidbody>();
    rb->SetAngularDrag(0);
    const int n = 50;
    Steps(n);
    // Semi-implicit Euler: v_n = n g dt, y_n = y_0 - g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(rb->GetVelocity().y, -G * DT * n, 1e-3f);
    EXPECT_NEAR(ball->GetPosition().y, 100 - G * DT * DT * n * (n + 1) / 2, 1e-3f);
    EXPECT_NEAR(ball->GetPosition().x, 0, 1e-6f);
}

}  // namespace
