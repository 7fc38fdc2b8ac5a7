#pragma once
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;
class Node;

// What a UI handler learns about the pointer. Positions are screen pixels,
// origin at the top-left, y down, as the input reports them. The pointers
// name objects that live at least until the handler returns.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    // Movement since the previous event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    // The graphic under the pointer now and the node it sits on (null over nothing).
    Graphic* hitGraphic = nullptr;
    Node* hitNode = nullptr;
    // The node that took the press, and the node being dragged.
    Node* pointerPress = nullptr;
    Node* pointerDrag = nullptr;
    bool dragging = false;
    // Cleared when a drag starts: a press that turned into a drag is no click.
    bool eligibleForClick = true;
    // A drag handler may clear this at the potential-drag call to start dragging at once.
    bool useDragThreshold = true;
};

}  // namespace engine
