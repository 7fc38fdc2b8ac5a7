/*
 * Checks the strength, duration and rest position of CameraShake, which moves a child node around
 * its local origin. StartShake takes a level that is mapped to one of three strengths, and a shake
 * lasts one second from its latest start. The tests step frames and sample the child's local
 * position.
 */
#include "game/machine/CameraShake.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

class CameraShakeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::BuildScope scope;
        engine::Node* root = MakeNode("Rig");
        shaken = MakeNode("Shake", root);
        shake = root->AddComponent<CameraShake>();
        shake->m_targetObject = shaken;
    }
    // The largest offset from rest over `seconds`.
    float LargestOffset(double seconds) {
        float largest = 0;
        double end = engine->GetTime().realtimeSinceStartup + seconds;
        // The small margin keeps rounding in the summed frame times from adding one more frame.
        while (engine->GetTime().realtimeSinceStartup < end - 1e-9) {
            Frames(1);
            engine::Vector3 p = shaken->GetLocalPosition();
            // Measured per axis and not as a vector length, since the strength limits each axis by
            // itself and a diagonal offset may be longer.
            largest = std::max({largest, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
        }
        return largest;
    }

    engine::Node* shaken = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, LevelsGiveThreeStrengths) {
    struct Case {
        int level;
        float strength;
    };
    // Levels below 1 get the strength of level 1, and levels above 3 that of level 3.
    for (Case c :
         {Case{-1, 0.05f}, Case{0, 0.05f}, Case{1, 0.05f}, Case{2, 0.1f}, Case{3, 0.15f}, Case{10, 0.15f}})
        EXPECT_FLOAT_EQ(CameraShake::StrengthOfLevel(c.level), c.strength) << "level " << c.level;
}

TEST_F(CameraShakeTest, AShakeStaysWithinItsStrengthForOneSecondAndEndsAtRest) {
    shake->StartShake(2);
    float largest = LargestOffset(0.5);
    EXPECT_GT(largest, 0.01f);
    EXPECT_LE(largest, 0.1f + 1e-4f);
    // Together with the half second already sampled this makes 1.05 seconds, just past the end.
    Seconds(0.55);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(shaken->GetLocalPosition(), engine::Vector3::Zero());
}

TEST_F(CameraShakeTest, AStrongShakeDuringALightOneRestartsFromRest) {
    shake->StartShake(1);
    Seconds(0.5);
    shake->StartShake(5);
    EXPECT_EQ(shaken->GetLocalPosition(), engine::Vector3::Zero());
    float largest = LargestOffset(0.3);
    // Stronger than a light shake can go: the new one runs at 0.15.
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, 0.15f + 1e-4f);
    // A full second from the restart, not from the first shake.
    Seconds(0.5);
    // 0.8 seconds after the restart but 1.3 after the first shake, so only a restarted clock still
    // runs here; the next wait brings it to 1.05.
    EXPECT_TRUE(shake->IsShaking());
    Seconds(0.25);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(shaken->GetLocalPosition(), engine::Vector3::Zero());
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
