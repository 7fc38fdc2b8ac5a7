/*
 * Answers the "bridge" automation command: it first does the waiting the request asks for, then
 * reports on the bridge and its inbox. The idle wait runs before "messages" and "seconds" are
 * checked, so a request rejected with an AutomationError may already have waited for the bridge.
 */
#include "game/platform/PlatformAutomation.h"

#include <chrono>
#include <cmath>

#include "engine/automation/AutomationServer.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaBridgeInbox.h"
#include "engine/platform/JavaBridgeNull.h"

namespace TavrelGame::GameShuvel {

namespace {

using Json = engine::AutomationServer::Json;

Json Bridge(const Json& c) {
    engine::JavaBridge& bridge = engine::JavaBridge::Get();
    if (c.contains("idle") && c["idle"] == true) bridge.WaitIdle();
    bool arrived = true;
    if (c.contains("messages")) {
        if (!c["messages"].is_number_unsigned())
            throw engine::AutomationError("\"messages\" must be a count");
        double seconds = 10;
        if (c.contains("seconds")) {
            if (!c["seconds"].is_number()) throw engine::AutomationError("\"seconds\" must be a number");
            seconds = c["seconds"].get<double>();
            if (!std::isfinite(seconds) || seconds < 0 || seconds > 60)
                throw engine::AutomationError("\"seconds\" must lie within [0, 60]");
        }
        // Seconds are rounded to whole milliseconds, so 0.25 waits up to 250 ms and 0.0004 does
        // not wait at all. A wait that falls short shows only in "arrived"; "ok" stays true.
        arrived = engine::JavaBridgeInbox::WaitForReceived(
            c["messages"].get<uint64_t>(),
            std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000))));
    }
    // Without "messages" nothing was waited for and "arrived" is true. "plugin" is true for every
    // bridge except the null one.
    return {{"ok", true},
            {"plugin", dynamic_cast<engine::JavaBridgeNull*>(&bridge) == nullptr},
            {"arrived", arrived},
            {"received", engine::JavaBridgeInbox::ReceivedCount()},
            {"pending", engine::JavaBridgeInbox::PendingCount()}};
}

}  // namespace

void PlatformAutomation::Register(engine::AutomationServer& server) {
    server.SetCommand("bridge", &Bridge);
}

}  // namespace TavrelGame::GameShuvel
