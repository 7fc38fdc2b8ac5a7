/*
 * Turns requests for drops and effects into tasks and plays them from one endless routine. Each
 * public request makes sure the producers exist, has one of them build a TaskItem and appends it
 * to m_queue. ConsumeQueue polls CanStartTask every frame, starts the front task when the board
 * allows it, then pauses for that task's own wait. A request therefore only queues work and
 * returns before the drop happens.
 */
#include "game/effects/ItemDropQueue.h"

#include "engine/automation/AutomationServer.h"
#include "engine/log/Log.h"
#include "game/effects/CoinShowerEffect.h"
#include "game/effects/ConvertCoinTask.h"
#include "game/effects/DropBonusBoxTask.h"
#include "game/effects/DropCoinTask.h"
#include "game/effects/DropGiantGoldCoinTask.h"
#include "game/effects/DropPrizeTask.h"
#include "game/effects/DropPuzzleTask.h"
#include "game/effects/GiftEffectTask.h"
#include "game/effects/SilverBurstEffectTask.h"
#include "game/framework/Finder.h"
#include "game/framework/TableCover.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

namespace {
constexpr const char* OWNER = "ItemDropQueue";
}

ItemDropQueue::ItemDropQueue() = default;
ItemDropQueue::~ItemDropQueue() = default;

void ItemDropQueue::Awake() {
    // The callback holds a Ref instead of `this`, so a state query made after the component is
    // gone yields null and does not touch a dead object.
    engine::Ref<ItemDropQueue> self(this);
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> engine::AutomationServer::Json {
        const ItemDropQueue* queue = self.Get();
        if (!queue) return nullptr;
        return {{"waiting", queue->m_queue.Waiting().size()},
                {"tasks", queue->m_queue.WaitingNames()},
                {"running", queue->m_queue.RunningNames()}};
    });
}

