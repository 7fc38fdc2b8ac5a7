/*
 * Finds the tile's parts, shows its claimed and claimable states, and turns a press of its button
 * into m_onRewardClickEvent with the tile itself as argument. Awake finds the parts first, because
 * the listener needs the button.
 */
#include "game/hud/DailyItem.h"

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/UIImage.h"

namespace TavrelGame::GameShuvel::Popup {

void DailyItem::FindParts() {
    engine::Node* node = GetNode();
    if (!m_button) m_button = node->GetComponent<engine::Button>();
    if (!m_contentTr)
        if (engine::Node* content = node->Find(CONTENT)) m_contentTr = engine::RectTransform::Of(content);
    if (!m_checkImage)
        if (engine::Node* check = node->Find(CHECK)) m_checkImage = check->GetComponent<engine::UIImage>();
}

void DailyItem::Awake() {
    FindParts();
    if (engine::Button* button = m_button.Get()) {
        engine::Ref<DailyItem> self(this);
        // m_button is public and may be set anew, so the button actually listened to is kept apart
        // for OnDestroy.
        m_bound = button;
        m_listener = button->OnClick().AddListener([self] {
            if (DailyItem* item = self.Get()) item->m_onRewardClickEvent.Raise(item);
        });
    }
}

void DailyItem::OnDestroy() {
    if (engine::Button* button = m_bound.Get()) button->OnClick().RemoveListener(m_listener);
}

void DailyItem::SetState(bool claimed, bool claimableNow) {
    if (engine::Button* button = m_button.Get()) button->SetInteractable(claimableNow);
    if (engine::UIImage* check = m_checkImage.Get()) check->GetNode()->SetActive(claimed);
    if (engine::Node* mark = m_todayMark.Get()) mark->SetActive(claimableNow);
}

// The tick's own active flag is the record of the claim. A hidden parent does not change the
// answer, and a tile without a tick counts as unclaimed.
bool DailyItem::IsClaimed() const {
    engine::UIImage* check = m_checkImage.Get();
    return check && check->GetNode()->ActiveSelf();
}

}  // namespace TavrelGame::GameShuvel::Popup
