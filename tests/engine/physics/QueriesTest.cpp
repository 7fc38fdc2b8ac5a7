/*
 * Checks ray casts, sphere overlaps and collider bounds. One fixture lines up three boxes for rays
 * that vary in mask, range, direction and trigger handling; another sets out a ring of spheres to
 * test counts, masks and the caller's buffer. The queries follow directly on building the scene
 * with no physics step between, so they must see new colliders, layers and poses at once.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// As a maximum distance this means no limit.
constexpr float INF = std::numeric_limits<float>::infinity();

// Three unit boxes along +X at x = 2 (layer 8), 4 (layer 9, a body) and 6 (layer 8, a trigger).
class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Node* a = StaticBox("A", {2, 0, 0}, {1, 1, 1});
        a->SetLayer(8);
        Node* b = StaticBox("B", {4, 0, 0}, {1, 1, 1});
        b->SetLayer(9);
        // B is the one box with a body, so a hit on it must report that body while hits on A and C
        // report none.
        body = b->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        Node* c = StaticBox("C", {6, 0, 0}, {1, 1, 1});
        c->SetLayer(8);
        c->GetComponent<BoxCollider>()->SetIsTrigger(true);
    }
    Rigidbody* body = nullptr;
};

// One ray and its expected outcome. The distance is not looked at when no hit is expected.
struct RayCase {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    uint32_t mask;
    TriggerQuery triggers;
    const char* hit;  // nullptr: none
    float distance;
};

class RaycastCases : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, ReturnsTheNearestHitWithinTheMask) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, LayerMask(c.mask), c.triggers);
    if (!c.hit) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->GetNode()->GetName(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The expected point is worked out from the unit direction, so {5, 0, 0} at distance 3.5 means
    // x = 3.5 and not 17.5.
    EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + c.direction.Normalized() * c.distance), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(hit.normal, c.direction.Normalized()), -1, 1e-3f) << "facing the ray";
    EXPECT_EQ(hit.rigidbody, hit.collider->GetAttachedRigidbody());
}

const uint32_t ALL = LayerMask::All().value, L8 = 1u << 8, L9 = 1u << 9;
// Each box reaches 0.5 either side of its centre, so from the origin A's face is 1.5 away and B's
// is 3.5. From x = 10 looking back, C's face at 6.5 is 3.5 away and B's at 4.5 is 5.5 away. The
// ranges 1.4 and 1.6 fall just short of and just past A.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastCases,
    ::testing::Values(
        RayCase{"Nearest", {0, 0, 0}, {1, 0, 0}, INF, ALL, TriggerQuery::Hit, "A", 1.5f},
        RayCase{"MaskSkipsTheNearer", {0, 0, 0}, {1, 0, 0}, INF, L9, TriggerQuery::Hit, "B", 3.5f},
        RayCase{"UnnormalisedDirection", {0, 0, 0}, {5, 0, 0}, INF, L9, TriggerQuery::Hit, "B", 3.5f},
        RayCase{"TriggerHit", {10, 0, 0}, {-1, 0, 0}, INF, ALL, TriggerQuery::Hit, "C", 3.5f},
        RayCase{"TriggerIgnored", {10, 0, 0}, {-1, 0, 0}, INF, ALL, TriggerQuery::Ignore, "B", 5.5f},
        RayCase{"TooShort", {0, 0, 0}, {1, 0, 0}, 1.4f, ALL, TriggerQuery::Hit, nullptr, 0},
        RayCase{"JustLongEnough", {0, 0, 0}, {1, 0, 0}, 1.6f, ALL, TriggerQuery::Hit, "A", 1.5f},
        RayCase{"NoLayer", {0, 0, 0}, {1, 0, 0}, INF, 0, TriggerQuery::Hit, nullptr, 0},
        RayCase{"Away", {0, 0, 0}, {-1, 0, 0}, INF, ALL, TriggerQuery::Hit, nullptr, 0},
        RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, INF, ALL, TriggerQuery::Hit, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, TheBodyAColliderIsAttachedToComesWithTheHit) {
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast({4, 5, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST_F(RaycastTest, ByDefaultRaysPassThroughTheIgnoreRaycastLayer) {
    Node* a = MakeNode("Wall");
    a->SetPosition({1, 0, 0});
    // The wall's near face is at x = 0.9, in front of A's at 1.5, so a ray that did not skip its
    // layer would hit it first.
    a->AddComponent<BoxCollider>()->SetSize({0.2f, 2, 2});
    a->SetLayer(PhysicsLayers::NameToLayer("Ignore Raycast"));
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast({0, 0, 0}, Vector3::Right(), hit));
    EXPECT_EQ(hit.collider->GetNode()->GetName(), "A");
}

TEST_F(PhysicsTest, ARayWithoutLimitFindsFarGeometryPrecisely) {
    // Forward is -Z here. The box is 1 thick, so its near face is at z = -799.5.
    StaticBox("Far", {0, 0, -800}, {10, 10, 1});
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast({0.25f, 0, 0}, Vector3::Forward(), hit));
    EXPECT_NEAR(hit.distance, 799.5f, 1e-2f);
    EXPECT_NEAR(hit.point.x, 0.25f, 1e-4f);
}

TEST_F(PhysicsTest, AColliderMadeThisFrameIsFoundAtOnce) {
    // Back is +Z, towards this box.
    StaticBox("New", {0, 0, 3}, {1, 1, 1});
    RaycastHit hit;
    EXPECT_TRUE(world->Raycast({0, 0, 0}, Vector3::Back(), hit));
}

// Twenty small spheres around the origin, every other one on layer 11.
class OverlapTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        for (int i = 0; i < 20; ++i) {
            // About a twentieth of a full turn, so the spheres form an even ring. Centred 0.15 out
            // with radius 0.02, they fill distances from 0.13 to 0.17: a query of radius 0.2 meets
            // all of them and one of 0.1 meets none.
            float a = i * 0.314159f;
            Node* n = MakeNode("S" + std::to_string(i));
            n->SetPosition({0.15f * std::cos(a), 0.15f * std::sin(a), 0});
            n->AddComponent<SphereCollider>()->SetRadius(0.02f);
            if (i % 2) n->SetLayer(11);
        }
        // Its near face is at z = 0.95, beyond the reach of the queries made here.
        StaticBox("Outside", {0, 0, 1}, {0.5f, 0.5f, 0.1f});
    }
};

TEST_F(OverlapTest, NeverWritesPastItsBuffer) {
    std::array<Collider*, 16> slots;
    // A marker that is compared but never dereferenced, to tell written slots from untouched ones.
    Collider* sentinel = reinterpret_cast<Collider*>(0x1);
    slots.fill(sentinel);
    // Twenty spheres match, but the span covers 12 of the 16 slots. The result must be the number
    // written, not the number found, and the last four slots must keep the marker.
    int n = Physics::OverlapSphere({0, 0, 0}, 0.2f, std::span<Collider*>(slots.data(), 12));
    EXPECT_EQ(n, 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_NE(slots[static_cast<size_t>(i)], sentinel);
    for (int i = 12; i < 16; ++i)
        EXPECT_EQ(slots[static_cast<size_t>(i)], sentinel);
    // An empty span leaves no room to write, so the count is 0 even though spheres match.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.2f, std::span<Collider*>()), 0);
}

TEST_F(OverlapTest, ReturnsEachOverlappingColliderOnTheMaskOnce) {
    // With 32 slots for 20 spheres the buffer cannot cut the count short, so a sphere reported
    // twice would show.
    std::array<Collider*, 32> slots{};
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.2f, slots), 20);
    int n = Physics::OverlapSphere({0, 0, 0}, 0.2f, slots, LayerMask::FromLayer(11));
    ASSERT_EQ(n, 10);
    // Just the first n slots belong to this answer; later ones may hold colliders from the call
    // before.
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(slots[static_cast<size_t>(i)]->GetNode()->GetLayer(), 11);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f, slots), 0) << "the ring lies outside";
}

TEST_F(PhysicsTest, BoundsFollowTheNodesPoseAndScale) {
    Node* n = StaticBox("Box", {1, 2, 3}, {2, 1, 1});
    // Scale applies along the box's own axes before the turn: {2, 1, 1} becomes {2, 2, 1}, and the
    // quarter turn then swaps X and Z to give {1, 2, 2}.
    n->SetLocalScale({1, 2, 1});
    n->SetRotation(Quaternion::Euler(0, 90, 0));
    Bounds b = n->GetComponent<BoxCollider>()->GetBounds();
    EXPECT_NEAR(b.center.x, 1, 1e-4f);
    EXPECT_NEAR(b.center.z, 3, 1e-4f);
    EXPECT_NEAR(b.Size().x, 1, 1e-3f);  // turned a quarter about Y
    EXPECT_NEAR(b.Size().y, 2, 1e-3f);
    EXPECT_NEAR(b.Size().z, 2, 1e-3f);
}

}  // namespace
