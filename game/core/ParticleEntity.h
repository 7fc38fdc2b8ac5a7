#pragma once
#include "game/core/Entity.h"

namespace TavrelGame {

// The kind of the particle-effect templates.
class ParticleEntity : public Entity {};

}  // namespace TavrelGame
