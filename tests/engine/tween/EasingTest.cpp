/*
 * Compares the engine's easing functions with a second, independent set of formulas. The curves
 * are built from a few base functions, which Out and InOut mirror and join, and stand in one table
 * next to their enum values. The parameterised tests run once per table row, for points along the
 * curve and for its exact ends. Plain tests then check that the table matches the enum and look at
 * the overshoot parameter and the default curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/tween/Easing.h"

using engine::Ease;
using engine::Easing;

namespace {

// The curves written out again in double precision, in their textbook form:
// each "in" curve directly, "out" as the mirror 1 - in(1 - t), and "in-out" as
// in(2t)/2 before the middle and its mirror after, except where the curve is
// defined on its own (the bounce is given by its "out" form, the in-out
// elastic by its own period).
using Curve = std::function<double(double)>;
constexpr double PI = 3.14159265358979323846;
constexpr double S = 1.70158;

double InSine(double t) {
    return 1 - std::cos(t * PI / 2);
}
double InPower(double t, int n) {
    return std::pow(t, n);
}
double InExpo(double t) {
    // The formula alone gives 2^-10, about 0.001, at t = 0, so the start is set by hand. At t = 1
    // the exponent is 0 and the result 1.
    return t == 0 ? 0 : std::pow(2, 10 * t - 10);
}
double InCirc(double t) {
    return 1 - std::sqrt(1 - t * t);
}
double InElastic(double t) {
    // At t = 0 the formula gives about -0.0005 and not 0, so the ends are returned as they are.
    if (t == 0 || t == 1) return t;
    return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * 2 * PI / 3);
}
double InBack(double t, double s) {
    // Dips below 0 before it rises: with s = 1.70158 it is about -0.088 at t = 0.5. The factors s
    // + 1 and -s add up to 1, so it ends at 1 for any s.
    return (s + 1) * t * t * t - s * t * t;
}
double OutBounce(double t) {
    // n is d squared, so the first arc reaches 1 exactly at t = 1 / d. The later arcs sink to
    // 0.75, 0.9375 and 0.984375, which is 1/4, 1/16 and 1/64 short of 1.
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}
double InOutElastic(double t) {
    if (t == 0 || t == 1) return t;
    const double c = 2 * PI / 4.5;
    // The halves meet: at t = 0.5 the sine is -1 and the power 1, so both give 0.5.
    return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                   : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c) / 2 + 1;
}

Curve Out(Curve in) {
    // Captured by value, as the returned curve is stored in the table and outlives the argument.
    return [in](double t) { return 1 - in(1 - t); };
}
Curve InOut(Curve in) {
    // For the square at t = 0.75 this is 1 - 0.5 * 0.5 / 2 = 0.875, the mirror of 0.125 at t =
    // 0.25.
    return [in](double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
}
Curve Power(int n) {
    return [n](double t) { return InPower(t, n); };
}

struct CurveCase {
    Ease ease;
    Curve expected;
};

// The rows have to follow the order of the enum, which a test below checks. Mirroring twice gives
// the first curve back, so Out(OutBounce) is the "in" bounce.
const CurveCase CASES[] = {
    {Ease::Linear, [](double t) { return t; }},
    {Ease::InSine, InSine},
    {Ease::OutSine, Out(InSine)},
    {Ease::InOutSine, InOut(InSine)},
    {Ease::InQuad, Power(2)},
    {Ease::OutQuad, Out(Power(2))},
    {Ease::InOutQuad, InOut(Power(2))},
    {Ease::InCubic, Power(3)},
    {Ease::OutCubic, Out(Power(3))},
    {Ease::InOutCubic, InOut(Power(3))},
    {Ease::InQuart, Power(4)},
    {Ease::OutQuart, Out(Power(4))},
    {Ease::InOutQuart, InOut(Power(4))},
    {Ease::InQuint, Power(5)},
    {Ease::OutQuint, Out(Power(5))},
    {Ease::InOutQuint, InOut(Power(5))},
    {Ease::InExpo, InExpo},
    {Ease::OutExpo, Out(InExpo)},
    {Ease::InOutExpo, InOut(InExpo)},
    {Ease::InCirc, InCirc},
    {Ease::OutCirc, Out(InCirc)},
    {Ease::InOutCirc, InOut(InCirc)},
    {Ease::InElastic, InElastic},
    {Ease::OutElastic, Out(InElastic)},
    {Ease::InOutElastic, InOutElastic},
    {Ease::InBack, [](double t) { return InBack(t, S); }},
    {Ease::OutBack, Out([](double t) { return InBack(t, S); })},
    {Ease::InOutBack, InOut([](double t) { return InBack(t, S * 1.525); })},
    {Ease::InBounce, Out(OutBounce)},
    {Ease::OutBounce, OutBounce},
    {Ease::InOutBounce, InOut(Out(OutBounce))},
};

class EasingCurve : public testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurve, MatchesTheClosedFormAtSamplePoints) {
    const CurveCase& c = GetParam();
    for (double t : {0.0,  0.05, 0.1, 0.2,  0.25, 0.3,  0.35, 0.4,  0.45, 0.5,
                     0.55, 0.6,  0.7, 0.75, 0.8,  0.85, 0.9,  0.95, 0.98, 1.0}) {
        // The engine works on floats and the formulas on doubles, so a small difference is
        // allowed.
        EXPECT_NEAR(Easing::Evaluate(c.ease, static_cast<float>(t)), c.expected(t), 2e-5)
            << Easing::Name(c.ease) << " at t = " << t;
    }
}

// Compared without tolerance, as an animation has to land on its end value and not just near it.
TEST_P(EasingCurve, StartsAtZeroAndEndsAtOneExactly) {
    const CurveCase& c = GetParam();
    EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f) << Easing::Name(c.ease);
    EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f) << Easing::Name(c.ease);
}

INSTANTIATE_TEST_SUITE_P(AllCurves, EasingCurve, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<CurveCase>& info) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters, digits or underscores.
                             return std::string(Easing::Name(info.param.ease));
                         });

TEST(Easing, EveryCurveIsCoveredByTheTable) {
    EXPECT_EQ(static_cast<int>(std::size(CASES)), Easing::COUNT);
    // Equal counts and value i in row i together rule out gaps, repeats and rows out of order.
    for (int i = 0; i < Easing::COUNT; ++i)
        EXPECT_EQ(static_cast<int>(CASES[i].ease), i);
}

TEST(Easing, BackOvershootCanBeChanged) {
    // Out-back's peak past 1 grows with the overshoot; with 0 it never passes 1.
    float peakDefault = 0, peakNone = 0;
    for (int i = 0; i <= 100; ++i) {
        float t = i / 100.0f;
        peakDefault = std::max(peakDefault, Easing::Evaluate(Ease::OutBack, t));
        // The third argument replaces the default overshoot.
        peakNone = std::max(peakNone, Easing::Evaluate(Ease::OutBack, t, 0.0f));
    }
    EXPECT_NEAR(peakDefault, 1.1, 0.01);  // the familiar 10% overshoot of s = 1.70158
    EXPECT_LE(peakNone, 1.0f + 1e-6f);
}

TEST(Easing, DefaultIsOutQuad) {
    EXPECT_EQ(Easing::DEFAULT, Ease::OutQuad);
}

}  // namespace
