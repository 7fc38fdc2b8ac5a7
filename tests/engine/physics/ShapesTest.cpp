/*
 * Checks that each collider shape has the size and place its settings describe, by dropping it on
 * a table and measuring where its node comes to rest. One parameterised test does this for a list
 * of shapes, each with a function that adds the collider, a scale and the expected height. Two
 * further tests use triangle meshes without a body: a good one has to hold a coin and stop a ray,
 * and one with a bad index has to log the fault and collide with nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

std::vector<Vector3> CubeCorners(float half) {
    std::vector<Vector3> v;
    // Bits 0, 1 and 2 of i pick the sign of x, y and z, so i = 5 gives (half, -half, half). The
    // triangle indices used further down depend on this order.
    for (int i = 0; i < 8; ++i)
        v.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    return v;
}

struct ShapeCase {
    const char* name;
    std::function<void(Node*)> make;  // adds the collider
    Vector3 scale;
    float restHeight;  // of the node's origin on a table at y = 0
};

class RestingShapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RestingShapes, ComeToRestAtTheirOwnSize) {
    Table();
    Node* n = MakeNode("Shape");
    n->SetLocalScale(GetParam().scale);
    GetParam().make(n);
    // Starting 0.3 above the expected height makes the shape fall and land, so it cannot pass by
    // staying where it was put.
    n->SetPosition({0, GetParam().restHeight + 0.3f, 0});
    // The body comes last, when the node already has its scale, its collider and its place.
    n->AddComponent<Rigidbody>();
    Seconds(3);
    EXPECT_NEAR(n->GetPosition().y, GetParam().restHeight, 0.005f);
}

INSTANTIATE_TEST_SUITE_P(
    EveryShape, RestingShapes,
    ::testing::Values(ShapeCase{"Box",
                                [](Node* n) {
                                    n->AddComponent<BoxCollider>()->SetSize({1, 0.4f, 1});
                                },
                                {1, 1, 1},
                                0.2f},
                      ShapeCase{"ScaledBox",
                                [](Node* n) {
                                    // The scale of 2 in y doubles the box to 0.8 high, so it rests
                                    // at 0.4.
                                    n->AddComponent<BoxCollider>()->SetSize({1, 0.4f, 1});
                                },
                                {1, 2, 1},
                                0.4f},
                      ShapeCase{"OffCentreBox",
                                [](Node* n) {
                                    auto* b = n->AddComponent<BoxCollider>();
                                    b->SetSize({1, 0.4f, 1});
                                    // The box now spans 0.1 to 0.5 above the node's origin, so the
                                    // origin ends up 0.1 below the table top.
                                    b->SetCenter({0, 0.3f, 0});
                                },
                                {1, 1, 1},
                                -0.1f},
                      ShapeCase{"Sphere",
                                [](Node* n) { n->AddComponent<SphereCollider>()->SetRadius(0.3f); },
                                {1, 1, 1},
                                0.3f},
                      ShapeCase{"LyingCapsule",
                                [](Node* n) {
                                    auto* c = n->AddComponent<CapsuleCollider>();
                                    c->SetRadius(0.3f);
                                    c->SetHeight(1);
                                    // Direction 0 lays the capsule along x, so it rests on its
                                    // radius of 0.3 and its height plays no part.
                                    c->SetDirection(0);
                                },
                                {1, 1, 1},
                                0.3f},
                      ShapeCase{"Coin",
                                [](Node* n) {
                                    auto* c = n->AddComponent<CylinderCollider>();
                                    c->SetRadius(0.5f);
                                    // No direction is set, so this also checks that a cylinder
                                    // stands upright by default: 0.15 / 2 = 0.075.
                                    c->SetHeight(0.15f);
                                },
                                {1, 1, 1},
                                0.075f},
                      ShapeCase{"CylinderOnItsSide",
                                [](Node* n) {
                                    auto* c = n->AddComponent<CylinderCollider>();
                                    c->SetRadius(0.25f);
                                    c->SetHeight(0.3f);
                                    // Direction 2 lays the axis along z, so the coin-like shape
                                    // rests on its rim at its radius.
                                    c->SetDirection(2);
                                },
                                {1, 1, 1},
                                0.25f},
                      ShapeCase{"ConvexHull",
                                [](Node* n) {
                                    auto* m = n->AddComponent<MeshCollider>();
                                    m->SetConvex(true);
                                    // Points without indices are enough for a hull; it lies on a
                                    // face, half the cube's side of 0.5 above the table.
                                    m->SetMesh(CubeCorners(0.25f));
                                },
                                {1, 1, 1},
                                0.25f},
                      ShapeCase{"TriangleMeshOnABodyUsesItsHull",
                                [](Node* n) {
                                    auto* m = n->AddComponent<MeshCollider>();
                                    // The two triangles cover only the upright face at z = -0.25,
                                    // corners 0 to 3. Resting at 0.25 therefore depends on the
                                    // hull of all eight corners.
                                    m->SetMesh(CubeCorners(0.25f), {0, 1, 2, 1, 3, 2});
                                },
                                {1, 1, 1},
                                0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AStaticTriangleMeshHoldsCoinsAndRaysUp) {
    // A 10 x 10 floor of two triangles at y = 0, facing up.
    Node* floor = MakeNode("Floor");
    auto* mesh = floor->AddComponent<MeshCollider>();
    // The winding makes the floor face up: for 0, 2, 1 the edges (10, 0, 10) and (10, 0, 0) have
    // the cross product (0, 100, 0).
    mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    // With x equal to z the coin comes down on the diagonal that the two triangles share, so the
    // seam has to hold it too.
    Node* coin = Coin("Coin", {1, 1, 1});
    Seconds(2);
    EXPECT_NEAR(coin->GetPosition().y, 0.075f, 0.005f);
    RaycastHit hit;
    // This ray goes down well clear of the coin, so the first thing it can meet is the floor.
    ASSERT_TRUE(world->Raycast({-2, 3, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
}

TEST_F(PhysicsTest, ABadMeshLogsAndCollidesWithNothing) {
    Node* n = MakeNode("Broken");
    // Three vertices allow indices 0 to 2, so the 7 spoils the mesh.
    n->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 7});
    Steps(1);
    EXPECT_TRUE(Logged("triangle mesh index 7 is past its 3 vertices"));
    RaycastHit hit;
    // The ray runs along -Z through (0.2, 0.2), inside the triangle's outline, so it would hit if
    // the shape had been built.
    EXPECT_FALSE(world->Raycast({0.2f, 0.2f, 5}, Vector3::Forward(), hit));
}

}  // namespace
