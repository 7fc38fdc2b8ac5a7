/*
 * Queues board shakes and manages short-lived particle effects. Shakes enter a task queue, and a
 * routine started on enable plays them one after another. Particle effects are created through one
 * method that parents and records them; most are then posed and handed to a delayed give-back.
 * Each record pairs a reference with the instance number of that spawn, so a recycled object is
 * never mistaken for the effect first made. The same records feed the state section published for
 * automation.
 */
#include "game/effects/EffectManager.h"

#include <algorithm>

#include "engine/automation/AutomationServer.h"
#include "engine/log/Log.h"
#include "game/effects/EarthquakeTask.h"
#include "game/effects/GemCoinCollectEffect.h"
#include "game/effects/PushAroundTask.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/EntityNameUtil.h"
#include "game/framework/Finder.h"
#include "game/machine/CameraShake.h"
#include "game/machine/FollowTarget.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"
#include "game/machine/Machine.h"

namespace TavrelGame::GameShuvel {

namespace {
constexpr const char* OWNER = "EffectManager";
// The manager whose section the state shows: one of a scene being unloaded must not take away the
// section of the one that replaced it.
engine::Ref<EffectManager> g_sectionOwner;

engine::AutomationServer::Json Names(const std::vector<std::string>& names) {
    engine::AutomationServer::Json list = engine::AutomationServer::Json::array();
    for (const std::string& name : names)
        list.push_back(name);
    return list;
}
}  // namespace

// Defined here rather than in the header because the unique_ptr members need the complete task
// types, which the header only forward-declares.
EffectManager::EffectManager() = default;
EffectManager::~EffectManager() = default;

EffectManager* EffectManager::Instance() {
    return Finder::FindObjectInCached<EffectManager>();
}

void EffectManager::Awake() {
    engine::Ref<EffectManager> self(this);
    g_sectionOwner = self;
    // The callback holds a reference instead of a bare this, so a query made after the manager is
    // gone yields null.
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> engine::AutomationServer::Json {
        const EffectManager* manager = self.Get();
        if (!manager) return nullptr;
        engine::AutomationServer::Json particles = engine::AutomationServer::Json::object();
        for (const auto& [name, count] : manager->LiveEffectCounts())
            particles[EntityNameUtil::EntityNameGetString(name)] = count;
        const CameraShake* shake = manager->_cameraShake.Get();
        return {{"shakeQueue", Names(manager->m_queue.WaitingNames())},
                {"running", Names(manager->m_queue.RunningNames())},
                {"particles", std::move(particles)},
                {"effectCount", manager->GetEffectCount()},
                {"cameraShaking", shake && shake->IsShaking()}};
    });
}

void EffectManager::OnDestroy() {
    // An owner that has already died counts too; otherwise its section would stay registered with
    // nobody left to remove it.
    if (g_sectionOwner.Get() == this || !g_sectionOwner) {
        engine::AutomationServer::RemoveStateSection(STATE_SECTION);
        g_sectionOwner.Reset();
    }
}

void EffectManager::OnEnable() {
    MakeTasks();
    // The loop runs for the life of the component; a node that was switched off stopped it.
    StartRoutine(ConsumeQueue());
}

engine::Routine EffectManager::ConsumeQueue() {
    _isStarted = true;
    // After a start the condition is tested again at once. A shake still running leads to the
    // frame wait, while one that has already ended lets the next start in the same frame.
    while (_isStarted) {
        // The next shake starts in the first check after the last one finished, with no pause between.
        if (m_queue.HasWaiting() && !m_queue.IsRunning()) {
            m_queue.PlayNext(OWNER);
            continue;
        }
        co_yield engine::Wait::Frame();
    }
}

void EffectManager::AddEffectTask(std::shared_ptr<TaskItem> taskItem) {
    m_queue.Add(std::move(taskItem), OWNER);
}

