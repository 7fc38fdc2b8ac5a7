#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/Event.h"
#include "game/framework/PanelState.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace TavrelGame::GameShuvel::UIPanel {

class UIPanelShareBackground;

// A full-screen panel over the table (the prize panel, the shops). It opens
// and closes through a four-state cycle, Closed, Openning, Openned, Closing,
// with a short fade of its canvas group, and holds the backdrop it shares
// with the other panels while it is not closed. Calls in the wrong state are
// ignored: a panel still opening cannot be closed, one closing cannot be
// opened again until it has closed.
class UIBasePanel : public engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.25f;
    // Opening starts half-visible, so the panel is there at once under the finger.
    static constexpr float SHOW_START_ALPHA = 0.5f;

    engine::Ref<engine::CanvasGroup> m_canvasGroup;              // set with the template
    engine::Ref<engine::RectTransform> m_rectTransform;          // found on creation
    engine::Ref<UIPanelShareBackground> m_panelShareBackground;  // set with the template; required
    // The back button was pressed (the HUD closes the panel and comes back).
    Event<> m_onBackClickEvent;
    Event<UIBasePanel*> m_onShowEvent;
    Event<UIBasePanel*> m_onHideEvent;

    PanelState m_panelState() const { return m_state; }

    // Only from Closed.
    void Show();
    // Only from Openned.
    void Hide();
    virtual void OnBackClick();
    virtual void OnShowComplete();
    virtual void OnHideComplete();

protected:
    // The creation step: closed, inactive, at its anchored place.
    void Awake() override;

private:
    void Fade(float to, void (UIBasePanel::*done)());

    PanelState m_state = PanelState::Closed;
};

}  // namespace TavrelGame::GameShuvel::UIPanel
