/*
 * Keeps a dialog's shown flag and raises its show and dismiss events, with the flag changed first
 * so that a listener reading m_isShow sees the new state.
 */
#include "game/ui/DialogModel.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Node.h"

namespace TavrelGame::Dialog {

void DialogModel::OnShow() {
    m_isShow = true;
    m_onShowEvent.Raise(this);
    engine::Animator* animator = GetNode()->GetComponent<engine::Animator>();
    const engine::AnimatorController* controller = animator ? animator->GetController() : nullptr;
    // DefaultState indexes States, so an empty list has to be ruled out first.
    if (controller && !controller->States().empty())
        animator->Play(controller->States()[static_cast<size_t>(controller->DefaultState())].name);
}

void DialogModel::OnDismiss() {
    m_isShow = false;
    m_onDismissEvent.Raise(this);
}

void DialogModel::Destroy() {
    engine::Object::Destroy(GetNode());
}

}  // namespace TavrelGame::Dialog
