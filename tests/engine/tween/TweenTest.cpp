/*
 * Drives tweens through the engine's frame loop and checks the values, handle states and callback
 * counts they leave behind. A test starts a tween through Tweens, keeps the returned handle when
 * it needs one, advances with Frames, and then reads the tweened variable or node. The frame
 * counts assume sixty frames to a second of game time, so Frames(30) is half of a one-second
 * tween. Scalar tests mostly share the fixture's value through FloatTo. Tables of cases cover the
 * eases, loop types, rotation modes and the two ways to kill.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::RotateMode;
using engine::Tween;
using engine::Tweens;
using engine::UpdateType;
using engine::Vector3;

namespace {

// Googletest builds a new fixture for each test, so value begins at 0 and nothing leaks in from an
// earlier test. Tests that loop over cases reset it themselves.
class TweenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The base set-up goes first because the next line dereferences the inherited engine
        // pointer.
        EngineTest::SetUp();
        system = &engine::EnsureTweenSystem(*engine);
    }
    // A tween of `value` from its current value to `end`.
    Tween FloatTo(float end, float duration) {
        // Both lambdas capture this, so the tween works on the fixture's member and not on a copy.
        // A delayed tween calls the getter only once its delay is over, so value may still be
        // changed after this call.
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    engine::TweenSystem* system = nullptr;
    float value = 0;
};

// --- timing ---

struct EaseCase {
    // False leaves the tween on its default ease; the ease field then serves only the failure
    // message.
    bool setEase;
    Ease ease;
    float halfway;  // of a 0 -> 10 tween
};

TEST_F(TweenTest, FollowsItsEaseAndEndsExactlyOnTime) {
    // Halfway through, Linear gives 10 * 0.5 = 5 and InQuad gives 10 * 0.5 * 0.5 = 2.5. The case
    // that sets no ease expects 7.5, the value of a quadratic ease-out: 10 * (1 - 0.5 * 0.5).
    const EaseCase cases[] = {
        {true, Ease::Linear, 5.0f}, {true, Ease::InQuad, 2.5f}, {false, Ease::Linear, 7.5f}};
    for (const EaseCase& c : cases) {
        value = 0;
        int completed = 0;
        Tween t = FloatTo(10, 1).OnComplete([&] { ++completed; });
        if (c.setEase) t.SetEase(c.ease);
        Frames(30);
        EXPECT_NEAR(value, c.halfway, 1e-4)
            << "ease " << engine::Easing::Name(c.ease) << " set " << c.setEase;
        EXPECT_TRUE(t.IsActive());
        Frames(30);
        // The last update must land on the end value itself, so this compares exactly where the
        // halfway check allows a tolerance.
        EXPECT_EQ(value, 10.0f);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, SpeedBasedDurationIsTheDistanceAtStartOverTheSpeed) {
    Node* node = MakeNode("mover");
    node->SetLocalPosition({1, 1, 0});
    // With SetSpeedBased the third argument is a speed, not a duration. The offset (3, 4, 0) has
    // length 5.
    Tween t = Tweens::MoveLocal(node, {4, 5, 0}, 2.5f).SetSpeedBased().SetEase(Ease::Linear);
    EXPECT_EQ(t.Duration(), 0.0f);  // not known before it starts
    Frames(1);
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);  // 5 units at 2.5 units per second
    Frames(59);
    // Sixty frames are half of the two seconds, so x is 1 + 3 * 0.5 = 2.5.
    EXPECT_NEAR(node->GetLocalPosition().x, 2.5f, 1e-4);
    Frames(59);
    // Frame 119 of 120: a duration wrong by a frame either way fails this check or the next.
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(node->GetLocalPosition(), Vector3(4, 5, 0));
}

TEST_F(TweenTest, SpeedBasedRotationUsesTheAnglesToTurn) {
    Node* node = MakeNode("wheel");
    // FullBeyond360 turns through the whole 270 degrees, which takes 270 / 90 = 3 seconds.
    Tween t = Tweens::RotateLocal(node, {0, 0, 270}, 90, RotateMode::FullBeyond360).SetSpeedBased();
    Frames(1);
    EXPECT_FLOAT_EQ(t.Duration(), 3.0f);
    Tween shortest = Tweens::RotateLocal(MakeNode("other"), {0, 0, 270}, 90).SetSpeedBased();
    Frames(1);
    EXPECT_FLOAT_EQ(shortest.Duration(), 1.0f);  // 270 is 90 the other way round
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
    int started = 0;
    Tween t = FloatTo(10, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++started; });
    // One frame short of the 30-frame delay, so the start value has not been read yet.
    Frames(29);
    EXPECT_EQ(started, 0);
    value = 4;  // changed during the delay: the tween starts from here
    Frames(1);
    EXPECT_EQ(started, 1);
    Frames(30);
    // Halfway from 4 to 10 is 4 + 6 * 0.5 = 7. A start value read when the tween was made would
    // give 5.
    EXPECT_NEAR(value, 7.0f, 1e-4);
    Frames(29);
    EXPECT_TRUE(t.IsActive());
    // The delay comes on top of the duration: 30 + 60 = 90 frames in all.
    Frames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(started, 1);
}

// --- loops ---

struct LoopCase {
    LoopType type;
    float quarterInto[3];  // the value a quarter into each of three cycles of 0 -> 1
    float end;
};

class TweenLoops : public TweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EachCycleFollowsTheLoopType) {
    const LoopCase& c = GetParam();
    int steps = 0, completes = 0;
    Tween t = FloatTo(1, 1)
                  .SetEase(Ease::Linear)
                  .SetLoops(3, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    // Sampling a quarter into a cycle tells the directions apart (0.25 forward, 0.75 backward) and
    // keeps clear of the cycle boundaries, where the step count changes.
    Frames(15);
    for (int cycle = 0; cycle < 3; ++cycle) {
        EXPECT_NEAR(value, c.quarterInto[cycle], 1e-4) << "cycle " << cycle;
        EXPECT_EQ(steps, cycle);
        // The samples fall at frames 15, 75 and 135. The last wait runs to frame 195, past the end
        // at 180.
        Frames(60);
    }
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, c.end);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
}

// Yoyo runs its second cycle backward, so a quarter in it stands at 1 - 0.25 = 0.75, and its odd
// cycle count leaves it at 1. Incremental starts a cycle where the one before ended, which gives
// 0.25, 1.25, 2.25 and an end of 3.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         testing::Values(LoopCase{LoopType::Restart, {0.25f, 0.25f, 0.25f}, 1.0f},
                                         LoopCase{LoopType::Yoyo, {0.25f, 0.75f, 0.25f}, 1.0f},
                                         LoopCase{LoopType::Incremental, {0.25f, 1.25f, 2.25f}, 3.0f}));

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    int steps = 0, completes = 0, kills = 0;
    Tween t = FloatTo(1, 0.5f)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    // 600 frames are 10 seconds, or 20 cycles of half a second.
    Frames(600);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(steps, 20);
    // With no last cycle there is no total length, and -1 stands for that.
    EXPECT_EQ(t.Duration(true), -1.0f);
    EXPECT_GE(value, 0.0f);
    EXPECT_LE(value, 1.0f);
    // A plain Kill runs OnKill before it returns and leaves OnComplete uncalled.
    t.Kill();
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, YoyoWithAnEvenCountEndsWhereItStarted) {
    value = 2;
    // One cycle goes out to 5 and one comes back to 2, 30 frames each.
    FloatTo(5, 0.5f).SetLoops(2, LoopType::Yoyo);
    Frames(60);
    EXPECT_EQ(value, 2.0f);
}

// --- relative ends ---

TEST_F(TweenTest, RelativeMovesAndTurnsAddToTheValueAtStart) {
    Node* node = MakeNode("n");
    node->SetLocalPosition({1, 1, 0});
    // SetRelative makes the vector an offset: (1, 1, 0) + (1, 2, 0) = (2, 3, 0).
    Tweens::MoveLocal(node, {1, 2, 0}, 0.5f).SetRelative();
    Frames(30);
    EXPECT_EQ(node->GetLocalPosition(), Vector3(2, 3, 0));

    Tweens::RotateLocal(node, {0, 0, 90}, 0.5f).SetRelative();
    Frames(30);
    // Starts from the 90 degrees the first turn left. Taken as an absolute end it would not move
    // the node at all.
    Tweens::RotateLocal(node, {0, 0, 90}, 0.5f).SetRelative();
    Frames(30);
    EXPECT_NEAR(node->GetLocalEulerAngles().z, 180.0f, 1e-3);
}

// --- rotation modes ---

struct TurnCase {
    RotateMode mode;
    float from, to;
    float turned;  // signed degrees the node turns through
};

class TweenTurns : public TweenTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(TweenTurns, TurnThroughTheAnglesTheModeGives) {
    const TurnCase& c = GetParam();
    Node* node = MakeNode("dial");
    node->SetLocalEulerAngles({0, 0, c.from});
    Tween t = Tweens::RotateLocal(node, {0, 0, c.to}, 1, c.mode).SetEase(Ease::Linear);
    float last = node->GetLocalEulerAngles().z, turned = 0, nearestToZero = 360;
    while (t.IsActive()) {
        Frames(1);
        float z = node->GetLocalEulerAngles().z;
        // The angle read back can wrap at 360, so the turn is summed from signed steps between
        // frames. This holds while a step stays under 180 degrees; the fastest case here makes 720
        // / 60 = 12.
        turned += engine::Mathf::DeltaAngle(last, z);
        nearestToZero = std::min(nearestToZero, std::fabs(engine::Mathf::DeltaAngle(0, z)));
        last = z;
    }
    EXPECT_NEAR(turned, c.turned, 1e-2);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(node->GetLocalEulerAngles().z, c.to), 0.0f, 1e-2);
    if (c.from == 350 && c.to == 10) {
        // The short way round goes through 0; the long way stays 10 degrees off it.
        if (c.mode == RotateMode::Shortest) {
            // 20 degrees over 60 frames is a third of a degree per frame, so some frame must come
            // within 1 degree of 0.
            EXPECT_LT(nearestToZero, 1.0f);
        } else {
            EXPECT_NEAR(nearestToZero, 10.0f, 1e-2);
        }
    }
}

// FullBeyond360 turns by the plain difference, so 350 to 10 is -340. Shortest drops whole turns
// first: 720 leaves 0, and -2130 + 6 * 360 leaves 30.
INSTANTIATE_TEST_SUITE_P(Modes, TweenTurns,
                         testing::Values(TurnCase{RotateMode::FullBeyond360, 0, 720, 720},
                                         TurnCase{RotateMode::FullBeyond360, 0, -450, -450},
                                         TurnCase{RotateMode::FullBeyond360, 350, 10, -340},
                                         TurnCase{RotateMode::Shortest, 350, 10, 20},
                                         TurnCase{RotateMode::Shortest, 10, 350, -20},
                                         TurnCase{RotateMode::Shortest, 0, 720, 0},
                                         TurnCase{RotateMode::Shortest, 0, -2130, 30}));

// --- ending ---

struct KillCase {
    bool complete;
    float valueAfter;
    int completes;
};

TEST_F(TweenTest, KillRunsItsCallbacksOnceWithOrWithoutCompletion) {
    for (KillCase c : {KillCase{false, 5.0f, 0}, KillCase{true, 10.0f, 1}}) {
        value = 0;
        int completes = 0, kills = 0;
        Tween t =
            FloatTo(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        Frames(30);
        t.Kill(c.complete);
        EXPECT_NEAR(value, c.valueAfter, 1e-4) << "complete " << c.complete;
        EXPECT_FALSE(t.IsActive());
        // The tween has ended, so these calls and the frames after them must change neither the
        // value nor the counts.
        t.Kill(c.complete);
        t.Complete();
        Frames(60);
        EXPECT_NEAR(value, c.valueAfter, 1e-4) << "complete " << c.complete;
        EXPECT_EQ(completes, c.completes) << "complete " << c.complete;
        EXPECT_EQ(kills, 1) << "complete " << c.complete;
    }
}

TEST_F(TweenTest, CompletingDuringTheDelayJumpsToTheEndWithoutStarting) {
    value = 3;
    int started = 0, completes = 0;
    Tween t = FloatTo(8, 1).SetDelay(2).OnStart([&] { ++started; }).OnComplete([&] { ++completes; });
    // Ten frames into a delay of 120, so the start value has not been read when Complete is
    // called.
    Frames(10);
    t.Complete();
    EXPECT_EQ(value, 8.0f);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentCycle) {
    int completes = 0;
    Tween t = FloatTo(1, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Frames(90);  // in the second, backward cycle
    t.Complete();
    // The backward cycle ends at 0, so completion goes there and not to the 1 passed as the end.
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillOrCompleteEveryTweenOfATarget) {
    Node* a = MakeNode("a");
    Node* b = MakeNode("b");
    int completes = 0;
    Tweens::MoveLocal(a, {1, 0, 0}, 1).OnComplete([&] { ++completes; });
    Tweens::Scale(a, 2.0f, 1).OnComplete([&] { ++completes; });
    int object = 0;
    // The target is only an address to find tweens by, so a plain int will do.
    Tween custom = FloatTo(1, 1).SetTarget(&object);
    Tween other = Tweens::MoveLocal(b, {1, 0, 0}, 1);
    Frames(10);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Returns how many tweens it ended: the move and the scale of a, but not the move of b.
    EXPECT_EQ(Tweens::Complete(a), 2);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(a->GetLocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(a->GetLocalScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(other.IsActive());

    EXPECT_EQ(Tweens::Kill(&object), 1);
    EXPECT_FALSE(custom.IsActive());
    EXPECT_LT(value, 1.0f);
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenTest, CallbacksArriveInOrder) {
    std::vector<std::string> calls;
    FloatTo(1, 0.1f)
        .SetDelay(0.05f)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] {
            // A run of updates is folded into one entry, so the expected list does not depend on
            // the frame count. An update after "step" would still show up as a second entry.
            if (calls.empty() || calls.back() != "update") calls.push_back("update");
        })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    Frames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, PausedTweensStandStillUntilPlayed) {
    Tween t = FloatTo(1, 1).SetEase(Ease::Linear);
    Frames(15);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    float held = value;
    Frames(60);
    EXPECT_EQ(value, held);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    // 15 frames before the pause and 45 after it make up the full 60; the paused ones count for
    // nothing.
    Frames(45);
    EXPECT_EQ(value, 1.0f);
}

// --- clocks ---

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
    engine::Time::SetTimeScale(0);
    float scaled = 0, unscaled = 0, fixed = 0;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1);
    // SetUpdate(true) picks the unscaled clock, so this tween alone moves while the time scale is
    // 0.
    Tween u = Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1).SetUpdate(true);
    Tweens::To([&] { return fixed; }, [&](float v) { fixed = v; }, 1.0f, 1).SetUpdate(UpdateType::Fixed);
    Frames(60);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(fixed, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(u.IsActive());

    engine::Time::SetTimeScale(1);
    Frames(60);
    EXPECT_EQ(scaled, 1.0f);
    EXPECT_EQ(fixed, 1.0f);
}

TEST_F(TweenTest, FixedTweensMoveByWholePhysicsSteps) {
    engine::Time::SetFixedDeltaTime(0.02f);
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Fixed);
    Frames(3);  // 0.05 s of game time: two physics steps
    // Two steps of 0.02 s give 0.04; moving by frame time would give 0.05.
    EXPECT_NEAR(v, 0.04f, 1e-5);
}

// --- lifetime ---

TEST_F(TweenTest, TweensOfADestroyedNodeEndQuietly) {
    Node* node = MakeNode("doomed");
    int calls = 0;
    Tween move = Tweens::MoveLocal(node, {5, 0, 0}, 1).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    // This one tweens the fixture's value, so only SetLink ties its life to the node.
    Tween linked = FloatTo(1, 1).SetLink(node).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    Frames(10);
    engine::Object::Destroy(node);
    Frames(1);  // destroyed at the end of this frame
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(system->ActiveCount(), 0u);
}

TEST_F(TweenTest, AnEndedTweensHandleDoesNotReachTheTweenThatReusesItsPlace) {
    Tween first = FloatTo(1, 0.1f);
    Frames(10);
    ASSERT_FALSE(first.IsActive());
    Tween second = FloatTo(2, 1);
    // The old handle must not act on a later tween, even if that one took over its slot.
    first.Kill();
    first.Pause();
    EXPECT_TRUE(second.IsPlaying());
}

TEST_F(TweenTest, ChainedTweensRecycleTheirObjects) {
    int links = 0;
    // A std::function lets the lambda call itself by name. The callbacks hold it by reference, so
    // it has to outlive the tweens.
    std::function<void()> next = [&] {
        // The end alternates between 1 and 0, so a tween always has a distance to cover. 99 tweens
        // of 3 frames take 297 frames, within the 400 run below.
        if (++links < 100) FloatTo(links % 2 ? 1.0f : 0.0f, 0.05f).OnComplete([&] { next(); });
    };
    next();
    Frames(400);
    EXPECT_EQ(links, 100);
    EXPECT_LE(system->PoolSize(), 2u);  // the ending tween and the one its completion starts
    EXPECT_EQ(system->ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensMidPass) {
    float other = 0, late = 0;
    Tween victim = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1);
    // Declared before it is assigned, so that the callback can capture the handle of its own
    // tween.
    Tween self;
    int updates = 0;
    self = FloatTo(1, 1).OnUpdate([&] {
        ++updates;
        victim.Kill();
        self.Kill();
        Tweens::To([&] { return late; }, [&](float v) { late = v; }, 1.0f, 0.5f);
    });
    Frames(1);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(late, 0.0f);  // a tween made during the pass first moves in the next frame
    Frames(30);
    EXPECT_EQ(late, 1.0f);
    EXPECT_EQ(updates, 1);
}

TEST_F(TweenTest, LargeCallbacksStillRun) {
    std::array<double, 16> big{};  // too large to sit inside the tween
    big[15] = 42;
    double seen = 0;
    // The array is captured by value, and reading its last element shows that the whole copy
    // arrived.
    FloatTo(1, 0.1f).OnComplete([big, &seen] { seen = big[15]; });
    Frames(10);
    EXPECT_EQ(seen, 42.0);
}

TEST_F(TweenTest, ColourFadesChangeOnlyTheAlpha) {
    engine::Color colour{0.2f, 0.4f, 0.6f, 1.0f};
    Tweens::Fade([&] { return colour; }, [&](engine::Color c) { colour = c; }, 0.0f, 0.5f);
    Frames(30);
    EXPECT_EQ(colour, (engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
}

}  // namespace
