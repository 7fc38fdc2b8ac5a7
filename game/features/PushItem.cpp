#include "game/features/PushItem.h"

#include "engine/core/Node.h"

namespace TavrelGame::GameShuvel {

void PushItem::Awake() {
    // Every card waits off the table until its slot shows it.
    GetNode()->SetActive(false);
    m_panelState = PanelState::Closed;
}

void PushItem::OnShowComplete() {
    m_panelState = PanelState::Openned;
    m_onShowCompleteEvent.Raise(this);
}

void PushItem::OnHideComplete() {
    m_panelState = PanelState::Closed;
    m_onHideCompleteEvent.Raise(this);
    GetNode()->SetActive(false);
}

}  // namespace TavrelGame::GameShuvel
