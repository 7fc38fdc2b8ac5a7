/*
 * Keeps the puzzle pieces coming, driven by events. A forward change to Running starts the pause,
 * OnTimer hands a missing piece of the target episode to the drop queue, and the created and
 * collected events add its name to m_dropList and take it off again. Each collected event for a
 * piece then tries to start the next pause, which waits while a name is listed or a timer is
 * pending.
 */
#include "game/features/PuzzleDropManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"
#include "game/economy/InventoryItemReasonType.h"
#include "game/economy/Player.h"
#include "game/effects/ItemDropQueue.h"
#include "game/features/PuzzleManager.h"
#include "game/framework/Constants.h"
#include "game/framework/Finder.h"
#include "game/machine/GameItem.h"
#include "game/storage/GameData.h"

namespace TavrelGame::GameShuvel {

void PuzzleDropManager::Awake() {
    s_instance = this;
    m_dropList.clear();
}

void PuzzleDropManager::Start() {
    _itemDropManager = Finder::FindObjectInCached<ItemDropQueue>();
    GameState::m_onStateChangedEvent.Subscribe(this, &PuzzleDropManager::OnStateChanged);
    GameEvents::m_onGameItemCollectedEvent.Subscribe(this, &PuzzleDropManager::OnItemCollected);
    GameEvents::m_onCreateGameItemEvent.Subscribe(this, &PuzzleDropManager::OnItemCreated);
    m_subscribed = true;
}

void PuzzleDropManager::OnDestroy() {
    // The flag is set in Start, so a manager destroyed before it started has nothing to
    // unsubscribe.
    if (m_subscribed) {
        GameState::m_onStateChangedEvent.Unsubscribe(this, &PuzzleDropManager::OnStateChanged);
        GameEvents::m_onGameItemCollectedEvent.Unsubscribe(this, &PuzzleDropManager::OnItemCollected);
        GameEvents::m_onCreateGameItemEvent.Unsubscribe(this, &PuzzleDropManager::OnItemCreated);
        m_subscribed = false;
    }
    if (_timerHandler.IsValid()) engine::TimerManager::Main().Cancel(_timerHandler);
    _timerHandler = {};
    // Cleared only by its current holder, so a manager that has since taken the place keeps it.
    if (s_instance.Get() == this) s_instance = nullptr;
}

float PuzzleDropManager::TimeUntilDrop() const {
    return _timerHandler.IsValid() ? engine::TimerManager::Main().TimeUntilNext(_timerHandler) : -1.0f;
}

void PuzzleDropManager::OnStateChanged(GameState::State from, GameState::State to) {
    // Coming back from a pause is no new start: the cycle already runs or waits for a piece.
    if (to == GameState::State::Running && GameState::IsForwardState(from, to)) ScheduleNextDrop();
}

// Puzzle pieces from any source count here, not just those this manager dropped. Names may repeat:
// two pieces of one name make two entries, and each collection removes one.
void PuzzleDropManager::OnItemCreated(GameItem* item) {
    if (item && item->m_itemGroup() == GameItemGroup::Puzzle)
        m_dropList.push_back(item->GetNode()->GetName());
}

// Called for rewarded and lost pieces alike; only a rewarded one reaches the inventory and the
// episode. The name must leave m_dropList before the last call, or ScheduleNextDrop would find the
// list occupied and return.
void PuzzleDropManager::OnItemCollected(GameItem* item) {
    if (!item || item->m_itemGroup() != GameItemGroup::Puzzle) return;
    const std::string name = item->GetNode()->GetName();
    if (item->m_isCollectedWithReward()) {
        if (Player* player = Player::Instance()) {
            if (Inventory* inventory = player->GetInventory())
                inventory->ChangeItem(name, 1, InventoryItemReasonType::Collected);
            player->Save(true);
        }
        if (PuzzleManager* puzzles = PuzzleManager::Instance(); puzzles && puzzles->m_curTargetEpisode()) {
            puzzles->OnCollectPuzzleItem(name);
            // Asked after the piece has been reported, so that the last piece can complete the
            // episode.
            if (puzzles->m_curTargetEpisode()->IsAllItemCollected()) puzzles->CompleteEpisodeAndUnlockNext();
        }
    }
    // A piece lost in the water stays missing and is the one dropped next.
    auto it = std::find(m_dropList.begin(), m_dropList.end(), name);
    if (it != m_dropList.end()) m_dropList.erase(it);
    ScheduleNextDrop();
}

void PuzzleDropManager::ScheduleNextDrop() {
    if (!m_dropList.empty() || _timerHandler.IsValid()) return;
    // A stored 25 gives 25 seconds; nothing stored, -3 or not-a-number gives m_defaultDelay. The
    // test is written as !(delay > 0) because every ordered comparison with not-a-number is false,
    // so delay <= 0 would let it through.
    GameData* data = Finder::FindObjectInCached<GameData>();
    float delay = 0;
    if (data)
        if (std::optional<float> stored = data->GetValue(Constants::Puzzle_Left_Time).AsFloat())
            delay = *stored;
    // A stored pause that is no pause (zero, negative, not a number) would drop pieces back to back.
    if (!(delay > 0)) delay = m_defaultDelay;
    // Writes back the full pause, not the time remaining, so a default used once becomes the
    // stored value.
    if (data) data->SetValue(Constants::Puzzle_Left_Time, delay);
    engine::Ref<PuzzleDropManager> self(this);
    _timerHandler = engine::TimerManager::Main().Once(delay, [self] {
        if (PuzzleDropManager* manager = self.Get()) manager->OnTimer();
    });
}

void PuzzleDropManager::OnTimer() {
    // The timer has fired; a handle left valid would block ScheduleNextDrop.
    _timerHandler = {};
    PuzzleManager* puzzles = PuzzleManager::Instance();
    PuzzleEpisode* target = puzzles ? puzzles->m_curTargetEpisode() : nullptr;
    // Without a target or a missing piece no new timer starts. The cycle rests until a puzzle
    // piece leaves the board or the game moves forward to Running again.
    if (!target) return;
    std::optional<std::string> piece = target->GetRandomUncollectedItem();
    if (!piece) {
        engine::Log::Info(NO_PIECE_MESSAGE);
        return;
    }
    if (ItemDropQueue* queue = _itemDropManager.Get()) queue->DropPuzzle(*piece);
}

}  // namespace TavrelGame::GameShuvel
