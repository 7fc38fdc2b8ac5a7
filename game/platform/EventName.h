#pragma once

namespace TavrelGame::GameShuvel::Analytics {

// The player events the game reports; the event id sent is the enumerator's name.
enum class EventName : int {
    event_click_Ad = 0,
    event_click_Prize = 1,
    event_click_daily = 2,
    event_click_freeGiftbox = 3,
    event_click_spin = 4,
    event_spin_winning = 5,
};

// "event_click_Ad" and so on; "" for a value outside the enumeration.
const char* EventNameToString(EventName name);

}  // namespace TavrelGame::GameShuvel::Analytics
