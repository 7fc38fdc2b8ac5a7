#pragma once
#include <vector>

#include "game/economy/RewardData.h"

namespace TavrelGame::GameShuvel::Spin {

// The prize wheel's wins not paid yet, in the order won. Spins won are paid at
// once; everything else waits for the machine to close, so the table does not
// fill behind the wheel. Memory only: a quit while the machine is open loses
// what it won (the machine is a short, modal visit).
class SpinHelper {
public:
    static void StoreSpinResult(const RewardData& data);
    // Grants every waiting win in order (a coin, prize or box drop on the table, gems to the
    // wallet), then forgets them.
    static void RewardAllStoredSpinData();

    static const std::vector<RewardData>& m_SpinDataList() { return s_spinDataList; }
    // What the last payout granted, in order (what a player saw land when the machine closed).
    static const std::vector<RewardData>& LastPaid() { return s_lastPaid; }
    // Forgets the waiting wins unpaid (a new game, a test).
    static void Clear() {
        s_spinDataList.clear();
        s_lastPaid.clear();
    }

private:
    static std::vector<RewardData> s_spinDataList;
    static std::vector<RewardData> s_lastPaid;
};

}  // namespace TavrelGame::GameShuvel::Spin
