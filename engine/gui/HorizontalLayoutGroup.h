#pragma once
#include "engine/gui/LayoutGroup.h"

namespace engine {

// Children from left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
