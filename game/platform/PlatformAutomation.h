#pragma once

namespace engine {
class AutomationServer;
}

namespace TavrelGame::GameShuvel {

// The automation command of the platform services:
//
// {"cmd":"bridge"} tells whether a plugin is there and how many messages it
// sent. With "idle":true it first waits until the commands posted so far have
// run; with "messages":N it waits, at most "seconds" of real time (10 unless
// told, 60 at most), until N messages have come in since the start: the
// plugin's threads run in real time, the game's frames on the automation's.
class PlatformAutomation {
public:
    static void Register(engine::AutomationServer& server);
};

}  // namespace TavrelGame::GameShuvel
