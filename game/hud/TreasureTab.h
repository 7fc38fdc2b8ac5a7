#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/InventoryItemReasonType.h"
#include "game/economy/VirtualItemType.h"

namespace engine {
class Text;
}

namespace TavrelGame::GameShuvel::UIPanel {

// The main window's treasure tab: the wallet, the level and the player's
// records, read whenever the tab is shown and kept current while it is.
class TreasureTab : public engine::Component {
public:
    // Set with the template; any may be missing.
    engine::Ref<engine::Text> m_coinText;
    engine::Ref<engine::Text> m_gemText;
    engine::Ref<engine::Text> m_spinText;
    engine::Ref<engine::Text> m_levelText;
    engine::Ref<engine::Text> m_coinsWonText;
    engine::Ref<engine::Text> m_gemsWonText;
    engine::Ref<engine::Text> m_prizesCollectedText;
    engine::Ref<engine::Text> m_lostText;  // items lost over the sides

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnVirtualItemChanged(VirtualItemType type, int lastValue, int newValue,
                              InventoryItemReasonType reason);
};

}  // namespace TavrelGame::GameShuvel::UIPanel
