/*
 * Lets the automation server play rewarded videos and wait on the Java bridge. Register binds two
 * handlers, which check their JSON input, throw AutomationError on values they refuse, and
 * otherwise answer with ok and the outcome. Video leaves the reward with AdvertisementManager as a
 * listener before playback starts, while Bridge can hold up its caller until the requested waits
 * end.
 */
#include "game/platform/PlatformAutomation.h"

#include <chrono>
#include <cmath>

#include "engine/automation/AutomationServer.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaBridgeInbox.h"
#include "engine/platform/JavaBridgeNull.h"
#include "game/economy/Inventory.h"
#include "game/economy/InventoryItemReasonType.h"
#include "game/economy/Player.h"
#include "game/economy/VirtualItemType.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"
#include "game/platform/AdvertisementManager.h"

namespace TavrelGame::GameShuvel {

namespace {

using Json = engine::AutomationServer::Json;
using Advertisement::AdvertisementManager;

// No GameState, or one in a state other than these three, counts as not started, and Video then
// answers "not running".
bool GameStarted() {
    const GameState* state = Finder::FindObjectInCached<GameState>();
    if (!state) return false;
    GameState::State s = state->m_state();
    return s == GameState::State::Running || s == GameState::State::Paused || s == GameState::State::Leaving;
}

Json Video(const Json& c) {
    bool close = c.contains("close") && c["close"] == true;
    // A reward that is absent or not a string falls back to coin. An unknown string is refused,
    // except when closing, where the reward is not used.
    std::string reward =
        c.contains("reward") && c["reward"].is_string() ? c["reward"].get<std::string>() : "coin";
    if (!close && reward != "coin" && reward != "gem")
        throw engine::AutomationError("\"reward\" must be \"coin\" or \"gem\"");
    AdvertisementManager* manager = AdvertisementManager::Instance();
    if (!manager || !GameStarted()) return {{"ok", true}, {"played", false}, {"reason", "not running"}};
    if (close) {
        manager->SetRewardListener(nullptr);
        return {{"ok", true}, {"played", false}, {"reason", nullptr}};
    }
    if (!manager->IsVideoAdAvailable()) return {{"ok", true}, {"played", false}, {"reason", "no video"}};
    bool gem = reward == "gem";
    // Set before PlayVideo so the reward is in place however soon the plugin answers. The listener
    // captures only the flag and looks the player up when it runs; with no player or inventory by
    // then, nothing is granted.
    manager->SetRewardListener([gem] {
        Player* player = Player::Instance();
        Inventory* inventory = player ? player->GetInventory() : nullptr;
        if (!inventory) return;
        if (gem)
            inventory->ChangeVirtualItem(VirtualItemType::Gem, PlatformAutomation::VIDEO_GEMS,
                                         InventoryItemReasonType::AD);
        else
            inventory->ChangeVirtualItem(VirtualItemType::Coin, PlatformAutomation::VIDEO_COINS,
                                         InventoryItemReasonType::AD);
    });
    manager->PlayVideo();
    return {{"ok", true}, {"played", true}, {"reason", nullptr}};
}

Json Bridge(const Json& c) {
    engine::JavaBridge& bridge = engine::JavaBridge::Get();
    // Comes before the message wait, so with both requested the time limit below starts only after
    // the idle wait ends.
    if (c.contains("idle") && c["idle"] == true) bridge.WaitIdle();
    bool arrived = true;
    if (c.contains("messages")) {
        // Turns down -1 and 2.5 before the conversion to uint64_t.
        if (!c["messages"].is_number_unsigned())
            throw engine::AutomationError("\"messages\" must be a count");
        double seconds = 10;
        if (c.contains("seconds")) {
            if (!c["seconds"].is_number()) throw engine::AutomationError("\"seconds\" must be a number");
            seconds = c["seconds"].get<double>();
            if (!std::isfinite(seconds) || seconds < 0 || seconds > 60)
                throw engine::AutomationError("\"seconds\" must lie within [0, 60]");
        }
        // The range check above bounds this to 0 to 60000 ms and keeps NaN and infinity out of
        // llround; 0.25 seconds becomes 250 ms.
        arrived = engine::JavaBridgeInbox::WaitForReceived(
            c["messages"].get<uint64_t>(),
            std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000))));
    }
    // A failed cast to the null bridge means a plugin bridge is installed. "arrived" stays true
    // when no message wait was requested.
    return {{"ok", true},
            {"plugin", dynamic_cast<engine::JavaBridgeNull*>(&bridge) == nullptr},
            {"arrived", arrived},
            {"received", engine::JavaBridgeInbox::ReceivedCount()},
            {"pending", engine::JavaBridgeInbox::PendingCount()}};
}

}  // namespace

void PlatformAutomation::Register(engine::AutomationServer& server) {
    server.SetCommand("video", &Video);
    server.SetCommand("bridge", &Bridge);
}

}  // namespace TavrelGame::GameShuvel
