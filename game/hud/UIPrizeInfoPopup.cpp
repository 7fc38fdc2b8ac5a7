/*
 * Fills the popup's texts for one prize and lets the quit button hide it. Showing the popup does
 * not choose a prize: SetPrizeName has to be called for that, as UIPrizePanel does right after
 * ShowPopup. The ability text joins a fixed hint with the level read from the player's ability
 * manager, and it is not refreshed until the next call.
 */
#include "game/hud/UIPrizeInfoPopup.h"

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/log/Log.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/Player.h"
#include "game/prizes/PrizeDataDef.h"
#include "game/ui/UIManager.h"

namespace TavrelGame::GameShuvel::Popup {

// A value outside the ten cases gives an empty string, never null, so the result can be joined
// into a text directly.
const char* UIPrizeInfoPopup::AbilityHint(AbilityType type) {
    switch (type) {
        case AbilityType::Ability1:
            return "Every set keeps the side walls up longer.";
        case AbilityType::Ability2:
            return "Every set lets more free coins refill by themselves.";
        case AbilityType::Ability3:
            return "Every set adds coins to each coin shower.";
        case AbilityType::Ability4:
            return "Every set makes free coins refill faster.";
        case AbilityType::Ability5:
            return "Every set brings better luck on the prize wheel.";
        case AbilityType::Ability6:
            return "Every set turns more gold coins into silver.";
        case AbilityType::Ability7:
            return "Every set brings more surprise gifts.";
        case AbilityType::Ability8:
            return "Every set adds experience to every win.";
        case AbilityType::Ability9:
            return "Every set adds coins after each giant gold coin.";
        case AbilityType::Ability10:
            return "Every set raises the chance of an extra prize.";
    }
    return "";
}

void UIPrizeInfoPopup::Awake() {
    if (engine::Button* quit = m_buttonQuit.Get())
        m_quitListener = quit->OnClick().AddListener([] {
            if (UI::UIManager* popups = UI::UIManager::Instance())
                popups->HidePopup(UI::UIPopupNameType::PrizeInfo);
        });
}

void UIPrizeInfoPopup::OnDestroy() {
    // Uses the id stored in Awake, so other listeners on the button stay.
    if (engine::Button* quit = m_buttonQuit.Get()) quit->OnClick().RemoveListener(m_quitListener);
}

// Each label is optional and is filled separately. A prize without an info record still gets its
// title, with an empty description.
void UIPrizeInfoPopup::SetPrizeName(PrizeName name) {
    const Prize::PrizeInfo* info = Prize::DataDef::GetPrizeInfo(name);
    if (engine::Text* title = m_textTitle.Get()) title->SetText(Prize::DataDef::PrizeNameToModelString(name));
    if (engine::Text* text = m_textInfo.Get()) text->SetText(info ? info->m_desc : "");
    if (engine::Text* ability = m_textAbility.Get()) {
        // The prize's number is used as the ability's number, so the two enums must keep matching
        // values; reordering one alone would show another prize's hint and level.
        auto type = static_cast<AbilityType>(name);
        const Player* player = Player::Instance();
        const AbilityManager* abilities = player ? player->m_playerAbility() : nullptr;
        // No player or no ability manager counts as level 0. At level 2 the second line reads
        // "Sets complete: 2 of " followed by m_maxLevel.
        int level = abilities ? abilities->GetAbilityLevel(type) : 0;
        ability->SetText(
            engine::Str(AbilityHint(type), "\nSets complete: ", level, " of ", Ability::DataDef::m_maxLevel));
    }
}

}  // namespace TavrelGame::GameShuvel::Popup
