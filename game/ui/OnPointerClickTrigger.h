#pragma once
#include "engine/core/Component.h"
#include "engine/gui/PointerHandler.h"
#include "engine/gui/UIEvent.h"

namespace TavrelGame::UI {

// Turns a tap on any UI node (a picture, a label) into an event.
class OnPointerClickTrigger : public engine::Component, public engine::PointerHandler {
public:
    // Listeners come with the template.
    engine::UIEvent<> m_event;

    void OnPointerClick(engine::PointerEventData& data) override;
};

}  // namespace TavrelGame::UI
