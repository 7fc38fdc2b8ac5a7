/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and the handle. A press
 * or drag is turned into a 0..1 position along the click rectangle, then into a value by
 * SetNormalizedValue, and ends in Set, which cleans it, moves the visuals and raises the event.
 * Direction matters only through Axis and Reversed, so the stored value is independent of how the
 * slider is laid out.
 */
#include "engine/gui/Slider.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/gui/PointerEventData.h"
#include "engine/gui/RectTransform.h"
#include "engine/math/Mathf.h"

namespace engine {

void Slider::SetMinValue(float v) {
    m_minValue = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    m_maxValue = v;
    Set(m_value, true);
    // Set returns early when the value still fits, yet its place has moved: 5 is halfway along
    // 0..10 but a quarter along 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    m_direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    m_fillRect = Ref<RectTransform>(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    m_handleRect = Ref<RectTransform>(handle);
    UpdateVisuals();
}

float Slider::Clean(float v) const {
    // The two ends may be given in either order, so they are sorted before clamping.
    float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
    float c = Mathf::Clamp(v, lo, hi);
    if (m_wholeNumbers) c = std::round(c);
    return c;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    float clean = Clean(v);
    // An unchanged value raises no event, which also stops a listener that sets the same value
    // again from recursing.
    if (clean == m_value) return;
    m_value = clean;
    UpdateVisuals();
    if (notify) m_onValueChanged.Invoke(m_value);
}

float Slider::GetNormalizedValue() const {
    // A range of no width has no meaningful position and would divide by zero, so it counts as the
    // start.
    if (Mathf::Approximately(m_minValue, m_maxValue)) return 0;
    return Mathf::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(m_minValue, m_maxValue, t));
}

void Slider::UpdateVisuals() {
    float t = GetNormalizedValue();
    int axis = Axis();
    if (RectTransform* fill = m_fillRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        float& loA = axis == 0 ? lo.x : lo.y;
        float& hiA = axis == 0 ? hi.x : hi.y;
        // At t = 0.3 the fill spans 0..0.3, or 0.7..1 when reversed; across the axis it keeps the
        // full 0..1.
        if (Reversed())
            loA = 1 - t;
        else
            hiA = t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Both anchors meet at p along the axis, so the handle follows the value without being
        // stretched by it.
        float p = Reversed() ? 1 - t : t;
        (axis == 0 ? lo.x : lo.y) = p;
        (axis == 0 ? hi.x : hi.y) = p;
        handle->SetAnchors(lo, hi);
    }
}

RectTransform* Slider::ClickRect() const {
    // The handle moves within its parent: that rectangle maps to the range.
    if (RectTransform* h = m_handleRect.Get())
        if (RectTransform* p = h->GetParentRectTransform()) return p;
    if (RectTransform* f = m_fillRect.Get())
        if (RectTransform* p = f->GetParentRectTransform()) return p;
    return RectTransform::Of(GetNode());
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    m_dragOffset = 0;
    RectTransform* handle = m_handleRect.Get();
    Vector2 local;
    if (handle && handle->ContainsScreenPoint(data.position) &&
        handle->ScreenPointToLocalPoint(data.position, local)) {
        // Grabbed on the handle: keep the grip instead of jumping the handle's centre under the finger.
        Vector2 centre = handle->GetRect().Center();
        // UpdateDrag subtracts this distance from later positions, so the press itself leaves the
        // value alone.
        m_dragOffset = Axis() == 0 ? local.x - centre.x : local.y - centre.y;
        return;
    }
    UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // Dragging begins with the first movement, so small adjustments are not swallowed.
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = ClickRect();
    Vector2 local;
    if (!area || !area->ScreenPointToLocalPoint(data.position, local)) return;
    Rect r = area->GetRect();
    float size = Axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    // In an area 200 wide, a pointer 110 from the left that gripped the handle 10 right of its
    // centre gives 100, so t is 0.5.
    float pos = (Axis() == 0 ? local.x - r.x : local.y - r.y) - m_dragOffset;
    float t = Mathf::Clamp01(pos / size);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

}  // namespace engine
