/*
 * Draws an offer from a weighted bag each time the card is shown and keeps it in m_current, which
 * a later tap reads. Awake fills the bag, Show draws and updates the icon and name, and OnClick
 * opens the coin popup or the gem shop.
 */
#include "game/hud/GameItemPush.h"

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIImage.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/framework/Finder.h"
#include "game/hud/MainHud.h"
#include "game/hud/UIActivateCoinPopup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::GameShuvel {

void GameItemPush::Awake() {
    MovablePushItem::Awake();
    // An entry with weight 0 stays out of the bag and is not offered.
    for (const ItemData& data : m_dataList)
        if (data.weight > 0) m_shuffleBag.Add(data, data.weight);
}

void GameItemPush::Start() {
    if (engine::Button* button = m_buttonOk.Get())
        m_click = button->OnClick().AddListener([this] { OnClick(); });
}

void GameItemPush::OnDestroy() {
    if (engine::Button* button = m_buttonOk.Get(); button && m_click)
        button->OnClick().RemoveListener(m_click);
    MovablePushItem::OnDestroy();
}

void GameItemPush::Show() {
    MovablePushItem::Show();
    // With an empty bag the card keeps its previous offer, icon and name.
    if (m_shuffleBag.Count() == 0) return;
    m_current = m_shuffleBag.NextItem();
    if (engine::UIImage* icon = m_imageIcon.Get()) icon->SetSprite(m_current.spriteIcon);
    if (engine::Text* name = m_textName.Get()) name->SetText(OfferName(m_current.itemType));
}

const char* GameItemPush::OfferName(EntityName itemType) {
    // Any offer but the giant coin raises the walls.
    return itemType == EntityName::GiantGoldCoin ? "GIANT" : "WALL";
}

const engine::Component* GameItemPush::ClickTarget() const {
    return m_buttonOk.Get();
}

void GameItemPush::OnClick() {
    Player* player = Player::Instance();
    Inventory* inventory = player ? player->GetInventory() : nullptr;
    if (!inventory) return;
    // With 5 gems the tap leads to the gem shop, with 6 the offer opens. No gems are taken here.
    if (inventory->GetVirtualItem(VirtualItemType::Gem) < GEM_PRICE) {
        if (MainHud* hud = Finder::FindObjectInCached<MainHud>()) hud->ShowGemShop();
        return;
    }
    UI::UIManager* popups = UI::UIManager::Instance();
    UI::UIPopup* popup = popups ? popups->ShowPopup(UI::UIPopupNameType::ActivateCoin) : nullptr;
    // The popup is told which coin it trades only after it has opened; if any link in this chain
    // is missing, nothing is set.
    if (auto* trade = popup ? popup->GetNode()->GetComponent<Shop::UIActivateCoinPopup>() : nullptr)
        trade->SetCoinName(m_current.itemType);
}

}  // namespace TavrelGame::GameShuvel
