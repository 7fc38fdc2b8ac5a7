#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"
#include "game/framework/EntityName.h"

namespace engine {
class Button;
}

namespace TavrelGame::UI::InOut {
class UIInOutAnimation;
struct InOutAnimationSetInfo;
}  // namespace TavrelGame::UI::InOut

namespace TavrelGame::GameShuvel::Popup {

class DailyItem;
class DailyRewardFocusEffect;

// The daily calendar: seven tiles claimed in order, once a game day. Today's
// tile is the only one that takes a click (or the claim button below the
// tiles); the claim is stored, reported and paid, and the popup closes.
class UIDailyRewardPopup : public engine::Component {
public:
    // What a tile pays: coins into the wallet, or an item dropped onto the table.
    struct TileReward {
        enum class Kind { Coins, Coin, Prize };
        Kind kind;
        int coins = 0;                        // Coins
        EntityName coin = EntityName::None;   // Coin: the catalogue's coin
        bool output = false, random = false;  // the drop's
    };
    static const std::array<TileReward, 7>& Rewards();

    engine::Ref<engine::Button> m_buttonQuit;
    // Claims today's tile, as a click on it does.
    engine::Ref<engine::Button> m_claimButton;
    std::vector<engine::Ref<DailyItem>> m_dailyItems;
    engine::Ref<DailyRewardFocusEffect> m_effect;

    // Sets the tiles up from the claims: the round starts again after the seventh.
    void UpdateUI();
    // The tile that can be claimed now (0 to 6), or -1 once it was claimed.
    int ClaimableTile() const;
    void Close();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRewardClick(DailyItem* item);
    void OnClaimClick();
    void Grant(DailyItem* item);
    void OnMainIn(UI::InOut::InOutAnimationSetInfo& set, bool instant);
    void OnMainOut(UI::InOut::InOutAnimationSetInfo& set, bool instant);

    engine::Ref<UI::InOut::UIInOutAnimation> m_main;
    std::vector<engine::Ref<engine::Button>> m_bound;
    std::vector<engine::UIEvent<>::ListenerId> m_listeners;
    int m_claimable = -1;
};

}  // namespace TavrelGame::GameShuvel::Popup
