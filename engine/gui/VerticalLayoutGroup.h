#pragma once
#include "engine/gui/LayoutGroup.h"

namespace engine {

// Children from top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
