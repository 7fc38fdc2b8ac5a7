#pragma once
#include "engine/core/Component.h"
#include "engine/gui/PointerEventData.h"
#include "engine/gui/PointerHandler.h"
#include "engine/gui/UIEvent.h"

namespace engine {

// Pointer events of an element as events others listen to, for elements
// that are not widgets (a picture that opens something when tapped, a layer
// that hands its taps on).
class EventTrigger : public Component, public PointerHandler {
public:
    // The automation protocol's click arrives as a tap at the element's centre.
    EventTrigger();

    UIEvent<PointerEventData&>& OnDown() { return m_onDown; }
    UIEvent<PointerEventData&>& OnUp() { return m_onUp; }
    UIEvent<PointerEventData&>& OnClick() { return m_onClick; }

    void OnPointerDown(PointerEventData& data) override { m_onDown.Invoke(data); }
    void OnPointerUp(PointerEventData& data) override { m_onUp.Invoke(data); }
    void OnPointerClick(PointerEventData& data) override { m_onClick.Invoke(data); }

private:
    UIEvent<PointerEventData&> m_onDown;
    UIEvent<PointerEventData&> m_onUp;
    UIEvent<PointerEventData&> m_onClick;
};

}  // namespace engine
