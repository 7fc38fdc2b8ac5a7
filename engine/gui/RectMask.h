#pragma once
#include "engine/core/Component.h"
#include "engine/gui/UIEpoch.h"

namespace engine {

// Clips everything below its node to the node's rectangle (a scroll view's
// viewport). Graphics wholly outside are culled: not drawn, not hit, and told
// so through their cull-state event.
class RectMask : public Component {
public:
    RectMask() { UIEpoch::Bump(); }
    ~RectMask() override { UIEpoch::Bump(); }
};

}  // namespace engine
