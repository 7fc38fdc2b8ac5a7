/*
 * Loads the entity catalogue from JSON and answers lookups by key or by node name. Instance keeps
 * one catalogue per engine run and loads it again when the run id changes. Load first reads all
 * entries into the owning list and the key table, then SetupPrefab makes each one's pool and
 * enters its name. Both lookup tables hold plain pointers into the owning list, so they are valid
 * only as long as the catalogue.
 */
#include "game/framework/EntityPrefabDB.h"

#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/io/Templates.h"
#include "engine/log/Log.h"
#include "game/framework/EntityNameUtil.h"
#include "game/framework/PoolExtensions.h"

namespace TavrelGame::DB {

using engine::Log;
using engine::Str;

namespace {
// The catalogue's pools belong to an engine run, so the catalogue does too.
std::unique_ptr<EntityPrefabDB> g_instance;
// The run that g_instance was loaded for; 0 stands for no current engine.
uint64_t g_run = 0;
// Set only while Load runs its setup pass, when the new catalogue is not yet in g_instance.
EntityPrefabDB* g_loading = nullptr;

uint64_t CurrentRun() {
    engine::Engine* running = engine::Engine::Current();
    return running ? running->RunId() : 0;
}

// A missing member is accepted and leaves the output as it was, which gives a template found by
// name only. False means the member is there but unusable, and the caller then skips the entry.
bool ReadEntityName(const engine::Json& entry, EntityName& out) {
    auto it = entry.find("_entityName");
    if (it == entry.end()) return true;
    if (it->is_number_integer()) {
        int64_t v = it->get<int64_t>();
        // Checked in 64 bits before the cast, so a huge number cannot wrap into the range. 19
        // passes and 20 (End) is refused.
        if (v < 0 || v >= static_cast<int64_t>(EntityName::End)) return false;
        out = static_cast<EntityName>(v);
        return true;
    }
    if (it->is_string()) {
        auto name = EntityNameUtil::NameToEntityName(it->get<std::string>());
        if (name) out = *name;
        return name.has_value();
    }
    return false;
}

// Missing or non-integer members read as 0, and the rest is clamped: -5 gives 0 and 2,000,000
// gives 1,000,000.
int ReadInt(const engine::Json& entry, const char* member) {
    auto it = entry.find(member);
    if (it == entry.end() || !it->is_number_integer()) return 0;
    int64_t v = it->get<int64_t>();
    return v < 0 ? 0 : v > 1'000'000 ? 1'000'000 : static_cast<int>(v);
}
}  // namespace

EntityPrefabDB* EntityPrefabDB::Instance() {
    uint64_t run = CurrentRun();
    if (g_instance && g_run == run) return g_instance.get();
    // The old catalogue goes before the new one loads. If loading fails the instance stays null,
    // so the next call tries again.
    g_instance.reset();
    g_run = run;
    g_instance = Load();
    return g_instance.get();
}

std::unique_ptr<EntityPrefabDB> EntityPrefabDB::Load() {
    auto json = engine::Resources::LoadJson(RESOURCE_PATH);
    if (!json) return nullptr;
    auto db = std::make_unique<EntityPrefabDB>();
    // One slot for each value from None to the last key, 20 in all; slot 0 stays null because None
    // is not entered.
    db->m_prefabNameEntityList.assign(static_cast<size_t>(EntityName::End), nullptr);
    auto list = json->find("m_allEntityPrefabs");
    if (list != json->end() && list->is_array()) {
        for (const auto& entry : *list) {
            auto path = entry.find("template");
            if (!entry.is_object() || path == entry.end() || !path->is_string()) {
                Log::Warning(Str(RESOURCE_PATH, ": an entry without a template"));
                continue;
            }
            auto objectTemplate = engine::Templates::Find(path->get<std::string>());
            EntityName entityName = EntityName::None;
            if (!objectTemplate || !ReadEntityName(entry, entityName)) {
                Log::Warning(Str(RESOURCE_PATH, ": no template ", path->get<std::string>()));
                continue;
            }
            // Each prefab is allocated on its own, so the pointers in the tables stay valid when
            // the list grows.
            db->m_allEntityPrefabs.push_back(std::make_unique<EntityPrefab>(
                objectTemplate, entityName, ReadInt(entry, "_preloadCount"), ReadInt(entry, "_capacity")));
            EntityPrefab* prefab = db->m_allEntityPrefabs.back().get();
            auto slot = static_cast<size_t>(entityName);
            // The first entry with a key keeps the slot. A later one with the same key stays in
            // the list and can still be found by its name.
            if (entityName != EntityName::None && !db->m_prefabNameEntityList[slot])
                db->m_prefabNameEntityList[slot] = prefab;
        }
    }
    g_loading = db.get();
    for (auto& prefab : db->m_allEntityPrefabs)
        SetupPrefab(prefab.get());
    g_loading = nullptr;
    return db;
}

void EntityPrefabDB::SetupPrefab(EntityPrefab* entity) {
    // During loading the new catalogue is used, afterwards the held one.
    EntityPrefabDB* db = g_loading ? g_loading : g_instance.get();
    if (!db || !entity) return;
    const std::string& name = entity->GetName();
    // The first template with a name wins; a second one gets neither a pool here nor a name entry.
    if (db->m_prefabMaps.count(name)) {
        Log::Error(Str("duplicate entity name = ", name));
        return;
    }
    Log::Info(Str("Setup ", EntityNameUtil::EntityNameGetString(entity->m_entityName()), ",", name));
    // A capacity of 0, also the result of a missing member, means that no pool is made here; the
    // name is entered all the same.
    if (entity->m_capacity() != 0)
        PoolExtensions::CreatePool(*entity, entity->m_preloadCount(), entity->m_capacity());
    db->m_prefabMaps[name] = entity;
}

EntityPrefab* EntityPrefabDB::GetPrefab(EntityName name) const {
    // A negative value becomes a very large index, so this one comparison refuses both ends of the
    // range.
    auto i = static_cast<size_t>(name);
    return i < m_prefabNameEntityList.size() ? m_prefabNameEntityList[i] : nullptr;
}

EntityPrefab* EntityPrefabDB::GetPrefab(const std::string& name) const {
    auto it = m_prefabMaps.find(name);
    return it == m_prefabMaps.end() ? nullptr : it->second;
}

}  // namespace TavrelGame::DB
