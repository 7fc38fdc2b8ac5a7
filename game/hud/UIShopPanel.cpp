/*
 * Gathers the shop items below the panel on creation and feeds the visit counter: shown on enable,
 * bought on a sale, closed on disable. Buttons are bound once, at the first enable, where a
 * derived panel adds its own through BindButtons.
 */
#include "game/hud/UIShopPanel.h"

#include "engine/core/Node.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"
#include "game/hud/ShopItem.h"

namespace TavrelGame::GameShuvel::UIPanel {

void UIShopPanel::Awake() {
    UIBasePanel::Awake();
    std::vector<Shop::ShopItem*> items;
    GetNode()->GetComponentsInChildren(items, true);
    for (Shop::ShopItem* item : items)
        m_shopItems.emplace_back(item);
}

void UIShopPanel::OnEnable() {
    if (!m_bound) {
        m_bound = true;
        m_bindings.Bind(m_backButton, [this, self = engine::Ref<UIShopPanel>(this)] {
            if (self.Get()) OnBackClick();
        });
        BindButtons();
    }
    const GameState* state = Finder::FindObjectInCached<GameState>();
    // Until the game state has passed Initialize, enabling the panel neither listens for sales nor
    // counts as a visit.
    if (!state || state->m_state() <= GameState::State::Initialize) return;
    for (engine::Ref<Shop::ShopItem>& ref : m_shopItems)
        if (Shop::ShopItem* item = ref.Get())
            item->m_onBuyedCompleted.Subscribe(this, &UIShopPanel::OnItemBuyed);
    m_visits.OnShown();
}

void UIShopPanel::OnDisable() {
    m_visits.OnClosed();
}

void UIShopPanel::OnItemBuyed(Shop::ShopItem* /*item*/) {
    m_visits.m_isBuyed = true;
}

}  // namespace TavrelGame::GameShuvel::UIPanel
