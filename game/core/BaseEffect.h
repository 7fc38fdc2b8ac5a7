#pragma once
#include "game/core/Entity.h"

namespace TavrelGame {

// The kind of the visual-effect templates.
class BaseEffect : public Entity {};

}  // namespace TavrelGame
