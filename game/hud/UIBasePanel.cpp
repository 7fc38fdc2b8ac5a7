/*
 * Moves a panel through its four states, with each fade's completion callback making the second
 * half of the move. Show and Hide check the state, take or drop the shared background, set the
 * in-between state and hand Fade the method that finishes the job. The node is active from the
 * start of Show until OnHideComplete, so the panel stays visible while it fades out.
 */
#include "game/hud/UIBasePanel.h"

#include "engine/core/Node.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/GuiTweens.h"
#include "engine/gui/RectTransform.h"
#include "engine/log/Log.h"
#include "game/hud/UIPanelShareBackground.h"

namespace TavrelGame::GameShuvel::UIPanel {

void UIBasePanel::Awake() {
    m_rectTransform = engine::RectTransform::Of(GetNode());
    if (!m_panelShareBackground)
        engine::Log::Error("UIBasePanel: no shared background on " + GetNode()->GetName());
    m_state = PanelState::Closed;
    GetNode()->SetActive(false);
    if (engine::RectTransform* rt = m_rectTransform.Get()) rt->SetAnchoredPosition3D({0, 0, 0});
}

void UIBasePanel::Show() {
    if (m_state != PanelState::Closed) return;
    if (UIPanelShareBackground* background = m_panelShareBackground.Get()) background->Hold();
    m_state = PanelState::Openning;
    GetNode()->SetActive(true);
    if (engine::CanvasGroup* group = m_canvasGroup.Get()) group->SetAlpha(SHOW_START_ALPHA);
    Fade(1, &UIBasePanel::OnShowComplete);
    m_onShowEvent.Raise(this);
}

void UIBasePanel::Hide() {
    if (m_state != PanelState::Openned) return;
    if (UIPanelShareBackground* background = m_panelShareBackground.Get()) background->Release();
    m_state = PanelState::Closing;
    Fade(0, &UIBasePanel::OnHideComplete);
    m_onHideEvent.Raise(this);
}

void UIBasePanel::Fade(float to, void (UIBasePanel::*done)()) {
    engine::CanvasGroup* group = m_canvasGroup.Get();
    // Without a canvas group the finishing method runs at once, so the state is already Openned or
    // Closed when Show or Hide raises its event.
    if (!group) {
        (this->*done)();
        return;
    }
    engine::Tweens::Kill(group);
    // The tween may outlive the panel, so it holds a Ref and checks it. Calls through the member
    // pointer are virtual, so a derived panel's override runs.
    engine::Ref<UIBasePanel> self(this);
    // On unscaled time, as all of the UI: a paused table still lets its panels open and close.
    engine::GuiTweens::Fade(group, to, FADE_SECONDS).SetUpdate(true).OnComplete([self, done] {
        if (UIBasePanel* panel = self.Get()) (panel->*done)();
    });
}

void UIBasePanel::OnBackClick() {
    m_onBackClickEvent.Raise();
}

void UIBasePanel::OnShowComplete() {
    m_state = PanelState::Openned;
}

void UIBasePanel::OnHideComplete() {
    m_state = PanelState::Closed;
    GetNode()->SetActive(false);
}

}  // namespace TavrelGame::GameShuvel::UIPanel
