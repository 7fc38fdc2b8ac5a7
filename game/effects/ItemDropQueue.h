#pragma once
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/framework/EntityBuildInfo.h"
#include "game/framework/TaskItemQueue.h"

namespace TavrelGame::GameShuvel {

class CoinShowerEffect;
class ConvertCoinTask;
class DropBonusBoxTask;
class DropCoinTask;
class DropGiantGoldCoinTask;
class DropPrizeTask;
class DropPuzzleTask;
class GiftEffectTask;
class ItemManager;
class SilverBurstEffectTask;

// The queue of pending drop tasks (coin drops, giant coins, prizes, puzzle
// pieces, bonus boxes, showers, bursts, gifts). It plays them strictly one
// at a time, in order of arrival, and only while the board is calm: nothing
// still falling and no UI in front of the table. While any task waits, the
// player's taps are refused.
class ItemDropQueue : public engine::Component {
public:
    // The pause after starting a task whose WaitDuration is 0.
    static constexpr float DEFAULT_WAIT_DURATION = 0.5f;
    static constexpr float PUZZLE_WAIT_DURATION = 0.5f;
    static constexpr float SILVER_BURST_WAIT_DURATION = 0.1f;
    static constexpr int COIN_SHOWER_AMOUNT = 8;
    static constexpr int SILVER_BURST_AMOUNT = 4;
    static constexpr const char* STATE_SECTION = "dropQueue";

    // Appends a task and returns it.
    std::shared_ptr<TaskItem> AddDropTask(std::shared_ptr<TaskItem> taskItem);

    // The drops, each queued and returned. A giant gold coin asked of DropNormalCoin into the player's
    // region (not `output`) is the giant coin's own drop, follow-up coins and earthquake included.
    std::shared_ptr<TaskItem> DropNormalCoin(std::shared_ptr<EntityBuildInfo> buildInfo, bool output,
                                             bool random);
    std::shared_ptr<TaskItem> DropGiantGoldCoin();
    std::shared_ptr<TaskItem> DropPuzzle(const std::string& name);
    std::shared_ptr<TaskItem> DropBonusBox();
    std::shared_ptr<TaskItem> ConvertRandomGoldCoinToCoin(std::shared_ptr<EntityBuildInfo> buildInfo);
    std::shared_ptr<TaskItem> DropRandomPrize(bool output, bool random);
    // The bonuses: a rain of gold coins, gold coins on the table turned silver, a gift coin's present.
    std::shared_ptr<TaskItem> ShowCoinShowerEffect();
    std::shared_ptr<TaskItem> ShowSilverBurstEffect();
    std::shared_ptr<TaskItem> DropGiftCoin();

    // Tasks waiting, first in first out.
    const std::deque<std::shared_ptr<TaskItem>>& m_dropTasks() const { return m_queue.Waiting(); }
    // The task being played, by name (at most one in practice).
    const TaskItemQueue::Running& m_runningTask() const { return m_queue.RunningTasks(); }
    bool m_isStarted() const { return _isStarted; }
    ItemManager* m_itemManager() const;

    // Whether a task may start now: one waits, none runs, nothing falls, no UI in front.
    bool CanStartTask() const;

    ItemDropQueue();
    ~ItemDropQueue() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine ConsumeQueue();
    // The producers, made with the item manager once it can be found.
    void MakeProducers();

    TaskItemQueue m_queue;
    engine::Ref<ItemManager> _itemManager;
    std::unique_ptr<DropCoinTask> m_dropCoinTask;
    std::unique_ptr<DropGiantGoldCoinTask> m_dropGiantGoldCoinTask;
    std::unique_ptr<ConvertCoinTask> m_convertCoinTask;
    std::unique_ptr<DropPuzzleTask> m_dropPuzzleTask;
    std::unique_ptr<DropPrizeTask> m_dropPrizeTask;
    std::unique_ptr<DropBonusBoxTask> m_dropBonusBoxTask;
    std::unique_ptr<CoinShowerEffect> m_coinShowerEffect;
    std::unique_ptr<SilverBurstEffectTask> m_silverBurstEffectTask;
    std::unique_ptr<GiftEffectTask> m_giftEffectTask;
    bool _isStarted = false;
};

}  // namespace TavrelGame::GameShuvel
