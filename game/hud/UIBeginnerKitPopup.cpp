/*
 * Shows the kit's gems, coins and remaining time, and pays the kit when the shop reports the
 * purchase. A click on OK only asks the shop to grant the product; the payment happens in
 * OnBuyBeginnerKitCompleted, which listens to the shop while the popup is enabled. The countdown
 * is rewritten on each Update.
 */
#include "game/hud/UIBeginnerKitPopup.h"

#include <cmath>
#include <cstdio>

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/features/BeginnerKit.h"
#include "game/features/GameShopManager.h"
#include "game/features/ShopDataDef.h"
#include "game/hud/ShopItem.h"
#include "game/ui/UIManager.h"

namespace TavrelGame::GameShuvel::Shop {

namespace {

void HideKitPopup() {
    if (UI::UIManager* ui = UI::UIManager::Instance()) ui->HidePopup(UI::UIPopupNameType::BeginnerKit);
}

}  // namespace

std::string UIBeginnerKitPopup::TimeText(bool onOffer, float remainSeconds) {
    // Negative time counts as zero and fractions round up, so 3661.2 seconds becomes 3662 and
    // reads 01:01:02. Hours are not wrapped into days: 90000 seconds reads 25:00:00.
    long total = onOffer ? static_cast<long>(std::ceil(std::max(0.0f, remainSeconds))) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

void UIBeginnerKitPopup::Start() {
    m_bindings.Bind(m_buttonQuit, [] { HideKitPopup(); });
    m_bindings.Bind(m_buttonOk, this, &UIBeginnerKitPopup::OnOkClick);
}

void UIBeginnerKitPopup::OnEnable() {
    if (engine::Text* gems = m_textGemCount.Get()) gems->SetText(std::to_string(m_gemCount));
    if (engine::Text* coins = m_textCoinCount.Get()) coins->SetText(std::to_string(m_coinCount));
    const BeginnerKit* kit = BeginnerKit::Instance();
    if (engine::Button* ok = m_buttonOk.Get()) ok->SetInteractable(kit && !kit->IsTaken());
    if (engine::Text* note = m_textNote.Get())
        note->SetText(ShopItem::CanTestPurchase() ? ShopItem::TEST_PURCHASE_NOTE
                                                  : ShopItem::NOT_AVAILABLE_NOTE);
    // The flag records that the subscription was really made. If there is no shop yet it stays
    // false, and the next enable tries again.
    if (GameShopManager* shop = GameShopManager::Instance(); shop && !m_listening) {
        shop->m_onBuyBeginnerKitCompleted.Subscribe(this, &UIBeginnerKitPopup::OnBuyBeginnerKitCompleted);
        m_listening = true;
    }
}

void UIBeginnerKitPopup::OnDisable() {
    if (GameShopManager* shop = GameShopManager::Instance(); shop && m_listening)
        shop->m_onBuyBeginnerKitCompleted.Unsubscribe(this, &UIBeginnerKitPopup::OnBuyBeginnerKitCompleted);
    m_listening = false;
}

void UIBeginnerKitPopup::Update() {
    const BeginnerKit* kit = BeginnerKit::Instance();
    if (engine::Text* time = m_textTime.Get(); time && kit)
        time->SetText(TimeText(kit->IsVisible(), kit->RemainTime()));
}

void UIBeginnerKitPopup::OnOkClick() {
    GameShopManager* shop = GameShopManager::Instance();
    // Where test purchases are not allowed the click does nothing, in keeping with the note chosen
    // in OnEnable.
    if (!shop || !ShopItem::CanTestPurchase()) return;
    shop->OnProductGranted(DataDef::ProductId(m_productDescType));
}

void UIBeginnerKitPopup::OnBuyBeginnerKitCompleted() {
    BeginnerKit* kit = BeginnerKit::Instance();
    // A kit already taken is not paid again, so a repeated report from the shop changes nothing.
    // HideForever comes before the wallet changes for the same reason.
    if (!kit || kit->IsTaken()) return;
    if (GameShopManager* shop = GameShopManager::Instance()) shop->ClaimGrant();
    kit->HideForever();
    Player* player = Player::Instance();
    if (Inventory* inventory = player ? player->GetInventory() : nullptr) {
        inventory->ChangeVirtualItem(VirtualItemType::Coin, m_coinCount,
                                     InventoryItemReasonType::BuyFromShop);
        inventory->ChangeVirtualItem(VirtualItemType::Gem, m_gemCount, InventoryItemReasonType::BuyFromShop);
    }
    if (engine::Button* ok = m_buttonOk.Get()) ok->SetInteractable(false);
    HideKitPopup();
}

}  // namespace TavrelGame::GameShuvel::Shop
