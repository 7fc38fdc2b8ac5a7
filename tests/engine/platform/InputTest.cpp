/*
 * Checks that posted input waits for the next frame and is gone in the one after, and that back
 * key presses are handed out one per frame.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class InputTest : public testing_support::EngineTest {};

TEST_F(InputTest, PostedEventsBelongToTheNextFrameOnly) {
    Input::PostTap({10, 20});
    EXPECT_TRUE(Input::PointerEvents().empty());
    Frames(1);
    // A tap is a press and a release within one frame, so the pointer already reads as up while
    // its position stays.
    ASSERT_EQ(Input::PointerEvents().size(), 2u);
    EXPECT_EQ(Input::PointerEvents()[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(Input::PointerEvents()[1].type, PointerEvent::Type::Up);
    EXPECT_EQ(Input::PointerPosition(), Vector2(10, 20));
    EXPECT_FALSE(Input::AnyPointerDown());
    Frames(1);
    EXPECT_TRUE(Input::PointerEvents().empty());
}

TEST_F(InputTest, BackKeyReadsReleasedInOneFramePerPress) {
    Input::PostBackKey();
    Input::PostBackKey();
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        seen.push_back(Input::BackKeyReleased());
    }
    // Both presses were posted before the first frame, so the second has to be kept for the next
    // frame instead of merging with the first.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));
}

}  // namespace