void ItemDropQueue::OnDestroy() {
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

void ItemDropQueue::OnEnable() {
    MakeProducers();
    // The queue runs for the life of the component; a node that was switched
    // off stopped the routine, so it starts again when it is back.
    StartRoutine(ConsumeQueue());
}

void ItemDropQueue::MakeProducers() {
    // The first producer stands for the whole set: once it exists, later calls return at once and
    // the item manager found the first time is kept. Requests call this too, so they work even
    // before OnEnable has run.
    if (m_dropCoinTask) return;
    _itemManager = Finder::FindObjectInCached<ItemManager>();
    ItemManager* items = _itemManager.Get();
    m_dropCoinTask = std::make_unique<DropCoinTask>(items);
    m_dropGiantGoldCoinTask = std::make_unique<DropGiantGoldCoinTask>(items);
    m_convertCoinTask = std::make_unique<ConvertCoinTask>(items);
    m_dropPuzzleTask = std::make_unique<DropPuzzleTask>(items);
    m_dropPrizeTask = std::make_unique<DropPrizeTask>(items);
    m_dropBonusBoxTask = std::make_unique<DropBonusBoxTask>(items);
    m_coinShowerEffect = std::make_unique<CoinShowerEffect>(items);
    m_silverBurstEffectTask = std::make_unique<SilverBurstEffectTask>(this);
    m_giftEffectTask = std::make_unique<GiftEffectTask>(items);
}

ItemManager* ItemDropQueue::m_itemManager() const {
    return _itemManager.Get();
}

std::shared_ptr<TaskItem> ItemDropQueue::AddDropTask(std::shared_ptr<TaskItem> taskItem) {
    return m_queue.Add(std::move(taskItem), OWNER);
}

std::shared_ptr<TaskItem> ItemDropQueue::DropNormalCoin(std::shared_ptr<EntityBuildInfo> buildInfo,
                                                        bool output, bool random) {
    // Only a giant coin meant for the player's region is redirected; with `output` set, or without
    // build info, the request goes on as an ordinary coin drop.
    if (buildInfo && buildInfo->prefabName == EntityName::GiantGoldCoin && !output)
        return DropGiantGoldCoin();
    MakeProducers();
    return AddDropTask(m_dropCoinTask->DoDropCoin(std::move(buildInfo), output, random));
}

std::shared_ptr<TaskItem> ItemDropQueue::DropGiantGoldCoin() {
    MakeProducers();
    return AddDropTask(m_dropGiantGoldCoinTask->DoDropGiantGoldCoin());
}

std::shared_ptr<TaskItem> ItemDropQueue::DropPuzzle(const std::string& name) {
    MakeProducers();
    std::shared_ptr<TaskItem> task = m_dropPuzzleTask->DropPuzzle(name);
    // Set before queuing, because ConsumeQueue reads the wait from the task itself when it starts
    // it.
    task->WaitDuration = PUZZLE_WAIT_DURATION;
    return AddDropTask(task);
}

std::shared_ptr<TaskItem> ItemDropQueue::DropBonusBox() {
    MakeProducers();
    return AddDropTask(m_dropBonusBoxTask->DropBonusBox());
}

std::shared_ptr<TaskItem> ItemDropQueue::ConvertRandomGoldCoinToCoin(
    std::shared_ptr<EntityBuildInfo> buildInfo) {
    MakeProducers();
    return AddDropTask(m_convertCoinTask->DoConvertRandomGoldCoinTo(std::move(buildInfo)));
}

std::shared_ptr<TaskItem> ItemDropQueue::DropRandomPrize(bool output, bool random) {
    MakeProducers();
    return AddDropTask(m_dropPrizeTask->DoDropRandomPrize(output, random));
}

std::shared_ptr<TaskItem> ItemDropQueue::ShowCoinShowerEffect() {
    MakeProducers();
    return AddDropTask(m_coinShowerEffect->ShowEffect(COIN_SHOWER_AMOUNT));
}

std::shared_ptr<TaskItem> ItemDropQueue::ShowSilverBurstEffect() {
    MakeProducers();
    std::shared_ptr<TaskItem> task = m_silverBurstEffectTask->ShowEffect(SILVER_BURST_AMOUNT);
    // With 0.1 seconds in place of the default 0.5, the queue looks for its next task sooner;
    // CanStartTask still holds that task back while the burst is running.
    task->WaitDuration = SILVER_BURST_WAIT_DURATION;
    return AddDropTask(task);
}

std::shared_ptr<TaskItem> ItemDropQueue::DropGiftCoin() {
    MakeProducers();
    return AddDropTask(m_giftEffectTask->ShowEffect());
}

bool ItemDropQueue::CanStartTask() const {
    if (!m_queue.HasWaiting() || m_queue.IsRunning()) return false;
    // A missing item manager does not block the queue; only a non-empty dropping list does.
    if (ItemManager* items = _itemManager.Get(); items && !items->m_droppingList().empty()) return false;
    return !TableCover::IsTableCovered();
}

engine::Routine ItemDropQueue::ConsumeQueue() {
    _isStarted = true;
    for (;;) {
        // Yielding before trying again is essential: without it this endless loop would never give
        // control back to the engine.
        if (!CanStartTask()) {
            co_yield engine::Wait::Frame();
            continue;
        }
        // CanStartTask has just confirmed a waiting task and nothing has yielded since, so front()
        // is valid. The wait is read now, while the task is still at the front, because PlayNext
        // starts it.
        float wait = m_queue.Waiting().front()->WaitDuration;
        m_queue.PlayNext(OWNER);
        // The pause counts from the task's start, not its end. A wait of 0 becomes 0.5 seconds,
        // while a burst's 0.1 is used as it is; a task that outlasts its pause still blocks the
        // next one through IsRunning.
        co_yield engine::Wait::Seconds(wait != 0 ? wait : DEFAULT_WAIT_DURATION);
    }
}

}  // namespace TavrelGame::GameShuvel
