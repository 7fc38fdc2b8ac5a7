/*
 * Turns a start node and a level into a task item. Its routine shakes the camera before its first
 * wait, then a frame later plays the sound and starts a delayed push for each item level with the
 * start or behind it. The pushes run as separate routines on the item manager and check their item
 * again when the delay ends. The main routine waits out the longest delay, so the task does not
 * finish before the wave has passed.
 */
#include "game/effects/EarthquakeTask.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioManager.h"
#include "game/effects/EffectManager.h"
#include "game/framework/Finder.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

EarthquakeTask::EarthquakeTask(ItemManager* itemManager) : _itemManager(itemManager) {}

float EarthquakeTask::PowerOfLevel(int level) {
    if (level <= 1) return 0.5f;
    if (level == 2) return 0.7f;
    return 0.9f;
}

// The velocity is copied into the routine here, so changing _velocity later affects only
// earthquakes made afterwards.
std::shared_ptr<TaskItem> EarthquakeTask::OnEarthquake(engine::Node* fromObj, int level) {
    return TaskItem::Create(TASK_NAME,
                            Earthquake(_itemManager, engine::Ref<engine::Node>(fromObj), level, _velocity));
}

engine::Routine EarthquakeTask::Earthquake(engine::Ref<ItemManager> itemManager,
                                           engine::Ref<engine::Node> from, int level,
                                           engine::Vector3 velocity) {
    if (EffectManager* effects = EffectManager::Instance()) effects->ShakeCamera(level);
    co_yield engine::Wait::Frame();

    ItemManager* items = itemManager.Get();
    if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>())
        audio->PlaySound(Audio::SfxName::Earthquake);
    const engine::Node* start = from.Get();
    if (!items || !start) {
        engine::Log::Warning("Earthquake: no board or no start point; only the camera shakes");
        co_return;
    }
    // Items and start compared where the items hang: in the item container.
    const engine::Node* container = items->m_itemContainerTr.Get();
    engine::Vector3 origin =
        container ? container->InverseTransformPoint(start->GetPosition()) : start->GetPosition();
    // With the default velocity (0, 1, -1), level 2 gives (0, 0.7, -0.7).
    engine::Vector3 impulse = velocity * PowerOfLevel(level);
    float longest = 0;
    // A copy: the pushes start later, and the list changes as items leave.
    for (GameItem* item : items->GetOnBoardItemList().ToVector()) {
        engine::Vector3 at = container ? item->GetNode()->GetLocalPosition() : item->GetNode()->GetPosition();
        if (at.z > origin.z) continue;  // in front of the start: the wave runs away from the front
        // An item 3 units away is pushed after 3 / 10 + 0.1 = 0.4 seconds.
        float delay = DelayOfDistance(engine::Vector3::Distance(origin, at));
        longest = std::max(longest, delay);
        // Turned back into world axes, because the force and its point of attack are given in
        // world space. Dropping y keeps that point level with the centre of mass; an item right at
        // the start gets a zero direction and is pushed through its centre.
        engine::Vector3 toStart = container ? container->TransformDirection(origin - at) : origin - at;
        toStart.y = 0;
        toStart = toStart.SqrMagnitude() > 1e-6f ? toStart.Normalized() : engine::Vector3::Zero();
        items->StartRoutine(
            DelayedPush(engine::Ref<GameItem>(item), item->InstanceNum, delay, impulse, toStart));
    }
    co_yield engine::Wait::Seconds(longest);
}

engine::Routine EarthquakeTask::DelayedPush(engine::Ref<GameItem> item, int instanceNum, float delay,
                                            engine::Vector3 impulse, engine::Vector3 towardsStart) {
    co_yield engine::Wait::Seconds(delay);
    GameItem* gi = item.Get();
    if (!gi || gi->InstanceNum != instanceNum || !gi->GetNode()->ActiveInHierarchy()) co_return;
    // Struck on the side the wave comes from, an item tips over backwards as it leaps: seen from above, the
    // heap jumps.
    if (engine::Rigidbody* body = gi->m_rigidbody.Get())
        body->AddForceAtPosition(impulse, body->GetWorldCenterOfMass() + towardsStart * STRIKE_OFFSET,
                                 engine::ForceMode::Impulse);
}

}  // namespace TavrelGame::GameShuvel
