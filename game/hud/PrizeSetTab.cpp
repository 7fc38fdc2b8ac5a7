/*
 * Redraws the whole prize tab from the player on each enabling: set counts come from the abilities
 * and the held colours from the inventory. Without a player every count reads 0 and every colour
 * is dimmed.
 */
#include "game/hud/PrizeSetTab.h"

#include <string>

#include "engine/gui/Text.h"
#include "engine/gui/UIImage.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/prizes/PrizeDataDef.h"

namespace TavrelGame::GameShuvel::UIPanel {

void PrizeSetTab::OnEnable() {
    Refresh();
}

void PrizeSetTab::Refresh() {
    const Player* player = Player::Instance();
    const Inventory* inventory = player ? player->GetInventory() : nullptr;
    const AbilityManager* abilities = player ? player->m_playerAbility() : nullptr;
    int total = 0;
    for (const Entry& entry : m_entries) {
        // The prize's enum value is used directly as an ability type, and that ability's level is
        // the number of sets. The two enums must therefore keep matching values.
        int sets = abilities ? abilities->GetAbilityLevel(static_cast<AbilityType>(entry.m_prizeName)) : 0;
        total += sets;
        if (engine::Text* title = entry.m_textTitle.Get())
            title->SetText(Prize::DataDef::PrizeNameToModelString(entry.m_prizeName));
        if (engine::Text* text = entry.m_textSets.Get()) text->SetText(std::to_string(sets));
        if (engine::UIImage* star = entry.m_star.Get())
            star->SetSprite(sets > 0 ? m_spriteStarOn : m_spriteStarOff);
        for (int c = 0; c < Prize::DataDef::m_prizeColorCount; ++c) {
            engine::UIImage* dot = entry.m_colors[static_cast<size_t>(c)].Get();
            if (!dot) continue;
            // The inventory holds each colour of a prize as an item of its own, found by this full
            // name.
            std::string name =
                Prize::DataDef::GetPrizeFullName(entry.m_prizeName, static_cast<PrizeColor>(c));
            bool held = inventory && inventory->GetItemCount(name) > 0;
            // Only the alpha changes, so the dot keeps its own tint.
            dot->SetColor(dot->GetColor().WithAlpha(held ? 1.0f : m_missingAlpha));
        }
    }
    if (engine::Text* text = m_textTotal.Get()) text->SetText(std::to_string(total));
}

}  // namespace TavrelGame::GameShuvel::UIPanel
