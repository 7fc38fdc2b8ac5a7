/*
 * Tests where DropRegionInfo lets items fall. Two box colliders give the extent of the input and
 * output regions, and a marker node for each gives the drop height and the centre. The boxes are
 * read for their bounds and then deactivated. Random drops and clamped taps share the same reach
 * around the input marker, half the box size less 0.1 on each side. Most position tests replace
 * the random source with fixed draws so that the corners can be computed.
 */
#include "game/machine/DropRegionInfo.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "game/framework/RandomHelper.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

// The input box is 4 x 1 x 2 centred at (0, 1, -3) with its marker at (0.5, 2.5, -3.2), off the box's
// centre; the output box is 2 x 1 x 1 at (0, 1, 2) with its marker at (0, 3, 2).
class DropRegionInfoTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::BuildScope scope;
        engine::Node* root = MakeNode("DropRegion");
        input = MakeNode("Input", root);
        input->SetPosition({0, 1, -3});
        auto* inBox = input->AddComponent<engine::BoxCollider>();
        inBox->SetSize({4, 1, 2});
        output = MakeNode("Output", root);
        output->SetPosition({0, 1, 2});
        auto* outBox = output->AddComponent<engine::BoxCollider>();
        outBox->SetSize({2, 1, 1});
        inHeight = MakeNode("InputHeight", root);
        inHeight->SetPosition({0.5f, 2.5f, -3.2f});
        outHeight = MakeNode("OutputHeight", root);
        outHeight->SetPosition({0, 3, 2});
        info = root->AddComponent<DropRegionInfo>();
        // The component needs its boxes and markers before it can read the bounds, so they are
        // filled in while the build scope is still open.
        info->m_inputDropRegionCollider = inBox;
        info->m_outDropRegionCollider = outBox;
        info->m_inputDropHeightTr = inHeight;
        info->m_outDropHeightTr = outHeight;
    }
    void TearDown() override {
        // The value source is shared by everything that draws random numbers, so one left in place
        // would feed later tests.
        RandomHelper::SetValueSource({});
        EngineTest::TearDown();
    }

    engine::Node* input = nullptr;
    engine::Node* output = nullptr;
    engine::Node* inHeight = nullptr;
    engine::Node* outHeight = nullptr;
    DropRegionInfo* info = nullptr;
};

TEST_F(DropRegionInfoTest, TheBoxesAreReadThenPutAway) {
    EXPECT_NEAR(info->m_inputDropRegionBounds().Size().x, 4, 0.1f);
    EXPECT_NEAR(info->m_inputDropRegionBounds().Size().z, 2, 0.1f);
    EXPECT_NEAR(info->m_outputDropRegionBounds().center.z, 2, 1e-4f);
    // Falling items must not land on the region boxes.
    EXPECT_FALSE(input->ActiveSelf());
    EXPECT_FALSE(output->ActiveSelf());
}

TEST_F(DropRegionInfoTest, RandomPositionsKeepATenthClearOfEachSideAroundTheMarker) {
    // Taken from the bounds and not written as 4 by 2, since the bounds are only expected to match
    // the box within 0.1.
    engine::Vector3 size = info->m_inputDropRegionBounds().Size();
    struct Case {
        float u, v, dx, dz;  // the two draws, and the offset from the marker as shares of the half sizes
    };
    for (Case c : {Case{0, 0, -1, -1}, Case{1, 1, 1, 1}, Case{0.5f, 0.5f, 0, 0}, Case{1, 0, 1, -1}}) {
        int draw = 0;
        // The first draw decides x and the second z. The lambda refers to locals of this loop
        // pass, so it has to be replaced before anything draws after the pass ends.
        RandomHelper::SetValueSource([&] { return draw++ == 0 ? c.u : c.v; });
        engine::Vector3 p = info->GetRandomInputDropPosition();
        // With a width of 4 the reach is (4 - 0.2) / 2 = 1.9, so a draw of 0 gives x = -1.4, 0.5
        // gives the marker's 0.5, and 1 gives 2.4.
        EXPECT_NEAR(p.x, 0.5f + c.dx * (size.x - 0.2f) / 2, 1e-4f) << c.u << "," << c.v;
        EXPECT_NEAR(p.z, -3.2f + c.dz * (size.z - 0.2f) / 2, 1e-4f) << c.u << "," << c.v;
        EXPECT_FLOAT_EQ(p.y, 2.5f);
    }
    RandomHelper::SetValueSource({});
    RandomHelper::Seed(7);
    // Beyond the hand-picked draws, many seeded ones must stay within the same reach; false
    // selects the input region.
    for (int i = 0; i < 500; ++i) {
        engine::Vector3 p = info->GetRandomDropPosition(false);
        EXPECT_LE(std::fabs(p.x - 0.5f), (size.x - 0.2f) / 2 + 1e-4f);
        EXPECT_LE(std::fabs(p.z + 3.2f), (size.z - 0.2f) / 2 + 1e-4f);
    }
}

