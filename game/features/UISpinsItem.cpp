/*
 * Sells one package of spins: a click checks the gems held, exchanges them for spins and reports
 * the outcome through one of two events.
 */
#include "game/features/UISpinsItem.h"

#include "engine/gui/Button.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/ui/UIManager.h"

namespace TavrelGame::GameShuvel::Spin {

void UISpinsItem::Start() {
    if (engine::Button* buy = m_buttonBuy.Get()) {
        engine::Ref<UISpinsItem> self(this);
        m_buyListener = buy->OnClick().AddListener([self] {
            if (UISpinsItem* item = self.Get()) item->OnBuySpinsClick();
        });
        m_wiredBuy = buy;
    }
}

void UISpinsItem::OnDestroy() {
    if (engine::Button* buy = m_wiredBuy.Get()) buy->OnClick().RemoveListener(m_buyListener);
}

void UISpinsItem::OnBuySpinsClick() {
    Player* player = Player::Instance();
    Inventory* inventory = player ? player->GetInventory() : nullptr;
    // With no player or inventory the click does nothing and raises neither event.
    if (!inventory) return;
    // The exact price is enough: at a price of 50, 50 gems buy and 49 do not.
    if (inventory->GetVirtualItem(VirtualItemType::Gem) < m_defGemsCount) {
        m_onGemNotEnoughtToBuyEvent.Raise();
        return;
    }
    // Both balances change before the bought event, so its subscribers run with the spins already
    // added.
    inventory->ChangeVirtualItem(VirtualItemType::Gem, -m_defGemsCount, InventoryItemReasonType::ShopConsume);
    inventory->ChangeVirtualItem(VirtualItemType::Spin, m_defSpinCount, InventoryItemReasonType::BuyFromShop);
    UI::UIManager::Instance()->ShowPopup(UI::UIPopupNameType::Spin);
    m_onItemBuyedEvent.Raise();
}

}  // namespace TavrelGame::GameShuvel::Spin
