#pragma once
#include "game/framework/Entity.h"

namespace TavrelGame {

// The kind of the visual-effect templates: pooled like board items, made by the
// effect manager from the entity catalogue and given back after their time.
class BaseEffect : public Entity {};

}  // namespace TavrelGame
