#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/EntityName.h"
#include "game/framework/EntityPrefab.h"

namespace TavrelGame::DB {

// The entity catalogue, the data asset "DB/EntityPrefabDB": every entity
// template of the game with its EntityName and pool sizes, by key and by node
// name. Loaded on first use; templates that ask for a pool get one.
//
//   {"m_allEntityPrefabs": [{"template": "Prefabs/Coins/GoldCoin", "_entityName": 1,
//                            "_preloadCount": 30, "_capacity": 300}, ...]}
//
// "_entityName" is the enumerator's number or name; a prize or puzzle-piece
// template leaves it out and is found by its node name.
class EntityPrefabDB {
public:
    static constexpr const char* RESOURCE_PATH = "DB/EntityPrefabDB";

    // The catalogue of this run, loaded on the first read; none while the resource is missing.
    static EntityPrefabDB* Instance();

    // The template of that key; none for None, End or a key without a template.
    EntityPrefab* GetPrefab(EntityName name) const;
    // The template with that node name, or none.
    EntityPrefab* GetPrefab(const std::string& name) const;
    // Registers one template in the catalogue being loaded.
    static void SetupPrefab(EntityPrefab* entity);

    // Indexed by EntityName value.
    std::vector<EntityPrefab*> m_prefabNameEntityList;
    std::vector<std::unique_ptr<EntityPrefab>> m_allEntityPrefabs;
    std::map<std::string, EntityPrefab*> m_prefabMaps;

private:
    static std::unique_ptr<EntityPrefabDB> Load();
};

}  // namespace TavrelGame::DB
