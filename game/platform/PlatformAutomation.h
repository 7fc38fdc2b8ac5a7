#pragma once

namespace engine {
class AutomationServer;
}

namespace TavrelGame::GameShuvel {

// The automation commands of the platform services:
//
// {"cmd":"video","reward":"coin"|"gem"} asks for a rewarded video as the
// free-video popups do: when the plugin has one, the reward (6 coins, or 3
// gems, reason AD) waits for the plugin's word that it was watched, and the
// video is played. {"cmd":"video","close":true} drops a waiting reward, as a
// popup that closes does.
//
// {"cmd":"bridge"} tells whether a plugin is there and how many messages it
// sent. With "idle":true it first waits until the commands posted so far have
// run; with "messages":N it waits, at most "seconds" of real time (10 unless
// told, 60 at most), until N messages have come in since the start: the
// plugin's threads run in real time, the game's frames on the automation's.
class PlatformAutomation {
public:
    static constexpr int VIDEO_COINS = 6;
    static constexpr int VIDEO_GEMS = 3;

    static void Register(engine::AutomationServer& server);
};

}  // namespace TavrelGame::GameShuvel
