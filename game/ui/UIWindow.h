#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace TavrelGame::UI {

class WindowManager;

// The root of a full-screen window made from a template by WindowManager.
// It fades in when shown and fades out and goes when hidden.
class UIWindow : public engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.3f;

    // The canvas group on the same node, found on creation; may be absent.
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    engine::Ref<WindowManager> m_windowManager;  // the manager that made it

    bool IsShow() const { return IsActiveAndEnabled(); }

    // Fades in from nothing and takes input once it is there.
    virtual void OnShow();
    // Fades out and destroys the window's node; without a canvas group it goes at once.
    virtual void OnHide();

protected:
    void Awake() override;
};

}  // namespace TavrelGame::UI
