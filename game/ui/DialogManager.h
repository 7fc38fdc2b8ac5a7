#pragma once
#include <list>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/DialogModel.h"
#include "game/ui/TemplateCache.h"

namespace TavrelGame::Dialog {

// Makes dialogs on demand from the templates at "Prefabs/Dialogs/" + the
// dialog's class name and shows them under its root, newest on top.
class DialogManager : public engine::Component {
public:
    static constexpr const char* TEMPLATE_FOLDER = "Prefabs/Dialogs/";

    static DialogManager* Instance() { return s_instance.Get(); }

    // Shown and not yet dismissed, oldest first.
    std::list<engine::Ref<DialogModel>> m_popupStack;
    // Where dialogs are shown (set with the scene).
    engine::Ref<engine::Node> m_dialogRoot;

    // A copy of T's template, not shown yet; none when the template is missing or holds no T.
    template <typename T>
    T* Create() {
        T* dialog = m_templates.Make<T>();
        if (!dialog) return nullptr;
        dialog->m_dialogManager = this;
        dialog->OnCreate();
        return dialog;
    }
    template <typename T>
    T* ShowDialog() {
        T* dialog = Create<T>();
        if (dialog) ShowDialog(dialog);
        return dialog;
    }
    void ShowDialog(DialogModel* dialog);
    void DismissDialog(DialogModel* dialog);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<DialogManager> s_instance;
    UI::TemplateCache m_templates{TEMPLATE_FOLDER};
};

}  // namespace TavrelGame::Dialog
