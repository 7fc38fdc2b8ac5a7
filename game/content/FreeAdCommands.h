#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class AutomationServer;
}

namespace TavrelGame::GameShuvel {

// The automation protocol's free videos. The "freeAd" section of "state": the
// two cool-downs in seconds ("coin", "gem"), whether a rewarded video is there
// to watch ("videoAvailable"), whether the cool-downs are counting, and which
// free-video popup is open ("open": "coin", "gem" or null); and the free gift
// box of the game's start ("gift": whether it is open, whether its box was
// opened, the name of the reward it gave, whether the box takes a tap now).
// The gift box waits for the player: {"cmd":"click","path":
// "FreeGiftPopup/Panel/Stage/Giftbox"} taps the box,
// "FreeGiftPopup/Panel/GetGift" the get-gift button and
// "FreeGiftPopup/Panel/Close" closes it unopened.
//
// {"cmd":"video","reward":"coin"|"gem"} watches a free video as a player
// does: it opens that popup and presses its watch button, and the reward waits
// for the plugin's word that the video was watched. It answers "played" and,
// when nothing was played, the "reason": "not running", "cooling down" (the
// popup was not opened) or "no video" (the popup was opened and closed
// again). {"cmd":"video","close":true} closes the open popup, so a video that
// ends later pays nothing.
class FreeAdCommands {
public:
    static constexpr const char* STATE_SECTION = "freeAd";

    static void Register(engine::AutomationServer& server);
    static void Unregister();
    static nlohmann::json State();
};

}  // namespace TavrelGame::GameShuvel
