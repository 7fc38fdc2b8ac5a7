/*
 * Handles the "push" command by driving the offer cards through RandomPushManager and its slots.
 * Requests it can't carry out are answered with ok false and an error text instead of an
 * exception.
 */
#include "game/content/PushCommands.h"

#include <string>

#include "engine/automation/AutomationServer.h"
#include "game/features/PushItem.h"
#include "game/features/PushSlot.h"
#include "game/features/RandomPushManager.h"

namespace TavrelGame::GameShuvel {

namespace {

using Json = engine::AutomationServer::Json;

Json Run(const Json& c) {
    RandomPushManager* manager = RandomPushManager::Instance();
    if (!manager) return {{"ok", false}, {"error", "no offer cards in this scene"}};
    // Tested before "show", so a command with both keys only finishes the cards.
    if (c.value("finish", false)) {
        manager->FinishCurrentPushItem();
        return {{"ok", true}};
    }
    if (!c.contains("show") || !c["show"].is_string())
        return {{"ok", false}, {"error", "push needs \"show\": a card kind, or \"finish\": true"}};
    const std::string kind = c["show"].get<std::string>();
    // A null slot is replaced by an empty list, so its inner loop does nothing. The first match in
    // slot order, then card order, ends the search.
    for (const engine::Ref<PushSlot>& slot : manager->m_slotList)
        for (const engine::Ref<PushItem>& card :
             slot ? slot->m_itemList() : std::vector<engine::Ref<PushItem>>{})
            if (card && kind == card->KindName()) {
                slot->ForceToShowPushItem(card.Get(), true);
                return {{"ok", true}, {"shown", true}};
            }
    // An unmatched kind is not an error: ok stays true and only "shown" is false.
    return {{"ok", true}, {"shown", false}};
}

}  // namespace

void PushCommands::Register(engine::AutomationServer& server) {
    server.SetCommand("push", &Run);
}

}  // namespace TavrelGame::GameShuvel
