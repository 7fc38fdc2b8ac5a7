/*
 * Builds a list of numbered identifiers on waking and draws from it by scaling a random value to
 * the list's size.
 */
#include "game/prizes/PrizeManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/framework/RandomHelper.h"

namespace TavrelGame::GameShuvel::Prize {

void PrizeManager::Awake() {
    m_prizeName.clear();
    for (int i = 1; i <= m_maxPrizeCount; ++i)
        m_prizeName.push_back(engine::Str("Prize_", i));
}

std::string PrizeManager::GetRandomPrizeName() const {
    if (m_prizeName.empty()) {
        engine::Log::Error("PrizeManager has no prize names");
        return {};
    }
    int n = static_cast<int>(m_prizeName.size());
    // With 10 names, 0.37 gives index 3, "Prize_4"; the clamp keeps 1.0 on index 9.
    int i = std::clamp(static_cast<int>(RandomHelper::Value() * static_cast<float>(n)), 0, n - 1);
    return m_prizeName[static_cast<size_t>(i)];
}

}  // namespace TavrelGame::GameShuvel::Prize
