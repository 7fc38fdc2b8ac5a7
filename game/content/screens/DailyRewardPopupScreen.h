#pragma once

namespace TavrelGame::GameShuvel {

namespace Popup {
class UIDailyRewardPopup;
}

// The daily calendar, built in code: six tiles in two rows and the wide
// seventh, each with its day, its reward's picture and amount, a tick once
// claimed and a glow (with a spark running round it) on today's; the claim
// button below. It is the popup of kind DailyReward.
class DailyRewardPopupScreen {
public:
    static constexpr const char* NAME = "DailyRewardPopup";
    static constexpr const char* CLAIM_PATH = "DailyRewardPopup/Panel/Claim";
    static constexpr int SORT_ORDER = 20;  // over the HUD, the panels and the windows

    // Builds it as a root of the scene being built; it hides itself when it wakes.
    static Popup::UIDailyRewardPopup* Build();
};

}  // namespace TavrelGame::GameShuvel
