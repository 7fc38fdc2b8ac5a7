/*
 * Hides the popup through the UI manager when quit is pressed; the listener id saved in Awake lets
 * OnDestroy remove that same listener.
 */
#include "game/hud/UIGameInfoPopup.h"

#include "engine/gui/Button.h"
#include "game/ui/UIManager.h"

namespace TavrelGame::GameShuvel::Popup {

void UIGameInfoPopup::Awake() {
    if (engine::Button* quit = m_buttonQuit.Get())
        m_quitListener = quit->OnClick().AddListener([] {
            // The manager is looked up at click time, so the listener captures nothing.
            if (UI::UIManager* popups = UI::UIManager::Instance())
                popups->HidePopup(UI::UIPopupNameType::GameInfo);
        });
}

void UIGameInfoPopup::OnDestroy() {
    if (engine::Button* quit = m_buttonQuit.Get()) quit->OnClick().RemoveListener(m_quitListener);
}

}  // namespace TavrelGame::GameShuvel::Popup