TEST_F(DropRegionInfoTest, TheOutputRegionIsChosenByItsFlag) {
    // Each draw is 1, which puts the drop in the far corner and makes the two calls below return
    // the same point.
    RandomHelper::SetValueSource([] { return 1.0f; });
    engine::Vector3 size = info->m_outputDropRegionBounds().Size();
    engine::Vector3 p = info->GetRandomDropPosition(true);
    // For the 2 by 1 box this is x = 0.9 and z = 2.4, around a marker at x = 0 and z = 2.
    EXPECT_NEAR(p.x, (size.x - 0.2f) / 2, 1e-4f);
    EXPECT_NEAR(p.z, 2 + (size.z - 0.2f) / 2, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 3);
    EXPECT_EQ(info->GetRandomOutputDropPosition(), p);
}

TEST_F(DropRegionInfoTest, CentresAreTheMarkers) {
    // The input marker is off the centre of its box, so an answer taken from the box, (0, 1, -3),
    // would fail here.
    EXPECT_EQ(info->GetInputDropCenterPosition(), (engine::Vector3{0.5f, 2.5f, -3.2f}));
    EXPECT_EQ(info->GetOutputDropCenterPosition(), (engine::Vector3{0, 3, 2}));
    EXPECT_EQ(info->GetDropCenterPosition(true), info->GetOutputDropCenterPosition());
}

TEST_F(DropRegionInfoTest, TapsClampToTheInputDropHeightWithinTheReachOfRandomDrops) {
    // Around the marker (0.5, 2.5, -3.2): x within 0.5 +- 1.9, z within -3.2 +- 0.9.
    struct Case {
        engine::Vector3 tap, drop;
    };
    // Each axis is clamped by itself: the tap at (7, 1, 9) goes to x = 2.4 and z = -2.3, while in
    // the last case only z moves, from -2.2 to -2.3. The height of the tap is ignored, whether
    // below or above the marker.
    for (Case c : {Case{{1, -4, -3}, {1, 2.5f, -3}}, Case{{7, 1, 9}, {2.4f, 2.5f, -2.3f}},
                   Case{{-7, 1, -9}, {-1.4f, 2.5f, -4.1f}}, Case{{2.4f, 9, -4.1f}, {2.4f, 2.5f, -4.1f}},
                   Case{{0, 1, -2.2f}, {0, 2.5f, -2.3f}}}) {
        engine::Vector3 p = info->ClampToInputRegion(c.tap);
        EXPECT_NEAR(p.x, c.drop.x, 1e-5f) << c.tap.x << "," << c.tap.z;
        EXPECT_FLOAT_EQ(p.y, c.drop.y);
        EXPECT_NEAR(p.z, c.drop.z, 1e-5f) << c.tap.x << "," << c.tap.z;
    }
    // The same reach as the random drops: their farthest corners are left where they are.
    for (float u : {0.0f, 1.0f}) {
        RandomHelper::SetValueSource([u] { return u; });
        engine::Vector3 corner = info->GetRandomInputDropPosition();
        EXPECT_LT(engine::Vector3::Distance(info->ClampToInputRegion(corner), corner), 1e-5f) << u;
    }
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
