/*
 * Fires the coin cannon inside the whole machine scene and follows it frame by frame. A shot turns
 * the cannon to the shooting aim, lets the coins out one after another and turns it back. A fired
 * coin sits in the item manager's dropping list until it lands and then in its on-board list, so
 * the tests count both.
 */
#include "game/machine/CoinCannon.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/machine/Machine3Fixture.h"

namespace TavrelGame::GameShuvel {
namespace {

class CoinCannonTest : public machine_test::Machine3Fixture {
protected:
    // The heading and pitch the base and the barrel need to point at `target`.
    engine::Vector3 AimAt(engine::Node* target) const {
        // Heading and pitch are both taken from the base's position, not from the barrel's.
        engine::Vector3 dir = target->GetPosition() - parts.cannon->_baseTr->GetPosition();
        return engine::Quaternion::LookRotation(dir).EulerAngles();
    }
    bool PointsAt(engine::Node* target) const {
        engine::Vector3 goal = AimAt(target);
        // DeltaAngle goes the short way round: 359 and 1 are 2 degrees apart, not 358. The base
        // carries the heading and the turret the pitch.
        return std::fabs(engine::Mathf::DeltaAngle(parts.cannon->_baseTr->GetLocalEulerAngles().y, goal.y)) <=
                   1 &&
               std::fabs(
                   engine::Mathf::DeltaAngle(parts.cannon->_turretTr->GetLocalEulerAngles().x, goal.x)) <= 1;
    }
    size_t Dropped() const { return parts.itemManager->m_droppingList().size(); }
    // Coins fired so far: falling or already landed.
    size_t Fired() const { return Dropped() + static_cast<size_t>(OnBoardCount()); }
};

TEST_F(CoinCannonTest, ABurstAimsFiresEachCoinThreeFramesApartAndAimsBack) {
    ASSERT_TRUE(PointsAt(parts.cannon->_idleAimTr.Get()));
    size_t mark = LogMark();
    parts.cannon->Shoot(4);
    EXPECT_TRUE(parts.cannon->m_isShooting());
    EXPECT_EQ(Fired(), 0u);
    int frames = 0;
    // The cap of 300 frames turns a cannon that never fires into a failed assertion instead of an
    // endless loop.
    while (Fired() == 0 && frames < 300) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(Fired(), 1u);
    EXPECT_TRUE(PointsAt(parts.cannon->_shootAimTr.Get()));
    EXPECT_GT(frames, 5);  // the turn takes a while
    // Counted from the frame of the first coin: two frames on there is still one, the third brings
    // the second, and six more bring the third and fourth.
    Frames(2);
    EXPECT_EQ(Fired(), 1u);
    Frames(1);
    EXPECT_EQ(Fired(), 2u);
    Frames(6);
    EXPECT_EQ(Fired(), 4u);
    Seconds(3);
    EXPECT_FALSE(parts.cannon->m_isShooting());
    EXPECT_TRUE(PointsAt(parts.cannon->_idleAimTr.Get()));
    int aims = 0;
    for (const std::string& line : LogsSince(mark))
        aims += line == "Aim finish";
    // One line for the turn to the shooting aim, one for the turn back.
    EXPECT_EQ(aims, 2);
}

TEST_F(CoinCannonTest, CoinsLeaveAlongTheBarrelAndLandOnTheTable) {
    parts.cannon->Shoot(6);
    Seconds(4);
    EXPECT_TRUE(parts.itemManager->m_droppingList().empty());
    // All six come down on the table, none overshoots into the water.
    EXPECT_EQ(OnBoardCount(), 6);
    for (GameItem* coin : parts.itemManager->GetOnBoardItemList()) {
        engine::Vector3 p = coin->GetNode()->GetPosition();
        EXPECT_GT(p.y, -0.1f);
        EXPECT_LT(p.y, 1.5f) << "on the table or the pusher, not on the housing";
        EXPECT_LT(std::fabs(p.x), 5.0f);
        EXPECT_GT(p.z, -3.4f);
    }
}

// An impulse of k times the mass gives a speed of k, so the range can be read off the velocity
// without knowing the coin's mass.
TEST_F(CoinCannonTest, APushIsTwoToFourTimesTheMassAlongTheBarrel) {
    parts.cannon->Shoot(1);
    while (Dropped() == 0)
        Frames(1);
    GameItem* coin = parts.itemManager->m_droppingList().front().Get();
    ASSERT_NE(coin, nullptr);
    engine::Vector3 forward = parts.cannon->_turretTr->Forward();
    Frames(1);
    engine::Vector3 v = coin->m_rigidbody->GetVelocity();
    float along = engine::Vector3::Dot(v, forward);
    // Within a frame of the push: gravity has added well under a unit per second.
    EXPECT_GE(along, 2.0f - 0.3f);
    EXPECT_LE(along, 4.0f + 0.3f);
}

TEST_F(CoinCannonTest, AShotWhileShootingIsIgnored) {
    parts.cannon->Shoot(2);
    // Still within the turn, which the burst test shows to take more than five frames.
    Frames(5);
    parts.cannon->Shoot(5);
    Seconds(3);
    // The second call is dropped, not queued: 2 coins, not 7.
    EXPECT_EQ(Fired(), 2u);
    EXPECT_FALSE(parts.cannon->m_isShooting());
    parts.cannon->Shoot(1);
    Seconds(3);
    EXPECT_EQ(Fired(), 3u);
}

TEST_F(CoinCannonTest, TheCameraShakesAsTheFirstCoinLeavesTheBarrel) {
    parts.cannon->Shoot(3);
    EXPECT_FALSE(parts.cameraShake->IsShaking()) << "still aiming";
    int frames = 0;
    while (Fired() == 0 && frames < 300) {
        Frames(1);
        ++frames;
    }
    ASSERT_GT(Fired(), 0u);
    EXPECT_TRUE(parts.cameraShake->IsShaking());
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
