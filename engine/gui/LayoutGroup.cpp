/*
 * Measures a layout group's children and places them in a row or column. Both GetPreferredSize and
 * SetLayout gather the children through Children and measure them with PreferredSizeOf, so the
 * size a group asks for matches what it places. SetLayout works in two passes: it first settles
 * every size, because sharing out space and aligning need the total, then walks along the axis
 * writing anchors, size and position.
 */
#include "engine/gui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/gui/ContentSizeFitter.h"
#include "engine/gui/LayoutElement.h"
#include "engine/gui/RectTransform.h"

namespace engine {

// Later sources override earlier ones, each axis on its own. A 100 by 40 element whose fitter
// gives a content width of 80 and whose LayoutElement sets only a height of 30 measures 80 by 30.
Vector2 LayoutGroup::PreferredSizeOf(RectTransform* element) {
    Vector2 size = element->GetRect().Size();
    const RectTransform::Parts& parts = element->GetParts();
    if (ContentSizeFitter* fitter = parts.fitter; fitter && fitter->IsEnabled()) {
        Vector2 content = fitter->ContentSize();
        if (fitter->GetHorizontalFit() == ContentSizeFitter::FitMode::PreferredSize) size.x = content.x;
        if (fitter->GetVerticalFit() == ContentSizeFitter::FitMode::PreferredSize) size.y = content.y;
    }
    if (LayoutElement* le = parts.layoutElement; le && le->IsEnabled()) {
        if (le->GetPreferredWidth() >= 0) size.x = le->GetPreferredWidth();
        if (le->GetPreferredHeight() >= 0) size.y = le->GetPreferredHeight();
    }
    return size;
}

// Appends to the list without clearing it, and adds nothing when the group's node has no
// RectTransform. A disabled LayoutElement cannot take its element out of the layout.
void LayoutGroup::Children(std::vector<RectTransform*>& out) const {
    RectTransform* self = RectTransform::Of(GetNode());
    if (!self) return;
    for (const auto& [child, rt] : self->GetParts().children) {
        if (!rt || !child->ActiveSelf()) continue;
        LayoutElement* le = rt->GetParts().layoutElement;
        if (le && le->IsEnabled() && le->GetIgnoreLayout()) continue;
        out.push_back(rt);
    }
}

Vector2 LayoutGroup::GetPreferredSize() const {
    std::vector<RectTransform*> children;
    Children(children);
    float along = 0, across = 0;
    for (RectTransform* c : children) {
        Vector2 s = PreferredSizeOf(c);
        along += m_vertical ? s.y : s.x;
        across = std::max(across, m_vertical ? s.x : s.y);
    }
    // Spacing lies only between children: three with a spacing of 10 add 20. The check also keeps
    // the unsigned count from wrapping below zero, so an empty group asks for its padding alone.
    if (children.size() > 1) along += m_spacing * static_cast<float>(children.size() - 1);
    float padAlong = m_vertical ? m_padding.top + m_padding.bottom : m_padding.left + m_padding.right;
    float padAcross = m_vertical ? m_padding.left + m_padding.right : m_padding.top + m_padding.bottom;
    return m_vertical ? Vector2{across + padAcross, along + padAlong}
                      : Vector2{along + padAlong, across + padAcross};
}

void LayoutGroup::SetLayout() {
    RectTransform* self = RectTransform::Of(GetNode());
    if (!self) return;
    std::vector<RectTransform*> children;
    Children(children);
    // Later steps subtract one from the count and divide by it, so an empty list must stop here.
    if (children.empty()) return;
    Rect rect = self->GetRect();
    Vector2 align = TextAnchorFraction(m_childAlignment);
    // Work in "along" / "across" terms; along runs down for a vertical group, right for a horizontal one.
    float availAlong = m_vertical ? rect.height - m_padding.top - m_padding.bottom
                                  : rect.width - m_padding.left - m_padding.right;
    float availAcross = m_vertical ? rect.width - m_padding.left - m_padding.right
                                   : rect.height - m_padding.top - m_padding.bottom;
    bool controlAlong = m_vertical ? m_controlHeight : m_controlWidth;
    bool controlAcross = m_vertical ? m_controlWidth : m_controlHeight;
    bool expandAlong = m_vertical ? m_expandHeight : m_expandWidth;
    bool expandAcross = m_vertical ? m_expandWidth : m_expandHeight;

    std::vector<Vector2> sizes;  // x along, y across
    float total = 0;
    for (RectTransform* c : children) {
        Vector2 pref = PreferredSizeOf(c);
        Vector2 cur = c->GetRect().Size();
        float along = m_vertical ? pref.y : pref.x;
        // Across the axis an uncontrolled child keeps its current size, while along the axis the
        // preferred size applies either way.
        float across = m_vertical ? (controlAcross ? pref.x : cur.x) : (controlAcross ? pref.y : cur.y);
        if (controlAcross && expandAcross) across = availAcross;
        sizes.push_back({along, across});
        total += along;
    }
    float spacing = m_spacing * static_cast<float>(children.size() - 1);
    // Children only grow here, by equal shares. With 300 available, children of 80 and 100 and a
    // spacing of 20, the extra 100 makes them 130 and 150. Raising the total to match leaves no
    // space for the alignment to shift.
    if (controlAlong && expandAlong) {
        float extra = availAlong - total - spacing;
        if (extra > 0) {
            for (Vector2& s : sizes)
                s.x += extra / static_cast<float>(children.size());
            total += extra;
        }
    }
    // Alignment along the axis: 0 at the start (top or left), 1 at the end.
    float alignAlong = m_vertical ? 1.0f - align.y : align.x;
    // The alignment's y fraction counts up from the bottom while the layout runs down, so it is
    // flipped.
    float alignAcross = m_vertical ? align.x : 1.0f - align.y;
    // When the children do not fit, the clamp starts them at the padding and lets them run past
    // the far end, whatever the alignment.
    float pos = (m_vertical ? m_padding.top : m_padding.left) +
                std::max(0.0f, availAlong - total - spacing) * alignAlong;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        Vector2 s = sizes[i];
        // Not clamped, unlike the start along the axis: a centred child of 120 in a space of 100
        // sticks out by 10 on both sides.
        float acrossPos = (m_vertical ? m_padding.left : m_padding.top) + (availAcross - s.y) * alignAcross;
        // Offsets from the parent's top-left corner, then the child's pivot placed in them.
        float x = m_vertical ? acrossPos : pos;
        float y = m_vertical ? pos : acrossPos;
        float w = m_vertical ? s.y : s.x;
        float h = m_vertical ? s.x : s.y;
        Vector2 pivot = c->GetPivot();
        // With both anchors on the parent's top-left corner, the size delta is the child's full
        // size and the position is measured from that corner.
        c->SetAnchors({0, 1}, {0, 1});
        c->SetSizeDelta({w, h});
        // Anchored y points up, hence the minus sign. At x 10, y 20, a 100 by 40 child with a
        // centred pivot lands at (60, -40).
        c->SetAnchoredPosition({x + w * pivot.x, -(y + h * (1 - pivot.y))});
        pos += s.x + m_spacing;
    }
}

}  // namespace engine
