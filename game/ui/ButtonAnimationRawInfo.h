#pragma once
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace TavrelGame::UI {

// The authored settings of one motion of an animated button's slot.
struct ButtonAnimationRawInfo {
    bool enabled = false;
    bool autoStart = false;  // kept with the template; the button does not read it
    // The punch (Click); the loop offset (Move, Rotate); the loop's first scale (Scale) or opacity in x
    // (Fade).
    engine::Vector3 targetValue;
    // The loop's other scale (Scale) or opacity in x (Fade).
    engine::Vector3 targetValueAdjust;
    engine::Ease easeType = engine::Ease::OutBack;
    int loops = -1;  // -1 loops forever
    engine::LoopType loopType = engine::LoopType::Yoyo;
    float time = 0.5f;  // of a punch, or of one loop cycle
    float delay = 0;
    bool punchSnapping = false;
    int punchVibrato = 4;
    float punchElasticity = 0.5f;
};

}  // namespace TavrelGame::UI
