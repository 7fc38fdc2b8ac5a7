#pragma once
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"
#include "game/ui/MoveType.h"

namespace TavrelGame::UI::InOut {

// The authored settings of one kind of motion in one direction.
struct InOutAnimationRawInfo {
    bool enabled = false;
    MoveType moveType = MoveType::ParentPosition;  // Move only
    // The off-state: a position (LocalPosition), a scale, Euler angles, or an opacity in x.
    engine::Vector3 targetValue;
    // Added to a computed move target (x and y).
    engine::Vector3 targetValueAdjust;
    engine::Ease easeType = engine::Ease::OutBack;
    float time = 0.5f;
    float delay = 0;
};

}  // namespace TavrelGame::UI::InOut
