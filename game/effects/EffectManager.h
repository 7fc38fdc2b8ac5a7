#pragma once
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/effects/BaseEffect.h"
#include "game/framework/EntityName.h"
#include "game/framework/TaskItemQueue.h"

namespace TavrelGame::GameShuvel {

class CameraShake;
class EarthquakeTask;
class GemCoinCollectEffect;
class GameItem;
class ItemManager;
class PushAroundTask;

// The scene's manager of bonus effects. It runs the board shakes (earthquakes
// and push-arounds) one at a time in the order they were asked for, beside the
// drop queue and without waiting for it; it makes the short-lived particle
// effects from the entity catalogue, places them and gives them back after
// their time (game time: they stand still while the game does); and it hands
// camera shakes to the camera rig.
class EffectManager : public engine::Component {
public:
    static constexpr const char* STATE_SECTION = "effects";
    // How long each particle effect lives, in seconds of game time.
    static constexpr float FOCUS_EFFECT_SECONDS = 3;
    static constexpr float SPLASH_SECONDS = 1;
    static constexpr float COLLECT_EFFECT_SECONDS = 2;
    static constexpr float PRIZE_DROP_EFFECT_SECONDS = 2;
    static constexpr float PRIZE_COLLECTED_EFFECT_SECONDS = 2;

    static EffectManager* Instance();

    EffectManager();
    ~EffectManager() override;

    // --- set with the scene ---
    engine::Ref<CameraShake> _cameraShake;
    // Its local height and depth place the collect effects.
    engine::Ref<engine::Node> m_collectEffectPos;
    // The parent of the prize collected burst.
    engine::Ref<engine::Node> m_prizeCollectedEffectPos;
    // The HUD's node, which the coin and gem flights hang under, and the two counters they fly to.
    engine::Ref<engine::Node> m_hudNode;
    engine::Ref<engine::Node> m_coinCounter;
    engine::Ref<engine::Node> m_gemCounter;
    // The impulse an earthquake gives an item at power 1 (world axes): up and back, away from the front.
    engine::Vector3 _earthquakeVelocity{0, 1, -1};

    // The waiting board shakes, first first.
    const std::deque<std::shared_ptr<TaskItem>>& m_effectTask() const { return m_queue.Waiting(); }
    // The shake started from the queue and not yet finished, by name.
    const TaskItemQueue::Running& m_runningTask() const { return m_queue.RunningTasks(); }
    bool m_isStarted() const { return _isStarted; }
    EarthquakeTask* m_earthquakeTask() const { return _earthquakeTask.get(); }
    PushAroundTask* m_pushAroundTask() const { return _pushAroundTask.get(); }

    void AddEffectTask(std::shared_ptr<TaskItem> taskItem);
    // Queues an earthquake of `level` that spreads from `fromObj`; the queued item.
    std::shared_ptr<TaskItem> DoEarthquarkEffect(engine::Node* fromObj, int level);
    // Queues a push-around at `fromObj`; the queued item.
    std::shared_ptr<TaskItem> DoPushAroundEffect(engine::Node* fromObj);
    void ShakeCamera(int level);

    // The effect made from the catalogue, under this node with its template's local transform; none (logged)
    // when the catalogue has no effect of that name. It stays until someone gives it back.
    BaseEffect* CreateEffect(EntityName effectName);
    // Every child of this node, effects waiting to be given back among them.
    int GetEffectCount() const;
    // Whether an active component of kind T lies under this node.
    template <typename T>
    bool IsEffectRunning() const {
        for (size_t i = 0; i < GetNode()->GetChildCount(); ++i)
            if (GetNode()->GetChild(i)->GetComponentInChildren<T>()) return true;
        return false;
    }
    // The effects made here and not given back yet, by catalogue name.
    std::map<EntityName, int> LiveEffectCounts() const;

    // A focus ring that follows `flowTarget` for FOCUS_EFFECT_SECONDS.
    void CreateFocusEffect(engine::Node* flowTarget);
    // A splash on the water under a falling item.
    engine::Node* SpawnSplash(GameItem* gi);
    // A sparkle where an item left the table over the front.
    engine::Node* CreateCollectEffect(GameItem* gi);
    // A sparkle at a prize that has just landed.
    engine::Node* CreatePrizeDropEffect(GameItem* gi);
    // The burst of a collected prize.
    engine::Node* CreatePrizeCollectedEffect();
    // A coin or gem flight on the HUD, aimed at its counters; the caller sets its target and sends it off.
    // It gives itself back when it has arrived.
    GemCoinCollectEffect* CreateGemCoinCollectEffect();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine ConsumeQueue();
    // The task factories, with the item manager as found when first enabled (or asked for before).
    void MakeTasks();
    // The effect of `name` under `parent` at that local pose, given back after `seconds`; its node, or none.
    engine::Node* Place(EntityName name, engine::Node* parent, const engine::Vector3& localPosition,
                        const engine::Vector3& localEuler, float seconds);
    void DestroyLater(BaseEffect* effect, float seconds);
    static engine::Routine DelayedDestroy(engine::Ref<BaseEffect> effect, int instance, float seconds);

    TaskItemQueue m_queue;
    std::unique_ptr<EarthquakeTask> _earthquakeTask;
    std::unique_ptr<PushAroundTask> _pushAroundTask;
    engine::Ref<ItemManager> _itemManager;
    // Made here, with the spawn they were made in (a recycled instance is another effect).
    std::vector<std::pair<engine::Ref<BaseEffect>, int>> m_liveEffects;
    bool _isStarted = false;
};

}  // namespace TavrelGame::GameShuvel
