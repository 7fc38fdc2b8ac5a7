#pragma once
#include "engine/audio/AudioComponent.h"

namespace engine {

// A named group of sounds (its node's children), muted or turned down together.
class AudioGroup : public AudioComponent {};

}  // namespace engine
