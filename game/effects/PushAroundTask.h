#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "game/framework/TaskItem.h"

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

// Makes push-around task items: a small explosion right at one item (a freshly
// converted coin) that nudges the items touching it, and a focus ring on the item.
class PushAroundTask {
public:
    static constexpr const char* TASK_NAME = "PushAround";
    // The neighbours are the colliders within this radius of the item's centre, at most MAX_NEIGHBOURS.
    static constexpr float NEIGHBOUR_RADIUS = 0.2f;
    static constexpr int MAX_NEIGHBOURS = 12;
    static constexpr float EXPLOSION_FORCE = 1;
    static constexpr float EXPLOSION_RADIUS = 1;

    // Kept beside the earthquake's; the push-around pushes by explosion instead.
    engine::Vector3 _velocity{0, 1, -1};

    // An item named "PushAround" whose routine pushes the neighbours of `fromObj` and rings it.
    std::shared_ptr<TaskItem> OnPushAround(engine::Node* fromObj);

private:
    static engine::Routine PushAround(engine::Ref<engine::Node> from);
};

}  // namespace TavrelGame::GameShuvel
