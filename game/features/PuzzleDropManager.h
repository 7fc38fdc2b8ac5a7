#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Timer.h"
#include "game/framework/GameState.h"

namespace TavrelGame::GameShuvel {

class GameItem;
class ItemDropQueue;

// Drops the target episode's missing pieces one at a time: a pause, one piece
// through the drop queue, and the next pause only once that piece has left the
// board. The pause is kept under "PUZZLE_LEFT_TIME" in the settings store.
class PuzzleDropManager : public engine::Component {
public:
    static constexpr const char* NO_PIECE_MESSAGE = "Cannot get puzzle item, maybe all item is collected";

    static PuzzleDropManager* Instance() { return s_instance.Get(); }

    // The pause before a drop when none is stored.
    float m_defaultDelay = 10;

    // Pieces made on the board that have not left it yet.
    const std::vector<std::string>& m_curDropList() const { return m_dropList; }
    bool IsTimerPending() const { return _timerHandler.IsValid(); }
    // Seconds of game time until the pending drop; none pending reads as -1.
    float TimeUntilDrop() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnStateChanged(GameState::State from, GameState::State to);
    void OnItemCreated(GameItem* item);
    void OnItemCollected(GameItem* item);
    void ScheduleNextDrop();
    void OnTimer();

    std::vector<std::string> m_dropList;
    engine::TimerHandle _timerHandler;
    engine::Ref<ItemDropQueue> _itemDropManager;
    bool m_subscribed = false;
    static inline engine::Ref<PuzzleDropManager> s_instance;
};

}  // namespace TavrelGame::GameShuvel
