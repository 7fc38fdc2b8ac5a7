/*
 * Checks what decides whether two colliders meet and how strongly they rebound: layer names, the
 * matrix of layer pairs, and the combining of two materials' values. Names and matrix are static
 * state, which the fixture resets around each test, so a test can rename layers or switch pairs
 * off without disturbing the next. The combining rule is tested first as plain arithmetic and then
 * by dropping balls whose modes differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

TEST_F(PhysicsTest, LayersAreFoundByName) {
    EXPECT_EQ(PhysicsLayers::NameToLayer("Default"), 0);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Ignore Raycast"), 2);
    // An unknown name gives -1; the same name is found further down, once it has been set.
    EXPECT_EQ(PhysicsLayers::NameToLayer("DroppableItem"), -1);
    PhysicsLayers::SetLayerName(11, "DroppableItem");
    PhysicsLayers::SetLayerName(12, "Table");
    EXPECT_EQ(PhysicsLayers::NameToLayer("DroppableItem"), 11);
    EXPECT_EQ(PhysicsLayers::LayerToName(11), "DroppableItem");
    // Names without a layer add no bit, so "Nowhere" leaves just bits 11 and 12, 2048 + 4096 =
    // 6144.
    EXPECT_EQ(LayerMask::GetMask({"DroppableItem", "Table", "Nowhere"}).value, (1u << 11) | (1u << 12));
    PhysicsLayers::SetLayerName(40, "Beyond");
    EXPECT_TRUE(Logged("physics layer 40 does not exist; it keeps no name"));
    EXPECT_EQ(PhysicsLayers::LayerToName(40), "");
}

// A ball dropped on a table: whether they meet depends on their layers.
class LayerMatrixTest : public PhysicsTest {
protected:
    Node* DropBall(int layer) {
        Node* ball = MakeNode("Ball");
        ball->SetPosition({0, 1, 0});
        ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
        ball->AddComponent<Rigidbody>();
        // Set after the collider and body exist, so they have to pick up the change. A ball of
        // radius 0.25 that is stopped by the table rests with its centre at y = 0.25.
        ball->SetLayer(layer);
        return ball;
    }
};

TEST_F(LayerMatrixTest, LayersThatIgnoreEachOtherPassThrough) {
    Table()->SetLayer(12);
    PhysicsLayers::IgnoreLayerCollision(11, 12);
    Node* through = DropBall(11);
    Node* stopped = DropBall(13);
    // Moved aside so that the two balls cannot touch and affect each other's fall.
    stopped->SetPosition({2, 1, 0});
    Seconds(1);
    // One second of free fall is about 4.9 units, so a ball that is not stopped ends near y =
    // -3.9, far below this limit.
    EXPECT_LT(through->GetPosition().y, -1);
    EXPECT_NEAR(stopped->GetPosition().y, 0.25f, 0.01f);
    EXPECT_FALSE(PhysicsLayers::GetCollision(11, 12));
    EXPECT_TRUE(PhysicsLayers::GetCollision(11, 13));
}

TEST_F(LayerMatrixTest, ChangingANodesLayerOrTheMatrixTakesEffectAtTheNextStep) {
    Table()->SetLayer(12);
    Node* ball = DropBall(11);
    Seconds(1);
    ASSERT_NEAR(ball->GetPosition().y, 0.25f, 0.01f);
    PhysicsLayers::IgnoreLayerCollision(11, 12);
    Seconds(1);
    EXPECT_LT(ball->GetPosition().y, -1)
        << "the resting ball falls through once the layers ignore each other";
    // Passing false makes the pair collide again.
    PhysicsLayers::IgnoreLayerCollision(11, 12, false);
    Node* second = DropBall(13);
    second->SetPosition({2, 1, 0});
    // The ball is made on layer 13 and changed before any step has run, so landing shows that
    // layer 11 meets the table again.
    second->SetLayer(11);
    Seconds(1);
    EXPECT_NEAR(second->GetPosition().y, 0.25f, 0.01f);
}

struct CombineCase {
    const char* name;
    PhysicsMaterialCombine a, b;
    float expected;  // combining 0.2 with 0.8
};

class Combines : public ::testing::TestWithParam<CombineCase> {};

// When the modes differ, one of them decides for both sides. The cases rank them Average, Minimum,
// Multiply, Maximum, with the later one winning whichever side it is on.
TEST_P(Combines, TwoMaterialsCombineByTheLaterMode) {
    const CombineCase& c = GetParam();
    EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.2f, c.a, 0.8f, c.b), c.expected);
    EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.8f, c.b, 0.2f, c.a), c.expected) << "either order";
}

using M = PhysicsMaterialCombine;
// With 0.2 and 0.8 the average is 0.5 and the product 0.16. Average against Minimum gives 0.2,
// which is Minimum's answer and not a mix of the two. The last argument turns each case's name
// into its test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, Combines,
                         ::testing::Values(CombineCase{"Average", M::Average, M::Average, 0.5f},
                                           CombineCase{"Minimum", M::Minimum, M::Minimum, 0.2f},
                                           CombineCase{"Multiply", M::Multiply, M::Multiply, 0.16f},
                                           CombineCase{"Maximum", M::Maximum, M::Maximum, 0.8f},
                                           CombineCase{"MinimumOverAverage", M::Average, M::Minimum, 0.2f},
                                           CombineCase{"MultiplyOverMinimum", M::Minimum, M::Multiply, 0.16f},
                                           CombineCase{"MaximumOverAll", M::Multiply, M::Maximum, 0.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BouncinessAndItsCombineModeDecideTheRebound) {
    Table();
    auto makeBall = [this](float x, std::shared_ptr<PhysicsMaterial> m) {
        Node* ball = MakeNode("Ball");
        // With a radius of 0.25 the ball's lowest point starts 1 unit above the table.
        ball->SetPosition({x, 1.25f, 0});
        auto* s = ball->AddComponent<SphereCollider>();
        s->SetRadius(0.25f);
        s->SetMaterial(std::move(m));
        ball->AddComponent<Rigidbody>()->SetAngularDrag(0);
        return ball;
    };
    auto lively = PhysicsMaterial::Create("Lively", 0.6f, 0.6f, 0.9f);
    lively->m_bounceCombine = PhysicsMaterialCombine::Maximum;  // wins over the table's 0
    auto dull = PhysicsMaterial::Create("Dull", 0.6f, 0.6f, 0.9f);
    // The minimum of 0.9 and the table's 0 is 0, so this ball should stay down although its own
    // bounciness equals the lively one's.
    dull->m_bounceCombine = PhysicsMaterialCombine::Minimum;
    Node* a = makeBall(-2, lively);
    Node* b = makeBall(2, dull);
    float up = 0, flat = 0;
    bool aFalling = true, bFalling = true;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        // Heights count only after the ball has been seen moving up. Otherwise the starting height
        // of 1.25 would pass for a rebound.
        if (Body(a)->GetVelocity().y > 0.05f) aFalling = false;
        if (Body(b)->GetVelocity().y > 0.05f) bFalling = false;
        if (!aFalling) up = std::max(up, a->GetPosition().y);
        if (!bFalling) flat = std::max(flat, b->GetPosition().y);
    }
    // A ball that keeps 0.9 of its speed regains 0.9 * 0.9 = 0.81 of its height; asking for 0.6
    // leaves room for losses from stepping.
    EXPECT_GT(up, 0.25f + 0.6f) << "most of the 1 unit drop comes back";
    EXPECT_LT(flat, 0.25f + 0.05f) << "no bounce";
}

}  // namespace
