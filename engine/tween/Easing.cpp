/*
 * Computes easing curves as plain functions of t, without state. Evaluate first pins the ends of
 * curves whose formulas miss them, then picks the formula by enum value. The power and bounce
 * families share helpers, with their in and in-out forms built by mirroring or halving.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979323846f;

// Four parabolas joined where each reaches 1. Since n equals d squared, the first gives 1 at t =
// 1/d; the later ones are centred on 1.5/d, 2.25/d and 2.625/d and dip to 0.75, 0.9375 and
// 0.984375. The last one ends at 1 for t = 1.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The in, out and in-out forms of t^n.
float Pow(float t, int n) {
    // Expects n of at least 1; for 1 the loop is skipped and t comes back as is.
    float r = t;
    for (int i = 1; i < n; ++i)
        r *= t;
    return r;
}
float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    // The in curve turned half round: t = 0.5 with n = 2 gives 0.75 where InPow gives 0.25.
    return 1.0f - Pow(1.0f - t, n);
}
float InOutPow(float t, int n) {
    // The factor 2^(n-1) makes both halves meet at 0.5. With n = 2, t = 0.25 gives 0.125 and t =
    // 0.75 gives 0.875.
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float s) {
    // The exponential and elastic forms never reach their ends exactly; pin them.
    if (t <= 0.0f) {
        // InExpo would give 2^-10, about 0.001, at 0. OutExpo is left out because its formula is
        // exactly 0 there.
        if (ease == Ease::InExpo || ease == Ease::InOutExpo || ease == Ease::InElastic ||
            ease == Ease::OutElastic || ease == Ease::InOutElastic)
            return 0.0f;
    } else if (t >= 1.0f) {
        // OutExpo would stop at about 0.999, while InExpo already gives 1 and needs no pin. Curves
        // not listed are computed as they are for t outside 0 to 1.
        if (ease == Ease::OutExpo || ease == Ease::InOutExpo || ease == Ease::InElastic ||
            ease == Ease::OutElastic || ease == Ease::InOutElastic)
            return 1.0f;
    }
    // Turns t * 10 into an angle with a period of 0.3 in t; c5 with t * 20 gives 0.225 for the
    // in-out form.
    const float c4 = 2.0f * PI / 3.0f;
    const float c5 = 2.0f * PI / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * PI / 2.0f);
        case Ease::OutSine:
            return std::sin(t * PI / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(PI * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            // fmax keeps the root's argument from going negative when t lies outside 0 to 1, which
            // would give NaN. At t = 0.6 the result is 0.2.
            return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f
                       ? (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                       : (std::sqrt(std::fmax(0.0f, 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t))) + 1.0f) /
                             2.0f;
        case Ease::InElastic:
            // A sine wave under an envelope that doubles every tenth of t. The offset 10.75 puts
            // the sine at -1 when t = 1, so the curve lands on 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f
                       ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                       : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5) / 2.0f +
                             1.0f;
        case Ease::InBack:
            // Ends at 1 for any s, because the factors differ by 1. With the default s, t = 0.5
            // gives about -0.088, the swing below the start; s = 0 leaves a plain cubic.
            return (s + 1.0f) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Each half is scaled down by 2, so the larger factor keeps the swing noticeable.
            float s2 = s * 1.525f;
            return t < 0.5f
                       ? (4.0f * t * t * ((s2 + 1.0f) * 2.0f * t - s2)) / 2.0f
                       : ((2.0f * t - 2.0f) * (2.0f * t - 2.0f) * ((s2 + 1.0f) * (2.0f * t - 2.0f) + s2) +
                          2.0f) /
                             2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height: t = 0.25 uses
            // OutBounce(0.5) = 0.765625 and gives about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only for a value outside the enum, which is treated as linear.
    return t;
}

const char* Easing::Name(Ease ease) {
    // Indexed by enum value, so the order must follow Ease; a new curve needs its name at the same
    // position.
    static const char* const NAMES[COUNT] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce"};
    int i = static_cast<int>(ease);
    return i >= 0 && i < COUNT ? NAMES[i] : "";
}

}  // namespace engine
