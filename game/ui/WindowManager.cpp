/*
 * Keeps the list of open windows: Adopt adds one on creation, ShowWindow places it in the
 * container, and HideWindow drops it.
 */
#include "game/ui/WindowManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/ui/TextForm.h"

namespace TavrelGame::UI {

void WindowManager::Adopt(UIWindow* window) {
    m_windows.emplace_back(window);
    window->GetNode()->SetActive(true);
    window->m_windowManager = this;
}

UIWindow* WindowManager::ShowWindow(UIWindow* window) {
    if (!window) return nullptr;
    engine::Node* node = window->GetNode();
    node->SetParent(m_windowContainerTr.Get(), false);
    node->SetAsLastSibling();
    // Adopt has already added the window, so a size of 1 means that it is the only one.
    if (m_windows.size() == 1) m_onHasWindowOpenEvent.Raise();
    window->OnShow();
    return window;
}

void WindowManager::HideWindow(UIWindow* window) {
    auto it = std::find(m_windows.begin(), m_windows.end(), engine::Ref<UIWindow>(window));
    if (!window || it == m_windows.end()) {
        engine::Log::Error(engine::Str("hide invalid window ", TextForm(window)));
        return;
    }
    // Dropped before the fade begins, so the all-closed event does not wait for the last window's
    // fade to end.
    m_windows.erase(it);
    window->OnHide();
    if (m_windows.empty()) m_onAllWindowClosedEvent.Raise();
}

}  // namespace TavrelGame::UI
