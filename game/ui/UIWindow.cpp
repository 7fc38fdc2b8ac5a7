/*
 * Fades a window through its canvas group. The completion callbacks hold Refs, so a group or node
 * destroyed during the fade is skipped.
 */
#include "game/ui/UIWindow.h"

#include "engine/core/Node.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/GuiTweens.h"

namespace TavrelGame::UI {

void UIWindow::Awake() {
    m_canvasGroup = GetNode()->GetComponent<engine::CanvasGroup>();
}

void UIWindow::OnShow() {
    engine::CanvasGroup* group = m_canvasGroup.Get();
    if (!group) return;
    // Input stays off until the fade completes, so a half-visible window cannot be clicked.
    group->SetInteractable(false);
    group->SetAlpha(0);
    engine::Ref<engine::CanvasGroup> fading(group);
    engine::GuiTweens::Fade(group, 1, FADE_SECONDS).OnComplete([fading] {
        if (engine::CanvasGroup* g = fading.Get()) g->SetInteractable(true);
    });
}

void UIWindow::OnHide() {
    engine::CanvasGroup* group = m_canvasGroup.Get();
    if (!group) {
        engine::Object::Destroy(GetNode());
        return;
    }
    // The node lives on through the 0.3 seconds of the fade.
    engine::Ref<engine::Node> node(GetNode());
    engine::GuiTweens::Fade(group, 0, FADE_SECONDS).OnComplete([node] {
        if (engine::Node* n = node.Get()) engine::Object::Destroy(n);
    });
}

}  // namespace TavrelGame::UI
