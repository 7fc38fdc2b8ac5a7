/*
 * Looks up a model view by zero-based index; an index outside the list and an empty entry are
 * treated alike, logged and answered with null.
 */
#include "game/hud/PrizeModelViewSetup.h"

#include "engine/log/Log.h"
#include "game/hud/PrizeModelViewInfo.h"

namespace TavrelGame::GameShuvel::Prize {

PrizeModelViewInfo* PrizeModelViewSetup::ViewAt(int prizeIndex) const {
    if (prizeIndex < 0 || static_cast<size_t>(prizeIndex) >= m_prizeModeInfoList.size() ||
        !m_prizeModeInfoList[static_cast<size_t>(prizeIndex)]) {
        // Prizes are numbered from 1 in the log.
        engine::Log::Error(engine::Str("PrizeModelViewSetup: no model view for prize ", prizeIndex + 1));
        return nullptr;
    }
    return m_prizeModeInfoList[static_cast<size_t>(prizeIndex)].Get();
}

}  // namespace TavrelGame::GameShuvel::Prize
