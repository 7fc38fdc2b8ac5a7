/*
 * Reads an element's position, rotation, scale and opacity into a value and writes the same four
 * back, so that a motion can be undone.
 */
#include "game/ui/InitialData.h"

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RectTransform.h"

namespace TavrelGame::UI::InOut {

InitialData InitialData::Capture(const engine::RectTransform& rt, const engine::CanvasGroup* group) {
    InitialData data;
    data.startAnchoredPosition = rt.GetAnchoredPosition3D();
    data.startRotation = rt.GetLocalEulerAngles();
    data.startScale = rt.GetLocalScale();
    data.startFadeAlpha = group ? group->GetAlpha() : 1.0f;
    return data;
}

void InitialData::Apply(engine::RectTransform& rt, engine::CanvasGroup* group) const {
    rt.SetAnchoredPosition3D(startAnchoredPosition);
    rt.SetLocalEulerAngles(startRotation);
    rt.SetLocalScale(startScale);
    // Without a group the captured opacity of 1 has nowhere to go and is dropped.
    if (group) group->SetAlpha(startFadeAlpha);
}

}  // namespace TavrelGame::UI::InOut
