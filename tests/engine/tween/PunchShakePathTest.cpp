/*
 * Tests tweens that move a node in less simple ways: punches that swing out and come back, random
 * shakes, and paths through points. MotionTest gives them a node and a seeded tween system, and
 * Record steps the engine until a tween ends, keeping the position after each frame. The tests
 * then check the whole trace, for its limits, turns or speed, as well as the resting place, which
 * is mostly compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

namespace {

constexpr double FINE = 1.0 / 600.0;  // frames short enough to see every turn of a punch

class MotionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes the random shakes the same on each run, so the limits checked below
        // can't pass one time and fail the next.
        engine::EnsureTweenSystem(*engine).SetRandomSeed(1234);
        node = MakeNode("moving");
    }
    // Steps fine frames while `t` runs, recording the local position after each.
    std::vector<Vector3> Record(const Tween& t, double dt = FINE) {
        std::vector<Vector3> trace;
        // The limit on frames ends the loop, and lets the test fail, if a tween never finishes.
        // The tween has to be one that moves `node`, since that is what gets recorded.
        while (t.IsActive() && trace.size() < 100000) {
            Frames(1, dt);
            trace.push_back(node->GetLocalPosition());
        }
        return trace;
    }
    Node* node = nullptr;
};

// Local maxima and minima of one coordinate along a trace.
int TurningPoints(const std::vector<float>& v) {
    int turns = 0;
    float lastSlope = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        float slope = v[i] - v[i - 1];
        // A level step keeps the last real slope, so a flat top counts as one turn: 0, 1, 1, 0 has
        // the slopes 1, 0 and -1 and gives 1.
        if (slope == 0) continue;
        if (lastSlope != 0 && (slope > 0) != (lastSlope > 0)) ++turns;
        lastSlope = slope;
    }
    return turns;
}

// --- punches ---

struct PunchCase {
    int vibrato;
    float elasticity;
};

class Punch : public MotionTest, public testing::WithParamInterface<PunchCase> {};

TEST_P(Punch, ReturnsExactlyToRestAfterTurningVibratoTimes) {
    const PunchCase& c = GetParam();
    // Away from the origin, so a punch that returned to zero instead of its start would show.
    const Vector3 rest{1.25f, -3.5f, 0.75f};
    node->SetLocalPosition(rest);
    Tween t = Tweens::PunchPosition(node, {0, 2, 0}, 0.5f, c.vibrato, c.elasticity);
    std::vector<Vector3> trace = Record(t);
    EXPECT_EQ(node->GetLocalPosition(), rest);

    std::vector<float> y;
    float highest = -1e9f, lowest = 1e9f;
    for (const Vector3& p : trace) {
        y.push_back(p.y - rest.y);
        highest = std::max(highest, p.y - rest.y);
        lowest = std::min(lowest, p.y - rest.y);
        EXPECT_FLOAT_EQ(p.x, rest.x);  // only along the punch
    }
    // With vibrato 4 and elasticity 0.5 the highest offset is 2 and the lowest -2 * 0.5 = -1. With
    // vibrato 1 there is no swing to the other side, so the lowest is 0.
    EXPECT_NEAR(highest, 2.0f, 0.01f);  // out to the full punch first
    // Each swing back passes rest by `elasticity` of the swing before: the first by that much of the punch.
    EXPECT_NEAR(lowest, c.vibrato > 1 ? -2.0f * c.elasticity : 0.0f, 0.02f);
    // Without elasticity the swings don't pass rest, and the number of turns is not checked.
    if (c.elasticity > 0) {
        EXPECT_EQ(TurningPoints(y), c.vibrato);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Punch,
                         testing::Values(PunchCase{4, 0.5f}, PunchCase{10, 1.0f}, PunchCase{1, 0.5f},
                                         PunchCase{6, 0.0f}, PunchCase{3, 0.25f}));

TEST_F(MotionTest, PunchedRotationAndScaleComeBackToTheirExactRest) {
    const engine::Quaternion rest = engine::Quaternion::Euler(10, 20, 30);
    node->SetLocalRotation(rest);
    node->SetLocalScale({1.5f, 1.5f, 1.5f});
    Tween turn = Tweens::PunchRotation(node, {0, 0, 45}, 0.5f, 4, 0.5f);
    Tween grow = Tweens::PunchScale(node, {0.3f, 0.3f, 0.3f}, 0.5f, 4, 0.5f);
    float widest = 0;
    // Both tweens run on the same node at once, so the loop waits for the later one.
    while (turn.IsActive() || grow.IsActive()) {
        Frames(1);
        widest = std::max(widest, engine::Quaternion::Angle(rest, node->GetLocalRotation()));
    }
    // The tolerance is wider here, as ordinary frames are ten times as long as FINE and can step
    // over the peak.
    EXPECT_NEAR(widest, 45.0f, 0.5f);
    EXPECT_EQ(node->GetLocalRotation(), rest);
    EXPECT_EQ(node->GetLocalScale(), Vector3(1.5f, 1.5f, 1.5f));
}

TEST_F(MotionTest, SnappedPunchesStayOnWholeUnits) {
    node->SetLocalPosition({2, 3, 0});
    // The last argument turns snapping on. An elasticity of 0.7 gives swings such as 5 * 0.7 =
    // 3.5, which would not be whole without it.
    Tween t = Tweens::PunchPosition(node, {5, -7, 0}, 0.5f, 4, 0.7f, true);
    for (const Vector3& p : Record(t)) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
    EXPECT_EQ(node->GetLocalPosition(), Vector3(2, 3, 0));
}

TEST_F(MotionTest, PunchOnAGetterAndSetterRunsOnUnscaledTime) {
    // Scaled time now stands still, so the punch can finish only if SetUpdate(true) puts it on
    // unscaled time.
    engine::Time::SetTimeScale(0);
    engine::Vector2 anchored{10, 20};
    float farthest = 0;
    Tween t = Tweens::Punch([&] { return anchored; }, [&](engine::Vector2 v) { anchored = v; },
                            engine::Vector2{0, 8}, 0.5f, 4, 0.5f)
                  .SetUpdate(true)
                  .OnUpdate([&] { farthest = std::max(farthest, anchored.y - 20); });
    // 31 frames of 1/60 are about 0.517 seconds, one frame more than the 0.5 the punch needs.
    Frames(31);
    EXPECT_FALSE(t.IsActive());
    EXPECT_GT(farthest, 7.0f);
    EXPECT_EQ(anchored, (engine::Vector2{10, 20}));
}

// --- shakes ---

struct ShakeCase {
    Vector3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
};

class Shake : public MotionTest, public testing::WithParamInterface<ShakeCase> {};

TEST_P(Shake, StaysWithinItsStrengthAndEndsAtRest) {
    const ShakeCase& c = GetParam();
    const Vector3 rest{0.5f, 1, -2};
    node->SetLocalPosition(rest);
    Tween t = Tweens::ShakePosition(node, 1, c.strength, c.vibrato, c.randomness, false, c.fadeOut);
    std::vector<Vector3> trace = Record(t, 1.0 / 60.0);
    // One second at 60 frames a second gives about 60 entries; the quarters taken below need
    // enough of them.
    ASSERT_GT(trace.size(), 50u);
    // With equal strengths the offset's whole length has to stay within that one value. With {2,
    // 1, 0} each axis has its own limit, and z may not move at all.
    const bool uniform = c.strength.x == c.strength.y && c.strength.y == c.strength.z;
    float early = 0, late = 0;
    for (size_t i = 0; i < trace.size(); ++i) {
        Vector3 offset = trace[i] - rest;
        if (uniform) {
            EXPECT_LE(offset.Magnitude(), c.strength.x + 1e-5f) << "frame " << i;
        } else {
            for (int a = 0; a < 3; ++a)
                EXPECT_LE(std::fabs(offset[a]), c.strength[a] + 1e-5f) << "frame " << i;
        }
        float size = offset.Magnitude();
        if (i < trace.size() / 4) early = std::max(early, size);
        // Takes the last quarter without its final three frames, where even a shake that doesn't
        // fade is coming back to rest. Of 60 frames that is 45 to 56.
        if (i >= trace.size() * 3 / 4 && i + 3 < trace.size()) late = std::max(late, size);
    }
    // Dividing by the root of 3 turns three equal strengths back into one: 0.15 on each axis asks
    // for an early offset above 0.075.
    EXPECT_GT(early, 0.5f * c.strength.Magnitude() / std::sqrt(3.0f));  // it does shake
    if (c.fadeOut) {
        EXPECT_LT(late, 0.5f * early);
    } else {
        EXPECT_GT(late, 0.5f * early);
    }
    EXPECT_EQ(node->GetLocalPosition(), rest);
}

INSTANTIATE_TEST_SUITE_P(Settings, Shake,
                         testing::Values(ShakeCase{{0.15f, 0.15f, 0.15f}, 10, 90, true},
                                         ShakeCase{{0.05f, 0.05f, 0.05f}, 10, 90, false},
                                         ShakeCase{{1, 1, 1}, 20, 180, true},
                                         ShakeCase{{1, 1, 1}, 10, 0, true},
                                         ShakeCase{{2, 1, 0}, 12, 45, true}));

TEST_F(MotionTest, PlanarShakesStayInTheirPlane) {
    Tween t = Tweens::ShakePosition(node, 0.5f, Vector3{3, 3, 0}, 10, 90, true);
    // The node starts at the origin and z has no strength, so z has to stay exactly 0.
    for (const Vector3& p : Record(t, 1.0 / 60.0)) {
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_EQ(p.x, std::round(p.x));  // snapped
        EXPECT_EQ(p.y, std::round(p.y));
    }
}

TEST_F(MotionTest, TheSameSeedGivesTheSameShake) {
    // Puts back both the position and the seed, as a second run would otherwise go on from where
    // the first left them. The traces are then equal in length and in each value.
    auto shake = [&] {
        node->SetLocalPosition({0, 0, 0});
        engine::EnsureTweenSystem(*engine).SetRandomSeed(99);
        return Record(Tweens::ShakePosition(node, 0.5f, 1.0f), 1.0 / 60.0);
    };
    EXPECT_EQ(shake(), shake());
}

// --- paths ---

TEST_F(MotionTest, AClosedPathLapTakesItsDurationAtConstantSpeed) {
    // A 2 by 1 rectangle: 6 units round, one unit a second.
    const std::vector<Vector3> corners{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    Tween t =
        Tweens::MoveLocalPath(node, corners, 6, true).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    int laps = 0;
    t.OnStepComplete([&] { ++laps; });
    Vector3 last = corners[0];
    for (int frame = 1; frame <= 360; ++frame) {
        Frames(1);
        Vector3 p = node->GetLocalPosition();
        // At one unit a second a frame covers 1/60. The corners fall on whole frames, so no step
        // cuts across one and comes out shorter.
        EXPECT_NEAR(Vector3::Distance(p, last), 1.0f / 60.0f, 1e-4f) << "frame " << frame;
        last = p;
        // The corners come after 2, 3 and 5 units of the way.
        const int cornerFrames[3] = {120, 180, 300};
        for (int k = 0; k < 3; ++k) {
            if (frame == cornerFrames[k]) {
                EXPECT_LT(Vector3::Distance(p, corners[k + 1]), 1e-4f);
            }
        }
    }
    EXPECT_EQ(laps, 1);
    EXPECT_LT(Vector3::Distance(node->GetLocalPosition(), corners[0]), 1e-4f);
    // One and a half seconds more is 1.5 units along the first side.
    Frames(90);
    EXPECT_LT(Vector3::Distance(node->GetLocalPosition(), {1.5f, 0, 0}), 1e-4f);  // on its second lap
    EXPECT_TRUE(t.IsActive());
}

TEST_F(MotionTest, AnOpenSpeedBasedPathEndsOnItsLastPoint) {
    // Far from the path, to show that the way from here to the first point adds nothing to the
    // length.
    node->SetPosition({7, 7, 7});
    Tween t = Tweens::MovePath(node, {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}}, 2).SetSpeedBased();
    Frames(1);
    // With SetSpeedBased the 2 is units a second: 3 + 3 = 6 units take 3 seconds.
    EXPECT_FLOAT_EQ(t.Duration(), 3.0f);
    // Makes 180 frames with the one before, exactly the 3 seconds.
    Frames(179);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(node->GetPosition(), Vector3(3, 3, 0));
}

TEST_F(MotionTest, APathWithoutPointsIsRefused) {
    Tween t = Tweens::MovePath(node, {}, 1);
    // A refused path still gives back a Tween that can be asked about its state, and the cause
    // goes to the log.
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(Logged("path tween not made: the path has no points"));
}

}  // namespace
