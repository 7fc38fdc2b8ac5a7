#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/InventoryItemReasonType.h"
#include "game/economy/VirtualItemType.h"

namespace engine {
class Text;
}

namespace TavrelGame::GameShuvel {

// Shows one wallet count anywhere in the UI (a panel's coin pill), kept
// current from the wallet's change event while it is enabled.
class UIVirtureItemText : public engine::Component {
public:
    VirtualItemType m_itemType = VirtualItemType::Coin;  // set with the template

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnVirtualItemChanged(VirtualItemType type, int lastValue, int newValue,
                              InventoryItemReasonType reason);
    void Show(int count);

    engine::Ref<engine::Text> m_text;
};

}  // namespace TavrelGame::GameShuvel
