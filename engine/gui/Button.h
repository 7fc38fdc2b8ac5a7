#pragma once
#include "engine/gui/Selectable.h"
#include "engine/gui/UIEvent.h"

namespace engine {

// A widget that raises its click event when tapped: pressed and released
// over it without dragging. The automation protocol's click works it the
// same way.
class Button : public Selectable {
public:
    Button();

    UIEvent<>& OnClick() { return m_onClick; }
    // Raises the click as a tap would: nothing when the button takes no input.
    void Press();

    void OnPointerClick(PointerEventData& data) override;

private:
    UIEvent<> m_onClick;
};

}  // namespace engine
