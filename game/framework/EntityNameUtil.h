#pragma once
#include <optional>
#include <string>

#include "game/framework/EntityName.h"

namespace TavrelGame {

class EntityNameUtil {
public:
    // The enumerator's name ("GoldCoin"); empty for a value outside None to GemCoinCollectEffect.
    static const std::string& EntityNameGetString(EntityName name);
    // The enumerator with exactly that name (case-sensitive); none, with an error, otherwise.
    static std::optional<EntityName> NameToEntityName(const std::string& text);
};

}  // namespace TavrelGame
