#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/Event.h"

namespace TavrelGame::Dialog {

class DialogManager;

// The root of a dialog made from a template by DialogManager. Dismissing it
// neither hides nor destroys it: its owner calls Destroy when it is done.
class DialogModel : public engine::Component {
public:
    engine::Ref<DialogManager> m_dialogManager;  // the manager that made it
    Event<DialogModel*> m_onShowEvent;
    Event<DialogModel*> m_onDismissEvent;
    bool m_isShow = false;

    // For dialogs with set-up of their own.
    virtual void OnCreate() {}
    // Plays the node's animation from its first state, when it has one.
    virtual void OnShow();
    virtual void OnDismiss();
    // Destroys the dialog's node.
    virtual void Destroy();
};

}  // namespace TavrelGame::Dialog
