/*
 * Lets test automation read the prize wheel's state and set a draw coin off towards it. The state
 * reader goes from the HUD to the machine, its panel and its roll, and turns what it finds into
 * JSON; the command goes from the play scene to the front collider and drops a coin there. Both
 * look their objects up anew on each call, so they can be called before the scene is up: the
 * reader then answers null and the command throws an error.
 */
#include "game/content/SpinCommands.h"

#include "engine/anim/Animator.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/features/LuckyRoll.h"
#include "game/features/LuckyRollPanel.h"
#include "game/features/SpinHelper.h"
#include "game/features/SpinMachine.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/Finder.h"
#include "game/hud/MainHud.h"
#include "game/machine/GameItem.h"
#include "game/machine/GameItemCollector.h"
#include "game/machine/ItemManager.h"
#include "game/machine/Machine.h"
#include "game/play/GamePlayScene.h"

namespace TavrelGame::GameShuvel {

namespace {

using Json = engine::AutomationServer::Json;

// Null when there is no HUD or when the HUD holds no machine, so callers must check.
Spin::SpinMachine* TheMachine() {
    const MainHud* hud = Finder::FindObjectInCached<MainHud>();
    return hud ? hud->m_spinMachine.Get() : nullptr;
}

// The first test that holds decides the word; a machine for which none of the four holds is
// reported as "Opening".
const char* MachineState(const Spin::SpinMachine& machine) {
    if (machine.IsClosed()) return "Closed";
    if (machine.IsOpening()) return "Opening";
    if (machine.IsClosing()) return "Closing";
    if (machine.IsOpened()) return "Opened";
    return "Opening";
}

// Without a machine the whole section is null. With one, parts that can't be reached turn null one
// by one (spins, angle, last slot), while "rolling" turns false.
Json State() {
    Spin::SpinMachine* machine = TheMachine();
    if (!machine) return nullptr;
    const Spin::LuckyRollPanel* panel = machine->m_luckRollUI.Get();
    const Spin::LuckyRoll* roll = panel ? panel->m_luckyRoll.Get() : nullptr;
    auto list = [](const std::vector<RewardData>& wins) {
        // Set to an array explicitly, so that no wins give [] and not the null of a default Json.
        Json out = Json::array();
        for (const RewardData& won : wins)
            out.push_back({{"name", won.m_name}, {"amount", won.m_numOfReward}});
        return out;
    };
    Player* player = Player::Instance();
    const Inventory* inventory = player ? player->GetInventory() : nullptr;
    // Both branches of each conditional are wrapped in Json, since a number or string and an empty
    // Json need a common type.
    return {{"open", !machine->IsClosed()},
            {"state", MachineState(*machine)},
            {"spins", inventory ? Json(inventory->GetVirtualItem(VirtualItemType::Spin)) : Json()},
            {"rolling", roll && roll->isRolling()},
            {"angle", roll ? Json(roll->GetNode()->GetLocalEulerAngles().z) : Json()},
            {"lastSlot",
             roll && roll->m_rolledItem() ? Json(roll->m_rolledItem()->m_rewardData().m_name) : Json()},
            {"waiting", list(Spin::SpinHelper::m_SpinDataList())},
            {"lastPaid", list(Spin::SpinHelper::LastPaid())}};
}

// A draw coin let fall into the front trigger, beyond the table's edge: it is collected with its reward.
Json Run(const Json& c) {
    // A missing key counts as false, so an empty command is refused.
    if (!c.value("drawCoin", false)) throw engine::AutomationError("give \"drawCoin\": true");
    GamePlayScene* scene = GamePlayScene::Instance();
    Machine* machine = scene ? scene->m_currentMachine() : nullptr;
    ItemManager* items = scene ? scene->m_itemManager() : nullptr;
    GameItemCollector* collector = machine ? machine->m_itemCollector.Get() : nullptr;
    const engine::Collider* front = collector ? collector->_frontCollider.Get() : nullptr;
    // Checked before the coin is made, so a refused command leaves no stray coin behind. A missing
    // scene, machine or collector ends up here too, as a null front.
    if (!items || !front) throw engine::AutomationError("there is no machine yet");
    // The cast gives null both when no entity comes back and when it is not a GameItem.
    auto* coin = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::DrawCoin));
    if (!coin) throw engine::AutomationError("no draw coin could be made");
    engine::Bounds bounds = front->GetBounds();
    // Centred on the collider in x and z and 0.2 below its top, so the coin starts inside a
    // collider taller than that: with the top at 1.0 it starts at 0.8.
    items->DropItem(coin, {bounds.center.x, bounds.Max().y - 0.2f, bounds.center.z}, -1,
                    SpawnSourceType::User);
    return {{"ok", true}, {"placed", "DrawCoin"}};
}

}  // namespace

void SpinCommands::Register(engine::AutomationServer& server) {
    // The command is set on the given server but the section through a static call, which is why
    // Unregister needs no server.
    server.SetCommand("spin", &Run);
    engine::AutomationServer::SetStateSection(STATE_SECTION, &State);
}

void SpinCommands::Unregister() {
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

}  // namespace TavrelGame::GameShuvel
