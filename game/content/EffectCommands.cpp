/*
 * Turns one JSON command into one piece of board work. Run makes sure that exactly one kind of
 * work is named and hands its argument to the matching helper. The queueing helpers return a task,
 * whose name goes into the answer, while Place lets an item fall at once and answers for itself. A
 * bad argument or a scene object that cannot be found throws an AutomationError before anything is
 * queued or dropped.
 */
#include "game/content/EffectCommands.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Node.h"
#include "game/content/machine/Machine3Layout.h"
#include "game/effects/Blast.h"
#include "game/effects/EffectManager.h"
#include "game/effects/ItemDropQueue.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/EntityNameUtil.h"
#include "game/framework/Finder.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

namespace {

using Json = engine::AutomationServer::Json;

// Throws rather than returning null, so callers use the result unchecked.
ItemDropQueue* Drops() {
    ItemDropQueue* drops = Finder::FindObjectInCached<ItemDropQueue>();
    if (!drops) throw engine::AutomationError("there is no drop queue yet");
    return drops;
}

// The member must exist, which Run has checked with contains. The result refers into the command
// itself and is valid only as long as that is.
const std::string& Text(const Json& c, const char* member) {
    if (!c[member].is_string())
        throw engine::AutomationError(engine::Str("\"", member, "\" must be a string"));
    return c[member].get_ref<const std::string&>();
}

// The build information of a coin named as the catalogue names it.
std::shared_ptr<EntityBuildInfo> Coin(const std::string& name) {
    std::optional<EntityName> entity = EntityNameUtil::NameToEntityName(name);
    // None and End are values of the enum but no coins, so they are refused like an unknown name.
    if (!entity || *entity == EntityName::None || *entity == EntityName::End)
        throw engine::AutomationError("no coin named \"" + name + "\" in the catalogue");
    auto info = std::make_shared<EntityBuildInfo>();
    info->prefabName = *entity;
    return info;
}

// The three fixed kinds are tried first and anything else is taken for a coin's name, so a
// misspelt kind is reported as an unknown coin.
std::shared_ptr<TaskItem> QueueDrop(const std::string& kind) {
    if (kind == "GiantGoldCoin") return Drops()->DropGiantGoldCoin();
    if (kind == "RandomPrize") return Drops()->DropRandomPrize(false, false);
    if (kind == "BonusBox") return Drops()->DropBonusBox();
    return Drops()->DropNormalCoin(Coin(kind), true, true);
}

std::shared_ptr<TaskItem> QueueEarthquake(const Json& level) {
    // The type is tested first, since get<int> would cut 2.5 down to 2 and let it through.
    if (!level.is_number_integer() || level.get<int>() < 1 || level.get<int>() > Blast::MAX_STAGE)
        throw engine::AutomationError("\"earthquake\" must be a level from 1 to 3");
    EffectManager* effects = EffectManager::Instance();
    const Blast* blast = Finder::FindObjectInCached<Blast>();
    if (!effects || !blast) throw engine::AutomationError("there is no effect manager yet");
    return effects->DoEarthquarkEffect(blast->m_blastEffectStartPoint.Get(), level.get<int>());
}

std::shared_ptr<TaskItem> QueueEffect(const std::string& kind) {
    if (kind == "CoinShower") return Drops()->ShowCoinShowerEffect();
    if (kind == "SilverBurst") return Drops()->ShowSilverBurstEffect();
    if (kind == "Gift") return Drops()->DropGiftCoin();
    throw engine::AutomationError("\"effect\" must be \"CoinShower\", \"SilverBurst\" or \"Gift\"");
}

// Lets the item fall just past the middle of the front edge, into the front collector: collected and paid.
Json Place(const std::string& name) {
    // Board and name are checked before the entity is made, so neither error leaves an entity
    // behind.
    ItemManager* items = Finder::FindObjectInCached<ItemManager>();
    if (!items) throw engine::AutomationError("there is no board yet");
    std::shared_ptr<EntityBuildInfo> info = Coin(name);
    Entity* entity = EntityFactory::CreateEntity(info.get());
    auto* item = dynamic_cast<GameItem*>(entity);
    // The cast also gives null for a null entity, hence the second test; an entity of another type
    // is destroyed before the throw.
    if (!item) {
        if (entity) EntityFactory::DestroyEntity(entity);
        throw engine::AutomationError("\"" + name + "\" is no board item");
    }
    // Both are offsets: with the front edge at z 2, the item would start at z 2.6.
    constexpr float PAST_EDGE = 0.6f, ABOVE_TABLE = 0.4f;
    items->DropItem(item, {0, ABOVE_TABLE, Content::Machine3Layout::TABLE_FRONT_Z + PAST_EDGE}, 0,
                    SpawnSourceType::User);
    return {{"ok", true}, {"placed", name}, {"instance", item->InstanceNum}};
}

Json Run(const Json& c) {
    const char* kinds[] = {"earthquake", "drop", "convert", "effect", "place"};
    int given = 0;
    // Each key present adds 1, whatever its value: "drop" together with "effect" makes 2 and is
    // refused, as is 0.
    for (const char* kind : kinds)
        given += int(c.contains(kind));
    if (given != 1)
        throw engine::AutomationError(
            "give one of \"earthquake\", \"drop\", \"convert\", \"effect\" and \"place\"");
    if (c.contains("place")) return Place(Text(c, "place"));
    std::shared_ptr<TaskItem> task;
    if (c.contains("earthquake"))
        task = QueueEarthquake(c["earthquake"]);
    else if (c.contains("drop"))
        task = QueueDrop(Text(c, "drop"));
    else if (c.contains("effect"))
        task = QueueEffect(Text(c, "effect"));
    else
        task = Drops()->ConvertRandomGoldCoinToCoin(Coin(Text(c, "convert")));
    // Without a task "queued" is null, while "ok" stays true.
    return {{"ok", true}, {"queued", task ? Json(task->Name) : Json()}};
}

}  // namespace

void EffectCommands::Register(engine::AutomationServer& server) {
    server.SetCommand("queue", &Run);
}

}  // namespace TavrelGame::GameShuvel
