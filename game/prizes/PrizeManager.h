#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace TavrelGame::GameShuvel::Prize {

// Draws prize identifiers ("Prize_1" ... "Prize_<m_maxPrizeCount>") uniformly.
class PrizeManager : public engine::Component {
public:
    std::vector<std::string> m_prizeName;
    // Set with the scene, before the component wakes.
    int m_maxPrizeCount = 10;

    // Empty (logged) when the list is empty.
    std::string GetRandomPrizeName() const;

protected:
    void Awake() override;
};

}  // namespace TavrelGame::GameShuvel::Prize
