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

class GameItem;
class ItemManager;

// Makes earthquake task items: the camera shakes, the rumble plays, and every
// item lying behind the start point (not in front of it) gets an impulse up
// and back, item after item in a wave that spreads from the start.
class EarthquakeTask {
public:
    static constexpr const char* TASK_NAME = "Earthquake";
    // The wave travels this many units a second, after a first pause.
    static constexpr float WAVE_SPEED = 10;
    static constexpr float WAVE_START_DELAY = 0.1f;
    // How far from its centre, towards the start, an item takes its push (within a coin's radius).
    static constexpr float STRIKE_OFFSET = 0.2f;

    explicit EarthquakeTask(ItemManager* itemManager);

    // The impulse of a push at power 1, in world axes.
    engine::Vector3 _velocity{0, 1, -1};

    // An item named "Earthquake" whose routine shakes the board from `fromObj` at `level`.
    std::shared_ptr<TaskItem> OnEarthquake(engine::Node* fromObj, int level);

    // Level 1 and below: 0.5; 2: 0.7; 3 and above: 0.9.
    static float PowerOfLevel(int level);
    // When the wave reaches an item this far from its start.
    static float DelayOfDistance(float distance) { return distance / WAVE_SPEED + WAVE_START_DELAY; }

private:
    static engine::Routine Earthquake(engine::Ref<ItemManager> itemManager, engine::Ref<engine::Node> from,
                                      int level, engine::Vector3 velocity);
    // Pushes the item once the wave reaches it, unless it has gone (or been recycled into another) by then.
    static engine::Routine DelayedPush(engine::Ref<GameItem> item, int instanceNum, float delay,
                                       engine::Vector3 impulse, engine::Vector3 towardsStart);

    engine::Ref<ItemManager> _itemManager;
};

}  // namespace TavrelGame::GameShuvel
