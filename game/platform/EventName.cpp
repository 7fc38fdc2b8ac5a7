/*
 * Maps each player event to the id string that GameAnalyticsManager::OnEvent sends to the plugin.
 */
#include "game/platform/EventName.h"

namespace TavrelGame::GameShuvel::Analytics {

const char* EventNameToString(EventName name) {
    switch (name) {
        case EventName::event_click_Ad:
            return "event_click_Ad";
        case EventName::event_click_Prize:
            return "event_click_Prize";
        case EventName::event_click_daily:
            return "event_click_daily";
        case EventName::event_click_freeGiftbox:
            return "event_click_freeGiftbox";
        case EventName::event_click_spin:
            return "event_click_spin";
        case EventName::event_spin_winning:
            return "event_spin_winning";
    }
    // An enumerator added without its own case would also end here and be reported with an empty
    // id.
    return "";
}

}  // namespace TavrelGame::GameShuvel::Analytics