void EffectManager::MakeTasks() {
    // Makes repeated calls harmless, but also means the item manager and the earthquake velocity
    // are read once: a later change to _earthquakeVelocity does not reach the existing task.
    if (_earthquakeTask) return;
    _itemManager = Finder::FindObjectInCached<ItemManager>();
    _earthquakeTask = std::make_unique<EarthquakeTask>(_itemManager.Get());
    _earthquakeTask->_velocity = _earthquakeVelocity;
    _pushAroundTask = std::make_unique<PushAroundTask>();
}

std::shared_ptr<TaskItem> EffectManager::DoEarthquarkEffect(engine::Node* fromObj, int level) {
    // A shake may be asked for before this component is first enabled; the factories are then made
    // here, and the item waits in the queue until the loop runs.
    MakeTasks();
    return m_queue.Add(_earthquakeTask->OnEarthquake(fromObj, level), OWNER);
}

std::shared_ptr<TaskItem> EffectManager::DoPushAroundEffect(engine::Node* fromObj) {
    MakeTasks();
    return m_queue.Add(_pushAroundTask->OnPushAround(fromObj), OWNER);
}

void EffectManager::ShakeCamera(int level) {
    if (CameraShake* shake = _cameraShake.Get()) shake->StartShake(level);
}

BaseEffect* EffectManager::CreateEffect(EntityName effectName) {
    Entity* entity = EntityFactory::CreateEntity(effectName);
    auto* effect = dynamic_cast<BaseEffect*>(entity);
    if (!effect) {
        engine::Log::Error(engine::Str("CreateEffect: the catalogue has no effect ",
                                       EntityNameUtil::EntityNameGetString(effectName)));
        // The entity exists but is no effect, so it is given back before null is returned; the
        // caller has no pointer to do it with.
        if (entity) EntityFactory::DestroyEntity(entity);
        return nullptr;
    }
    effect->GetNode()->SetParent(GetNode(), false);
    // Effects are given back from several places, none of which touches this list, so stale
    // records are swept out before a new one is added. If an object recorded as number 7 is handed
    // out again as 8, its old record goes and only the new one counts.
    std::erase_if(m_liveEffects, [](const auto& live) {
        const BaseEffect* e = live.first.Get();
        return !e || !e->IsSpawned || e->InstanceNum != live.second;
    });
    m_liveEffects.emplace_back(effect, effect->InstanceNum);
    return effect;
}

// Differs from LiveEffectCounts: an effect moved under another parent, such as the HUD, is not
// counted here but is counted there.
int EffectManager::GetEffectCount() const {
    return static_cast<int>(GetNode()->GetChildCount());
}

std::map<EntityName, int> EffectManager::LiveEffectCounts() const {
    std::map<EntityName, int> counts;
    // Records are swept only when an effect is created, so ones that have gone stale since then
    // must be skipped here.
    for (const auto& [ref, instance] : m_liveEffects)
        if (const BaseEffect* e = ref.Get(); e && e->IsSpawned && e->InstanceNum == instance)
            ++counts[e->m_entityName()];
    return counts;
}

// Needs a non-null effect. Its instance number is read now, while it is certainly the spawn to be
// given back, and compared again after the wait.
void EffectManager::DestroyLater(BaseEffect* effect, float seconds) {
    StartRoutine(DelayedDestroy(engine::Ref<BaseEffect>(effect), effect->InstanceNum, seconds));
}

engine::Routine EffectManager::DelayedDestroy(engine::Ref<BaseEffect> effect, int instance, float seconds) {
    co_yield engine::Wait::Seconds(seconds);
    // Given back already (and perhaps handed out again): not ours to give back.
    BaseEffect* e = effect.Get();
    if (e && e->IsSpawned && e->InstanceNum == instance) EntityFactory::DestroyEntity(e);
}

engine::Node* EffectManager::Place(EntityName name, engine::Node* parent,
                                   const engine::Vector3& localPosition, const engine::Vector3& localEuler,
                                   float seconds) {
    BaseEffect* effect = CreateEffect(name);
    if (!effect) return nullptr;
    engine::Node* node = effect->GetNode();
    // The parent is settled before the pose is set, since the position and angles are meant
    // relative to it. CreateEffect has already put the node under this one, so that case needs no
    // second move.
    if (parent && parent != GetNode()) node->SetParent(parent, false);
    node->SetLocalPositionAndRotation(localPosition, engine::Quaternion::Euler(localEuler));
    DestroyLater(effect, seconds);
    return node;
}

