#pragma once

namespace engine {

// The standard easing curves: each maps the elapsed share of a motion (0 to 1)
// to the share of the change applied. Every curve starts at 0 and ends at 1;
// back and elastic overshoot in between.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

class Easing {
public:
    // The curve a tween uses unless told otherwise: out-quad, a quick start
    // that settles softly, which suits most UI and world motions.
    static constexpr Ease DEFAULT = Ease::OutQuad;
    // How far the back curves swing past their ends.
    static constexpr float BACK_OVERSHOOT = 1.70158f;
    static constexpr int COUNT = static_cast<int>(Ease::InOutBounce) + 1;

    static float Evaluate(Ease ease, float t, float overshoot = BACK_OVERSHOOT);
    // "OutBack" for Ease::OutBack; "" for a value out of range.
    static const char* Name(Ease ease);
};

}  // namespace engine
