#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TavrelGame::GameShuvel::Prize {

class PrizeModelViewInfo;

// The node that holds every prize's model view: one view per prize, in
// PrizeName order, so a row finds its view by its prize's number.
class PrizeModelViewSetup : public engine::Component {
public:
    std::vector<engine::Ref<PrizeModelViewInfo>> m_prizeModeInfoList;
    float m_rowOffsetY = 12;  // how far apart the views were laid out; the game does not read it

    // The view of the prize with that number; none (logged) when the list has no such entry.
    PrizeModelViewInfo* ViewAt(int prizeIndex) const;
};

}  // namespace TavrelGame::GameShuvel::Prize
