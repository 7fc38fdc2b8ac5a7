/*
 * Keeps one prize row in step with three sources: the inventory's counts, the ability's level and
 * the raw image's cull state. OnInit binds a model view and fills the whole row; afterwards the
 * ability and inventory events refresh only stars or counts, and those subscriptions last from
 * enable to disable. The cull listener is added once and stays until OnDestroy, passing each
 * change to the bound view. Clicks are not acted on here beyond setting a toggle; they are raised
 * as events for subscribers.
 */
#include "game/hud/UIPrizeRowInfo.h"

#include "engine/core/Node.h"
#include "engine/gui/RawImage.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/UIImage.h"
#include "engine/render/RenderTexture.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/hud/PrizeModelViewInfo.h"
#include "game/prizes/PrizeDataDef.h"

namespace TavrelGame::GameShuvel::Prize {

namespace {

// Entry c is the colour whose count goes into m_textCount[c], so the two must keep the same order.
// UpdateCounts runs over the four texts and indexes this table without a check, so it needs at
// least as many entries.
constexpr PrizeColor COLORS[] = {PrizeColor::Blue, PrizeColor::Purple, PrizeColor::Red, PrizeColor::Green};

// Writes only when the text differs, so refreshing a whole row leaves unchanged labels alone. A
// null text is skipped.
void SetText(engine::Text* text, std::string value) {
    if (text && text->GetText() != value) text->SetText(std::move(value));
}

}  // namespace

void UIPrizeRowInfo::OnEnable() {
    if (!m_cullSource) {
        // Once, when first enabled: the raw image tells when it goes out of sight and comes back.
        if (engine::RawImage* raw = m_rawImage.Get()) {
            engine::Ref<UIPrizeRowInfo> self(this);
            m_cullListener = raw->OnCullStateChanged().AddListener([self](bool culled) {
                if (UIPrizeRowInfo* row = self.Get()) row->OnCullStateChanged(culled);
            });
            m_cullSource = raw;
        }
    }
    // OnEnable can run many times; the flag keeps it to one subscription per event, and
    // Unsubscribe clears it so the next enable subscribes again.
    if (m_subscribed) return;
    m_subscribed = true;
    GameEvents::m_onPlayerAbilityChangeEvent.Subscribe(this, &UIPrizeRowInfo::OnAbilityChanged);
    GameEvents::m_onInventoyItemChangedEvent.Subscribe(this, &UIPrizeRowInfo::OnInventoryItemChanged);
}

void UIPrizeRowInfo::OnDisable() {
    Unsubscribe();
}

void UIPrizeRowInfo::OnDestroy() {
    // Does nothing if OnDisable has already run, since Unsubscribe returns when the flag is down.
    Unsubscribe();
    if (engine::RawImage* raw = m_cullSource.Get()) raw->OnCullStateChanged().RemoveListener(m_cullListener);
}

void UIPrizeRowInfo::Unsubscribe() {
    if (!m_subscribed) return;
    m_subscribed = false;
    GameEvents::m_onPlayerAbilityChangeEvent.Unsubscribe(this, &UIPrizeRowInfo::OnAbilityChanged);
    GameEvents::m_onInventoyItemChangedEvent.Unsubscribe(this, &UIPrizeRowInfo::OnInventoryItemChanged);
}

void UIPrizeRowInfo::OnInit(PrizeModelViewInfo* view) {
    // Stored first because ApplyCullState below works on the bound view.
    m_prizeModeInfo = view;
    UpdateStars();
    UpdateCounts();
    engine::RawImage* raw = m_rawImage.Get();
    if (raw && view && view->m_renderTexture) raw->SetTexture(view->m_renderTexture->GetTexture());
    SetText(m_textTitle.Get(), DataDef::PrizeNameToModelString(m_prizeName));
    // The listener reports only changes, so the present state is read here once. Without a raw
    // image the row counts as in sight and the view's node is switched on.
    ApplyCullState(raw && raw->IsCulled());
}

void UIPrizeRowInfo::OnRelease() {
    // Once unbound, a later cull change finds no view and does nothing. The view's node keeps the
    // active state it last had.
    m_prizeModeInfo = nullptr;
    if (engine::RawImage* raw = m_rawImage.Get()) raw->ClearTexture();
}

void UIPrizeRowInfo::OnCullStateChanged(bool culled) {
    ApplyCullState(culled);
}

void UIPrizeRowInfo::ApplyCullState(bool culled) {
    // Out of sight, the view's camera and models are switched off: a hidden row costs nothing to draw.
    if (PrizeModelViewInfo* view = m_prizeModeInfo.Get()) view->GetNode()->SetActive(!culled);
}

void UIPrizeRowInfo::UpdateStars(int level) {
    if (level < 0) {
        const Player* player = Player::Instance();
        const AbilityManager* abilities = player ? player->m_playerAbility() : nullptr;
        // The prize's value is cast straight to an ability type, here and in OnAbilityChanged, so
        // the two enums must keep matching numbers. With no player or ability manager the level is
        // 0 and all stars are off.
        level = abilities ? abilities->GetAbilityLevel(static_cast<AbilityType>(m_prizeName)) : 0;
    }
    // Star i is lit when i < level: level 3 lights stars 0, 1 and 2. A level above the number of
    // stars lights them all.
    for (size_t i = 0; i < m_starImageList.size(); ++i)
        if (engine::UIImage* star = m_starImageList[i].Get())
            star->SetSprite(static_cast<int>(i) < level ? m_spriteStarOn : m_spriteStarOff);
}

void UIPrizeRowInfo::UpdateCounts() {
    const Player* player = Player::Instance();
    const Inventory* inventory = player ? player->GetInventory() : nullptr;
    for (size_t c = 0; c < m_textCount.size(); ++c) {
        int count =
            inventory ? inventory->GetItemCount(DataDef::GetPrizeFullName(m_prizeName, COLORS[c])) : 0;
        SetText(m_textCount[c].Get(), "x" + std::to_string(count));
    }
}

void UIPrizeRowInfo::OnAbilityChanged(AbilityType type, int, int newLevel) {
    if (type == static_cast<AbilityType>(m_prizeName)) UpdateStars(newLevel);
}

void UIPrizeRowInfo::OnInventoryItemChanged(const std::string&, int, int, InventoryItemReasonType) {
    // The changed item's name is ignored and all four counts are read again; if only one went from
    // 2 to 3, only its label is rewritten, as \"x3\".
    UpdateCounts();
}

void UIPrizeRowInfo::OnModelClick(int index) {
    if (index < 0 || index >= DataDef::m_prizeColorCount) return;
    // A colour without a toggle still raises the event. The toggle is switched on first, so
    // subscribers to the event find the selection already shown.
    if (static_cast<size_t>(index) < m_toggles.size())
        if (engine::Toggle* toggle = m_toggles[static_cast<size_t>(index)].Get()) toggle->SetIsOn(true);
    m_onSelectedEvent.Raise(this, index);
}

void UIPrizeRowInfo::OnStarbarClick() {
    m_onStarbarClickEvent.Raise(this);
}

}  // namespace TavrelGame::GameShuvel::Prize
