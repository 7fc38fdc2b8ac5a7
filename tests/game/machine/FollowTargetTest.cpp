/*
 * Checks that FollowTarget moves its node to the target's world position each frame while leaving
 * the rotation alone, and does nothing without a target.
 */
#include "game/machine/FollowTarget.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/math/Quaternion.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

using FollowTargetTest = testing_support::EngineTest;

TEST_F(FollowTargetTest, TakesTheTargetsWorldPositionNotItsRotation) {
    engine::Node* parent = MakeNode("Parent");
    parent->SetPosition({10, 0, 0});
    engine::Node* target = MakeNode("Target", parent);
    engine::Node* follower = MakeNode("Follower");
    auto* follow = follower->AddComponent<FollowTarget>();
    follow->m_target = target;
    // Local (1, 2, 3) under a parent at x = 10 is (11, 2, 3) in the world. The quarter turn is
    // there to show up if rotation were copied.
    target->SetLocalPositionAndRotation({1, 2, 3}, engine::Quaternion::Euler(0, 90, 0));
    Frames(1);
    EXPECT_EQ(follower->GetPosition(), (engine::Vector3{11, 2, 3}));
    EXPECT_EQ(follower->GetRotation(), engine::Quaternion::Identity());
    // Without a target it stays where it is.
    follow->m_target = nullptr;
    // Moved away so that a follower still tied to the old target would be seen to move.
    target->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(follower->GetPosition(), (engine::Vector3{11, 2, 3}));
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
