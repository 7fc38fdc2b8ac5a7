/*
 * Pointer clicks and the "AutomationClick" message both end in Press(), which invokes the event
 * only while interactable.
 */
#include "engine/gui/Button.h"

#include "engine/gui/PointerEventData.h"

namespace engine {

Button::Button() {
    OnMessage("AutomationClick", [this](const std::any&) { Press(); });
}

void Button::Press() {
    if (!IsInteractable()) return;
    m_onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace engine
