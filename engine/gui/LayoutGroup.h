#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/gui/TextAnchor.h"
#include "engine/gui/UIEpoch.h"
#include "engine/math/Vector2.h"

namespace engine {

class Node;
class RectTransform;

// Space kept free inside a layout group's rectangle, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its node one after another, in sibling
// order, along one axis: top to bottom for a vertical group, left to right
// for a horizontal one. A child's size along the axis is its preferred size
// (a LayoutElement's, else its own size); the group may also set the
// children's sizes across the axis. The UI lays groups out every frame
// before drawing and before pointer hits.
class LayoutGroup : public Component {
public:
    RectOffset GetPadding() const { return m_padding; }
    void SetPadding(const RectOffset& padding) { m_padding = padding; }
    float GetSpacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    TextAnchor GetChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor a) { m_childAlignment = a; }
    // Whether the group sets its children's widths / heights.
    bool GetControlChildWidth() const { return m_controlWidth; }
    void SetControlChildWidth(bool c) { m_controlWidth = c; }
    bool GetControlChildHeight() const { return m_controlHeight; }
    void SetControlChildHeight(bool c) { m_controlHeight = c; }
    // With the size controlled: share out the whole space (across the axis: take it all).
    bool GetChildForceExpandWidth() const { return m_expandWidth; }
    void SetChildForceExpandWidth(bool e) { m_expandWidth = e; }
    bool GetChildForceExpandHeight() const { return m_expandHeight; }
    void SetChildForceExpandHeight(bool e) { m_expandHeight = e; }

    bool IsVertical() const { return m_vertical; }
    // The size that holds every child with the padding and spacing.
    Vector2 GetPreferredSize() const;
    // Places the children now.
    void SetLayout();

    // The size an element asks of a layout: a LayoutElement's, else what a
    // content size fitter on it fits to, else its current size.
    static Vector2 PreferredSizeOf(RectTransform* element);

public:
    ~LayoutGroup() override { UIEpoch::Bump(); }

protected:
    explicit LayoutGroup(bool vertical) : m_vertical(vertical) { UIEpoch::Bump(); }

private:
    void Children(std::vector<RectTransform*>& out) const;

    bool m_vertical;
    RectOffset m_padding;
    float m_spacing = 0;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    bool m_controlWidth = false;
    bool m_controlHeight = false;
    bool m_expandWidth = false;
    bool m_expandHeight = false;
};

}  // namespace engine
