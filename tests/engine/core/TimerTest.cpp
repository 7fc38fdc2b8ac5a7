/*
 * Checks one-shot, repeating and unscaled timers by running the engine for a set number of frames
 * or seconds and counting callbacks. A frame lasts 1/60 s here, so a delay of 0.5 s falls due on
 * frame 30, and exact frame numbers can be expected.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class TimerTest : public testing_support::EngineTest {
protected:
    TimerManager& timers() { return engine->Timers(); }
};

TEST_F(TimerTest, OneShotCallsOnceAfterItsDelay) {
    int calls = 0;
    TimerHandle h = timers().Once(0.5f, [&] { ++calls; });
    Frames(29);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(timers().TimeUntilNext(h), 1.0f / 60, 1e-4);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timers().IsActive(h));
    Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, RepeatingTimerHonoursFirstDelayIntervalAndCount) {
    std::vector<uint64_t> frames;
    // The count covers the calls after the first: one at 1.0 s, then two more at 1.5 s and 2.0 s,
    // which are frames 60, 90 and 120.
    timers().Schedule(1.0f, 0.5f, 2, [&] { frames.push_back(Time::FrameCount()); });
    Seconds(5);
    EXPECT_EQ(frames, (std::vector<uint64_t>{60, 90, 120}));
    EXPECT_EQ(timers().ActiveCount(), 0u);
}

TEST_F(TimerTest, EndlessTimerRunsUntilCancelled) {
    int calls = 0;
    TimerHandle h = timers().Repeat(1.0f, 1.0f, [&] { ++calls; });
    Seconds(10);
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(timers().Cancel(h));
    EXPECT_FALSE(timers().Cancel(h));
    EXPECT_FLOAT_EQ(timers().TimeUntilNext(h), 0);
    Seconds(3);
    EXPECT_EQ(calls, 10);
}

TEST_F(TimerTest, GameTimeTimersStandStillAtTimeScaleZero) {
    int game = 0, unscaled = 0;
    TimerHandle g = timers().Once(1.0f, [&] { ++game; });
    timers().Once(
        1.0f, [&] { ++unscaled; }, true);
    Seconds(0.5);
    Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_NEAR(timers().TimeUntilNext(g), 0.5f, 1e-3);
    Time::SetTimeScale(2);
    // Half a second was left when time stood still; at double speed 0.25 s uses it up.
    Seconds(0.25);
    EXPECT_EQ(game, 1);
}

TEST_F(TimerTest, CallbacksMayCancelThemselvesAndScheduleMore) {
    int ticks = 0, later = 0;
    // Declared before the lambda and captured by reference, since the handle is only assigned
    // after the callback has been made.
    TimerHandle self;
    self = timers().Repeat(0.1f, 0.1f, [&] {
        if (++ticks == 3) {
            timers().Cancel(self);
            timers().Once(0.2f, [&] { ++later; });
        }
    });
    Seconds(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(later, 1);
}

}  // namespace
