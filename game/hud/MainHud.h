#pragma once
#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

// The main HUD. Here it answers the one question the table asks of it:
// whether a popup or a full-screen panel covers the table, so that the drop
// queue, the pusher and the back key hold back.
class MainHud : public engine::Component {
public:
    // True while any registered popup or panel node is alive and active.
    static bool HasAnyUIInFront();
    // A popup or full-screen panel registers its node once; it counts as in
    // front whenever that node is active, and drops out when it is destroyed.
    static void RegisterUIInFront(engine::Node* node);
    static void UnregisterUIInFront(engine::Node* node);
};

}  // namespace TavrelGame::GameShuvel