void EffectManager::CreateFocusEffect(engine::Node* flowTarget) {
    engine::Node* node =
        Place(EntityName::FocusEffect, GetNode(), {0, 0.05f, 0}, {-90, 0, 0}, FOCUS_EFFECT_SECONDS);
    if (!node) return;
    if (auto* follow = node->GetComponent<FollowTarget>())
        follow->m_target = flowTarget;
    else
        engine::Log::Warning("FocusEffect has no FollowTarget: the ring stays where it was made");
}

engine::Node* EffectManager::SpawnSplash(GameItem* gi) {
    if (!gi) return nullptr;
    BaseEffect* effect = CreateEffect(EntityName::ParticleSplash);
    if (!effect) return nullptr;
    engine::Vector3 at = gi->GetNode()->GetLocalPosition();
    // On the water's surface, wherever the item is in its fall.
    const Machine* machine = Finder::FindObjectInCached<Machine>();
    const engine::Node* water = machine ? machine->m_waterTr.Get() : nullptr;
    // Without a machine or its water node, the item's own height is used.
    at.y = water ? water->GetPosition().y : gi->GetNode()->GetPosition().y;
    effect->GetNode()->SetPosition(at);
    DestroyLater(effect, SPLASH_SECONDS);
    return effect->GetNode();
}

engine::Node* EffectManager::CreateCollectEffect(GameItem* gi) {
    if (!gi) return nullptr;
    engine::Vector3 at = gi->GetNode()->GetLocalPosition();
    // Only x comes from the item: one at (1.5, -2, -4) with a marker at (0, 0.3, -3) sparkles at
    // (1.5, 0.3, -3). With no marker set, the item's own position is used unchanged.
    if (const engine::Node* marker = m_collectEffectPos.Get()) {
        at.y = marker->GetLocalPosition().y;
        at.z = marker->GetLocalPosition().z;
    }
    return Place(EntityName::CollectEffect, GetNode(), at, {-90, 0, 0}, COLLECT_EFFECT_SECONDS);
}

engine::Node* EffectManager::CreatePrizeDropEffect(GameItem* gi) {
    if (!gi) return nullptr;
    return Place(EntityName::PrizeDropEffect, GetNode(), gi->GetNode()->GetLocalPosition(), {-90, 0, 0},
                 PRIZE_DROP_EFFECT_SECONDS);
}

engine::Node* EffectManager::CreatePrizeCollectedEffect() {
    engine::Node* parent = m_prizeCollectedEffectPos.Get();
    // With no marker set, the burst appears at this node's origin instead.
    return Place(EntityName::PrizeCollectedEffect, parent ? parent : GetNode(), engine::Vector3::Zero(),
                 {-90, -90, 0}, PRIZE_COLLECTED_EFFECT_SECONDS);
}

GemCoinCollectEffect* EffectManager::CreateGemCoinCollectEffect() {
    BaseEffect* effect = CreateEffect(EntityName::GemCoinCollectEffect);
    // Casting null gives null, so a failed CreateEffect, which has logged its own error, passes
    // through to the plain return; only an effect of the wrong type is logged and given back here.
    auto* flight = dynamic_cast<GemCoinCollectEffect*>(effect);
    if (!flight) {
        if (effect) {
            engine::Log::Error("GemCoinCollectEffect is no coin and gem flight");
            EntityFactory::DestroyEntity(effect);
        }
        return nullptr;
    }
    if (engine::Node* hud = m_hudNode.Get()) flight->GetNode()->SetParent(hud, false);
    // No delayed give-back is scheduled, because the length of the flight depends on its distance.
    // Both counters are handed over, as the caller chooses between coin and gem afterwards.
    flight->m_coinTarget = m_coinCounter;
    flight->m_gemTarget = m_gemCounter;
    return flight;
}

}  // namespace TavrelGame::GameShuvel
