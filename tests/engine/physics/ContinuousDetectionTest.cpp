#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_test::COIN_HEIGHT;

namespace {

constexpr float THICKNESS = 0.1f;

// 1,000 coins dropped at once from 5 units above a 0.1-thick table at 50 Hz,
// each over its own patch of table (4 units apart, so no two meet), at
// slightly different heights and tilts so they reach the table at every phase
// of a step and on every side. About 1 s of fall: 9.9 units per second at the
// table, 0.2 units a step. Checked with other seeds too (7,000 drops).
class CoinDropTest : public physics_test::PhysicsTest {
protected:
    std::vector<float> DropThousand(CollisionDetectionMode mode) {
        constexpr int SIDE = 32;
        constexpr float SPACING = 4.0f;
        StaticBox("ThinTable", {SIDE * SPACING / 2, -THICKNESS / 2, SIDE * SPACING / 2},
                  {SIDE * SPACING + 4, THICKNESS, SIDE * SPACING + 4});
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> height(0, 0.2f), tilt(-30, 30), yaw(0, 360);
        std::vector<Rigidbody*> coins;
        for (int i = 0; i < 1000; ++i) {
            Vector3 p{(i % SIDE + 0.5f) * SPACING, 5 + COIN_HEIGHT / 2 + height(rng),
                      (i / SIDE + 0.5f) * SPACING};
            float x = tilt(rng), y = yaw(rng), z = tilt(rng);
            Rigidbody* rb = Body(Coin("Coin", p, Quaternion::Euler(x, y, z)));
            rb->SetCollisionDetectionMode(mode);
            coins.push_back(rb);
        }
        Steps(300);  // the fall takes 1 s; a few coins roll or rock for a few more
        std::vector<float> heights;
        for (Rigidbody* rb : coins)
            heights.push_back(rb->GetPosition().y);
        return heights;
    }
};

class ContinuousDropTest : public CoinDropTest,
                           public ::testing::WithParamInterface<CollisionDetectionMode> {};

TEST_P(ContinuousDropTest, NoCoinPassesThroughAThinTable) {
    int through = 0, lying = 0;
    for (float y : DropThousand(GetParam())) {
        through += y < 0;
        lying += y > COIN_HEIGHT / 2 - 0.02f && y < COIN_HEIGHT / 2 + 0.02f;
    }
    EXPECT_EQ(through, 0);
    EXPECT_EQ(lying, 1000) << "every coin ends lying flat on the table";
}

INSTANTIATE_TEST_SUITE_P(EveryContinuousMode, ContinuousDropTest,
                         ::testing::Values(CollisionDetectionMode::Continuous,
                                           CollisionDetectionMode::ContinuousDynamic,
                                           CollisionDetectionMode::ContinuousSpeculative));

// Discrete detection only tests overlaps at each step. A coin moving 0.2 units
// a step is usually first found already deep in a 0.1-thick table, and then
// mostly pushed out below it: most of the drops pass through.
TEST_F(CoinDropTest, DiscreteDetectionLetsMostFastCoinsThroughAThinTable) {
    int through = 0;
    for (float y : DropThousand(CollisionDetectionMode::Discrete))
        through += y < -THICKNESS;
    EXPECT_GT(through, 500);
}

}  // namespace
