/*
 * Reduces the widget's own flag, the canvas groups above it, its node's activity and the current
 * press to one of three states, and fades the target graphic to that state's colour. Changes go
 * through RefreshState, which calls ApplyState only when the state differs from the one last
 * shown. Clearing m_stateShown first forces the next refresh through, which is needed when the
 * colours or the target change but the state does not.
 */
#include "engine/gui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RectTransform.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    if (m_interactable == interactable) return;
    m_interactable = interactable;
    // Dropping the press here keeps a widget that is switched back on from showing as pressed.
    if (!interactable) m_pressed = false;
    RefreshState(false);
}

bool Selectable::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(GetNode());
}

Graphic* Selectable::GetTargetGraphic() const {
    // Once SetTargetGraphic has been called, even with null, the node's own graphic is no longer
    // looked up.
    if (m_targetGraphicSet) return m_targetGraphic.Get();
    return GetNode() ? GetNode()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_targetGraphic = Ref<Graphic>(graphic);
    m_targetGraphicSet = true;
    m_stateShown = false;
    RefreshState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_colors = colors;
    m_stateShown = false;
    RefreshState(true);
}

Selectable* Selectable::FindFor(const Node* node) {
    const RectTransform* rt = RectTransform::Of(node);
    for (const Node* n = node; n; n = n->GetParent(), rt = rt ? rt->GetParentRectTransform() : nullptr) {
        // Keeps rt in step with n: if the rect transform reached from the child is not on this
        // node, the node is asked for its own.
        if (rt && rt->GetNode() != n) rt = RectTransform::Of(n);
        Selectable* s = rt ? rt->GetParts().selectable : n->GetComponent<Selectable>();
        // Disabled or dying selectables are passed over and the climb goes on; one that merely
        // takes no input is still returned.
        if (s && s->IsEnabled() && !s->IsDestroyRequested()) return s;
    }
    return nullptr;
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    return m_pressed ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a press ends even if input was turned off
    // meanwhile.
    m_pressed = false;
    RefreshState(false);
}

void Selectable::OnEnable() {
    m_stateShown = false;
    RefreshState(true);
}

void Selectable::OnDisable() {
    m_pressed = false;
    // Bypasses RefreshState, whose computed state need not be Normal here; OnEnable later shows
    // the real state afresh.
    ApplyState(State::Normal, true);
    m_stateShown = false;
}

void Selectable::Update() {
    // Canvas groups above can change without telling: look once a frame.
    RefreshState(false);
}

void Selectable::RefreshState(bool instant) {
    State state = CurrentState();
    if (m_stateShown && state == m_shownState) return;
    m_shownState = state;
    m_stateShown = true;
    ApplyState(state, instant);
}

void Selectable::ApplyState(State state, bool instant) {
    if (m_transition != Transition::ColorTint) return;
    Graphic* target = GetTargetGraphic();
    if (!target) return;
    Color c = state == State::Pressed ? m_colors.pressed
                                      : (state == State::Disabled ? m_colors.disabled : m_colors.normal);
    target->CrossFadeColor(c * m_colors.colorMultiplier, instant ? 0.0f : m_colors.fadeDuration);
}

}  // namespace engine
