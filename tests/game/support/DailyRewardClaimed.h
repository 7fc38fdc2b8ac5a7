#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Files.h"
#include "game/features/DailyRewardUtility.h"
#include "game/storage/DateTime.h"

namespace game_test {

// The daily calendar claimed at the wall clock's present moment (tile 1), so
// that a game started next in `dataDir` goes straight to play, with no
// calendar waiting for a tap and no reward in the wallet.
inline void ClaimTodaysDailyReward(const std::string& dataDir) {
    std::string text = "[" + std::to_string(TavrelGame::DateTime::Now().ToBinary()) + "]";
    ASSERT_TRUE(engine::Files::WriteAllText(
        engine::Files::Join(dataDir, TavrelGame::GameShuvel::DailyRewardUtility::m_fileName), text));
}

}  // namespace game_test
