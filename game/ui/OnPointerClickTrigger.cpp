/*
 * Passes a pointer click on to m_event, without the pointer data.
 */
#include "game/ui/OnPointerClickTrigger.h"

namespace TavrelGame::UI {

void OnPointerClickTrigger::OnPointerClick(engine::PointerEventData&) {
    m_event.Invoke();
}

}  // namespace TavrelGame::UI
