#pragma once

namespace engine {

struct PointerEventData;

// Implemented by a component that answers the pointer. The topmost graphic
// under the pointer picks the nearest node at or above it with such a
// component; every handler on that node takes the press, its release and,
// when it is released over the same node without having been dragged, the
// click.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(PointerEventData& /*data*/) {}
    virtual void OnPointerUp(PointerEventData& /*data*/) {}
    virtual void OnPointerClick(PointerEventData& /*data*/) {}
};

}  // namespace engine
