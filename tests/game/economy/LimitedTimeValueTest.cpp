/*
 * Checks a value that sums its gains and falls back to zero once its valid time passes without
 * another gain. Each test advances engine time with Seconds, and OnValue records every value the
 * event reports.
 */
#include "game/economy/LimitedTimeValue.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

class LimitedTimeValueTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::BuildScope scope;
        meter = MakeNode("Meter")->AddComponent<LimitedTimeValue>();
        meter->m_onValueChangedEvent.Subscribe(this, &LimitedTimeValueTest::OnValue);
    }
    void OnValue(float v) { values.push_back(v); }

    LimitedTimeValue* meter = nullptr;
    std::vector<float> values;
};

TEST_F(LimitedTimeValueTest, GainsWithinTheValidTimeAddUpAndFadeThreeSecondsAfterTheLast) {
    meter->AddValue(5);
    Seconds(2);
    meter->AddValue(3);
    EXPECT_EQ(meter->m_value(), 8);
    Seconds(2.9);
    // The gains come at 0 s and 2 s, so the sum must hold at 4.9 s and be gone at 5.1 s.
    EXPECT_EQ(meter->m_value(), 8) << "the second gain restarted the time";
    Seconds(0.2);
    EXPECT_EQ(meter->m_value(), 0);
    EXPECT_EQ(values, (std::vector<float>{5, 8, 0}));
}

TEST_F(LimitedTimeValueTest, AGainOfZeroRaisesNothingButKeepsTheValueAlive) {
    meter->AddValue(2);
    Seconds(2);
    meter->AddValue(0);
    Seconds(2);
    // At 4 s the first gain alone would have expired, at 3 s; the zero gain moved the end to 5 s.
    EXPECT_EQ(meter->m_value(), 2);
    EXPECT_EQ(values, (std::vector<float>{2}));
}

TEST_F(LimitedTimeValueTest, TheSceneMaySetAnotherValidTime) {
    meter->m_validTime = 1;
    meter->AddValue(4);
    Seconds(1.05);
    EXPECT_EQ(meter->m_value(), 0);
}

TEST_F(LimitedTimeValueTest, ADestroyedMeterLeavesNoTimerBehind) {
    meter->AddValue(1);
    engine::Object::Destroy(meter->GetNode());
    Frames(1);
    // The gain's timer is still pending when the node goes.
    EXPECT_EQ(engine->Timers().ActiveCount(), 0u);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
