#pragma once

namespace engine {
class AutomationServer;
}

namespace TavrelGame::GameShuvel {

// The automation of the prize wheel: the `spin` state section (whether the
// machine is open, its state, the spins held, whether the wheel turns, its
// angle and the wins waiting to be paid) and the `spin` command's test tool,
// which lets a draw coin fall over the front edge as a player's push would.
class SpinCommands {
public:
    static constexpr const char* STATE_SECTION = "spin";

    static void Register(engine::AutomationServer& server);
    static void Unregister();
};

}  // namespace TavrelGame::GameShuvel
