/*
 * Runs one product card, with buying and paying kept apart. A click only passes the product id to
 * the shop manager. The pack is paid in OnProductGranted, which the card subscribes to the
 * manager's grant event while it is enabled.
 */
#include "game/hud/ShopItem.h"

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/log/Log.h"
#include "game/debug/BuildDebugDB.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/features/GameShopManager.h"
#include "game/features/ShopDataDef.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"

namespace TavrelGame::GameShuvel::Shop {

bool ShopItem::CanTestPurchase() {
    return DebugBuild::BuildDebugDB::Instance().m_isDebug;
}

void ShopItem::Awake() {
    m_bindings.Bind(m_button, this, &ShopItem::OnButtonClick);
}

void ShopItem::OnEnable() {
    const GameState* state = Finder::FindObjectInCached<GameState>();
    // Up to and including the Initialize state the card neither subscribes nor refreshes.
    if (!state || state->m_state() <= GameState::State::Initialize) return;
    if (GameShopManager* shop = GameShopManager::Instance(); shop && !m_listening) {
        shop->m_onProductGrantedEvent.Subscribe(this, &ShopItem::OnProductGranted);
        // Records that this card did subscribe, since OnEnable can return before doing so;
        // OnDisable unsubscribes only when this is set.
        m_listening = true;
    }
    Refresh();
}

void ShopItem::OnDisable() {
    if (GameShopManager* shop = GameShopManager::Instance(); shop && m_listening)
        shop->m_onProductGrantedEvent.Unsubscribe(this, &ShopItem::OnProductGranted);
    m_listening = false;
    // Disabling drops all listeners of the purchase event, so they have to subscribe again for the
    // next showing.
    m_onBuyedCompleted.Clear();
}

void ShopItem::Refresh() {
    if (engine::Text* count = m_countText.Get())
        count->SetText(std::to_string(DataDef::ProductCount(m_productDescType)));
    const GameShopManager* shop = GameShopManager::Instance();
    bool adsRemoved = shop && shop->m_isBuyedAdsRemove;
    // Removing ads can be bought once; the other products stay buyable however often they are
    // bought.
    bool buyable = CanTestPurchase() && !(m_productDescType == ProductDescType::NoAd && adsRemoved);
    if (engine::Button* button = m_button.Get()) button->SetInteractable(buyable);
    if (engine::Text* note = m_noteText.Get())
        note->SetText(CanTestPurchase() ? TEST_PURCHASE_NOTE : NOT_AVAILABLE_NOTE);
}

void ShopItem::OnButtonClick() {
    GameShopManager* shop = GameShopManager::Instance();
    // The method is public and can be called without the button, so the build is checked here as
    // well.
    if (!shop || !CanTestPurchase()) return;
    std::string id = DataDef::ProductId(m_productDescType);
    engine::Log::Info(
        engine::Str("Test purchase of ", ProductDescTypeName(m_productDescType), " (", id, ")"));
    shop->OnProductGranted(id);
}

void ShopItem::OnProductGranted(const std::string& id) {
    const ProductDesc* product = DataDef::Product(m_productDescType);
    // A grant may be for another card's product, hence the id check. A product that adds no
    // virtual item skips the payment and only gets the refresh below.
    if (product && product->AddsVirtualItem() && product->id == id) {
        if (GameShopManager* shop = GameShopManager::Instance()) shop->ClaimGrant();
        Player* player = Player::Instance();
        if (Inventory* inventory = player ? player->GetInventory() : nullptr)
            inventory->ChangeVirtualItem(product->buyItemType, product->buyCount,
                                         InventoryItemReasonType::BuyFromShop);
        m_onBuyedCompleted.Raise(this);
    }
    // Runs for foreign grants too, so the button follows the current ads-removed flag.
    Refresh();
}

}  // namespace TavrelGame::GameShuvel::Shop
