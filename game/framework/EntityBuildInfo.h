#pragma once
#include <string>

#include "game/framework/EntityName.h"

namespace TavrelGame {

// What a caller asks of a new entity beyond its template: which template (by
// key or node name) and, in derived kinds, the per-kind details.
class EntityBuildInfo {
public:
    virtual ~EntityBuildInfo() = default;
    virtual void Reset() {}

    std::string name;
    EntityName prefabName = EntityName::None;
};

}  // namespace TavrelGame
