#pragma once
#include "engine/core/Node.h"

namespace TavrelGame::UI {

// The component of kind T on a node, added when the node has none: for the
// parts an animated element cannot do without (its RectTransform, its CanvasGroup).
template <typename T>
T* RequiredComponent(engine::Node* node) {
    if (T* found = node->GetComponent<T>()) return found;
    return node->AddComponent<T>();
}

}  // namespace TavrelGame::UI
