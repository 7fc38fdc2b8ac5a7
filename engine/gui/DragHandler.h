#pragma once

namespace engine {

struct PointerEventData;

// Implemented by a component that can be dragged (a list, a slider, a panel).
// The nearest node at or above the pressed graphic with such a component
// gets the drag once the pointer moved beyond the drag threshold.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    // At the press, before any movement; may clear `useDragThreshold`.
    virtual void OnInitializePotentialDrag(PointerEventData& /*data*/) {}
    virtual void OnBeginDrag(PointerEventData& /*data*/) {}
    virtual void OnDrag(PointerEventData& /*data*/) {}
    virtual void OnEndDrag(PointerEventData& /*data*/) {}
};

}  // namespace engine
