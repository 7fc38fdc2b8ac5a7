/*
 * Measures the node's content and writes the result to the axes set to PreferredSize.
 * CanvasUpdater calls Apply() during its walk, before the node's layout group runs.
 */
#include "engine/gui/ContentSizeFitter.h"

#include "engine/core/Node.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/LayoutGroup.h"
#include "engine/gui/RectTransform.h"

namespace engine {

Vector2 ContentSizeFitter::ContentSize() const {
    Node* node = GetNode();
    RectTransform* rt = RectTransform::Of(node);
    Vector2 current = rt ? rt->GetRect().Size() : Vector2{};
    if (!node) return current;
    // An enabled group wins over a graphic; if neither supplies a size, the current one is
    // returned and fitting keeps it.
    if (auto* group = node->GetComponent<LayoutGroup>(); group && group->IsEnabled())
        return group->GetPreferredSize();
    if (auto* graphic = node->GetComponent<Graphic>(); graphic && graphic->IsEnabled()) {
        Vector2 preferred;
        if (graphic->GetPreferredSize(preferred)) return preferred;
    }
    return current;
}

void ContentSizeFitter::Apply() {
    RectTransform* rt = RectTransform::Of(GetNode());
    if (!rt) return;
    if (m_horizontal == FitMode::Unconstrained && m_vertical == FitMode::Unconstrained) return;
    // Measured once for both axes, before either is changed. A preferred 300 x 80 with only
    // vertical fit sets the height to 80.
    Vector2 size = ContentSize();
    if (m_horizontal == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    if (m_vertical == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

}  // namespace engine
