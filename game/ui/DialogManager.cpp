/*
 * Keeps the list of shown dialogs in step with the scene, telling each dialog when it is shown or
 * dismissed.
 */
#include "game/ui/DialogManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/ui/TextForm.h"

namespace TavrelGame::Dialog {

void DialogManager::Awake() {
    s_instance = this;
}

void DialogManager::OnDestroy() {
    // A newer manager may have taken the instance over in its Awake; that one stays.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void DialogManager::ShowDialog(DialogModel* dialog) {
    if (!dialog) return;
    engine::Node* node = dialog->GetNode();
    node->SetParent(m_dialogRoot.Get(), false);
    node->SetAsLastSibling();
    m_popupStack.emplace_back(dialog);
    node->SetActive(true);
    dialog->OnShow();
}

void DialogManager::DismissDialog(DialogModel* dialog) {
    auto it = std::find(m_popupStack.begin(), m_popupStack.end(), engine::Ref<DialogModel>(dialog));
    if (!dialog || it == m_popupStack.end()) {
        engine::Log::Error(engine::Str("Dialog not show ", UI::TextForm(dialog)));
        return;
    }
    // Taken off the list before OnDismiss runs, so the callback already sees the dialog as gone.
    m_popupStack.erase(it);
    dialog->OnDismiss();
}

}  // namespace TavrelGame::Dialog
