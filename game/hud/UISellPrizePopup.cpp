/*
 * Fills a sale offer from a prize row and carries out the sale. SetupUI must run first, because it
 * stores the prize and colour from which FullName builds the inventory key used for both the count
 * and the sale. A click on sell checks the inventory again, swaps one prize for coins, saves, and
 * then closes the popup by the same path as the quit button. Awake attaches the two buttons and
 * OnDestroy detaches them.
 */
#include "game/hud/UISellPrizePopup.h"

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/RawImage.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/framework/Finder.h"
#include "game/hud/UIPrizeRowInfo.h"
#include "game/prizes/PrizeDataDef.h"
#include "game/ui/UIManager.h"

namespace TavrelGame::GameShuvel::Popup {

namespace {

// Null while there is no player; SetupUI then shows a count of 0 and OnSellClick sells nothing.
Inventory* TheInventory() {
    Player* player = Player::Instance();
    return player ? player->GetInventory() : nullptr;
}

}  // namespace

// The shift is the opposite of the model's place in the row picture: a model 190 units left of the
// middle needs the picture moved 190 to the right, hence +190 for Blue and -190 for Green. Random
// has no model of its own and leaves the picture centred.
engine::Vector2 UISellPrizePopup::ModelOffset(PrizeColor color) {
    switch (color) {
        case PrizeColor::Blue:
            return {190, 0};
        case PrizeColor::Purple:
            return {65, 0};
        case PrizeColor::Red:
            return {-65, 0};
        case PrizeColor::Green:
            return {-190, 0};
        case PrizeColor::Random:
            break;
    }
    return {};
}

void UISellPrizePopup::Awake() {
    // The handlers hold this Ref and look it up at each click, so a click that finds the popup
    // gone is ignored.
    engine::Ref<UISellPrizePopup> self(this);
    if (engine::Button* sell = m_buttonSell.Get())
        m_sellListener = sell->OnClick().AddListener([self] {
            if (UISellPrizePopup* popup = self.Get()) popup->OnSellClick();
        });
    if (engine::Button* quit = m_buttonQuit.Get())
        m_quitListener = quit->OnClick().AddListener([self] {
            if (UISellPrizePopup* popup = self.Get()) popup->OnQuitClick();
        });
}

void UISellPrizePopup::OnDestroy() {
    if (engine::Button* sell = m_buttonSell.Get()) sell->OnClick().RemoveListener(m_sellListener);
    if (engine::Button* quit = m_buttonQuit.Get()) quit->OnClick().RemoveListener(m_quitListener);
}

std::string UISellPrizePopup::FullName() const {
    return Prize::DataDef::GetPrizeFullName(m_prizeName, m_prizeColor);
}

void UISellPrizePopup::SetupUI(Prize::UIPrizeRowInfo* prizeInfo, PrizeColor prizeColor) {
    if (!prizeInfo) return;
    // Both fields are set before anything below, since FullName reads them for the count.
    m_prizeName = prizeInfo->m_prizeName;
    m_prizeColor = prizeColor;
    if (engine::RawImage* raw = m_rawImage.Get()) {
        const engine::RawImage* row = prizeInfo->m_rawImage.Get();
        // The popup shows the row's own texture, not a copy, so it displays whatever the row's
        // view renders. A row without a texture clears the image, so the picture of an earlier
        // offer does not stay.
        if (row && row->GetTexture())
            raw->SetTexture(row->GetTexture());
        else
            raw->ClearTexture();
        if (engine::RectTransform* rt = raw->GetRectTransform())
            rt->SetAnchoredPosition(ModelOffset(prizeColor));
    }
    if (engine::Text* title = m_textTitle.Get())
        title->SetText(engine::Str("Sell 1 ", Prize::DataDef::PrizeNameToModelString(m_prizeName), " for ",
                                   SELL_PRICE, " Coins"));
    const Inventory* inventory = TheInventory();
    int count = inventory ? inventory->GetItemCount(FullName()) : 0;
    if (engine::Button* sell = m_buttonSell.Get()) sell->SetInteractable(count > 0);
    if (engine::Text* text = m_textCount.Get()) text->SetText("x" + std::to_string(count));
}

void UISellPrizePopup::OnSellClick() {
    Inventory* inventory = TheInventory();
    const std::string name = FullName();
    // The count is read again because it may have changed since SetupUI set the button. With none
    // left the popup just closes.
    if (inventory && inventory->GetItemCount(name) > 0) {
        // One prize is traded for SELL_PRICE coins: 3 prizes and 50 coins become 2 prizes and 60
        // coins. Both changes come before the save below, so it covers the two together.
        inventory->ChangeItem(name, -1, InventoryItemReasonType::SellItem);
        inventory->ChangeVirtualItem(VirtualItemType::Coin, SELL_PRICE, InventoryItemReasonType::SellItem);
        if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>())
            audio->PlaySound(Audio::SfxName::SalePrizeGetCoin);
        // The sale is kept at once (in the background), the prize and its coins in one batch.
        if (Player* player = Player::Instance()) player->Save(true);
    }
    OnQuitClick();
}

void UISellPrizePopup::OnQuitClick() {
    if (UI::UIManager* popups = UI::UIManager::Instance()) popups->HidePopup(UI::UIPopupNameType::SellPrize);
}

}  // namespace TavrelGame::GameShuvel::Popup
