#pragma once
#include "engine/math/Vector3.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace TavrelGame::UI::InOut {

// The resting state of an animated UI element, captured once on creation.
struct InitialData {
    engine::Vector3 startAnchoredPosition;
    engine::Vector3 startRotation;  // Euler angles
    engine::Vector3 startScale = engine::Vector3::One();
    float startFadeAlpha = 1;

    // The element as it stands now; an element without a canvas group rests at opacity 1.
    static InitialData Capture(const engine::RectTransform& rt, const engine::CanvasGroup* group);
    // Puts the element back in this state at once.
    void Apply(engine::RectTransform& rt, engine::CanvasGroup* group) const;
};

}  // namespace TavrelGame::UI::InOut
