#pragma once

namespace engine {
class AutomationServer;
}

namespace TavrelGame::GameShuvel {

// A test tool of the automation protocol for the offer cards:
//   {"cmd":"push","show":KIND}: the first card of KIND ("GameItemPush", "AppPush") slides in now, as its
//     slot shows a forced card (excluded or not); the answer's "shown" says whether there was such a card;
//   {"cmd":"push","finish":true}: every card on the table slides out, and the slots stay idle.
class PushCommands {
public:
    static void Register(engine::AutomationServer& server);
};

}  // namespace TavrelGame::GameShuvel
