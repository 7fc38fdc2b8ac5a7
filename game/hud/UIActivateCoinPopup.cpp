/*
 * Offers one special coin for gems. SetCoinName stores which coin it is and dresses the popup, and
 * OnOkClick later reads that stored name to decide what to give, so the name must be set before
 * the player confirms.
 */
#include "game/hud/UIActivateCoinPopup.h"

#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIImage.h"
#include "game/effects/ItemDropQueue.h"
#include "game/features/PushSlot.h"
#include "game/features/RandomPushManager.h"
#include "game/framework/Finder.h"
#include "game/hud/GameItemPush.h"
#include "game/hud/GemTrade.h"
#include "game/ui/UIManager.h"

namespace TavrelGame::GameShuvel::Shop {

namespace {

void HideActivateCoin() {
    if (UI::UIManager* ui = UI::UIManager::Instance()) ui->HidePopup(UI::UIPopupNameType::ActivateCoin);
}

}  // namespace

void UIActivateCoinPopup::Awake() {
    m_bindings.Bind(m_buttonOk, this, &UIActivateCoinPopup::OnOkClick);
    // Quitting only hides the popup; unlike OK, it leaves the card and its slot as they are.
    m_bindings.Bind(m_buttonQuit, [] { HideActivateCoin(); });
}

void UIActivateCoinPopup::SetCoinName(EntityName name) {
    m_coinName = name;
    // Every name other than GiantGoldCoin is treated as the wall, here and in OnOkClick.
    bool giant = name == EntityName::GiantGoldCoin;
    if (engine::Text* title = m_textTitle.Get()) title->SetText(giant ? "GIANT COIN" : "Wall");
    if (engine::UIImage* image = m_image.Get())
        if (auto sprite = engine::SpriteSet::Default().Get(giant ? m_spriteCoin : m_spriteWall))
            image->SetSprite(sprite);
}

void UIActivateCoinPopup::OnOkClick() {
    // The coin or the wall is given only when the payment returns true.
    if (GemTrade::Pay()) {
        if (m_coinName == EntityName::GiantGoldCoin) {
            if (ItemDropQueue* drops = Finder::FindObjectInCached<ItemDropQueue>())
                drops->DropGiantGoldCoin();
        } else {
            GemTrade::OpenWall();
        }
    }
    // Traded or not, the special-coin card that led here has done its work: its slot draws the next one.
    if (RandomPushManager* column = RandomPushManager::Instance())
        if (GameItemPush* card = column->FindPush<GameItemPush>(); card && card->m_slot) {
            // The current card is finished before the slot schedules its next push.
            card->m_slot->FinishCurrentPushItem();
            card->m_slot->SchedulePush();
        }
    HideActivateCoin();
}

}  // namespace TavrelGame::GameShuvel::Shop
