#pragma once
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TavrelGame::GameShuvel {

class GameItem;
class GamePlayScene;

// Gathers the items collected during a frame and, after all frame updates,
// hands each to the game-play scene for payment, in the order they reached
// the water, then gives it back to its pool. Every item collected in a frame
// is paid in that same frame. An item lost over a side splashes (a splash on
// the water and its sound) and, when the side gift's luck holds, is paid as
// if it had gone over the front; one over the front sparkles; a batch with
// paid coins plays the coin sound once, one with other paid items the prize
// sound once.
class GameItemBatchHandler : public engine::Component {
public:
    void AddToQueue(GameItem* item);
    size_t QueuedCount() const { return m_collectedGameItemQueue.size(); }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::deque<engine::Ref<GameItem>> m_collectedGameItemQueue;
    engine::Ref<GamePlayScene> _playScene;
};

}  // namespace TavrelGame::GameShuvel
