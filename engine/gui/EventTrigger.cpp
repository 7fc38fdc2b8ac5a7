/*
 * Plays an automation click as a press, release and click on this component, passing one event
 * record through all three.
 */
#include "engine/gui/EventTrigger.h"

#include "engine/core/Node.h"
#include "engine/gui/RectTransform.h"

namespace engine {

EventTrigger::EventTrigger() {
    OnMessage("AutomationClick", [this](const std::any&) {
        if (!IsActiveAndEnabled()) return;
        PointerEventData data;
        if (RectTransform* rt = RectTransform::Of(GetNode()))
            data.position = data.pressPosition = rt->GetScreenRect().Center();
        data.hitNode = data.pointerPress = GetNode();
        // A listener may destroy this component, so later steps run only while the reference still
        // resolves.
        Ref<Component> self(this);
        OnPointerDown(data);
        if (self) OnPointerUp(data);
        if (self) OnPointerClick(data);
    });
}

}  // namespace engine
