#pragma once
#include "engine/core/Component.h"

namespace TavrelGame::GameShuvel {

// The player events the wallet's statistics see and the analytics service
// counts: a credit paid for watching a video, and one paid for a sold prize.
// The analytics manager, above the economy, implements it; the player reports
// here, so it reports without knowing the analytics.
class PlayerEventReport : public engine::Component {
public:
    // Nothing while no report is in the loaded scenes.
    static void ReportAdReward();
    static void ReportPrizeSale();

protected:
    virtual void OnAdReward() = 0;
    virtual void OnPrizeSale() = 0;
};

}  // namespace TavrelGame::GameShuvel
