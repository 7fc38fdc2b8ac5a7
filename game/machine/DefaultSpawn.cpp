/*
 * Lays out a board by creating items and registering them as already lying on it, without a drop.
 * Gold coins fill rows along z, each row from the middle outwards; the specials share one line
 * whose z is taken from the last grid row. Both go through Place, whose result decides what is
 * counted. Spawning does not remove what is there, so a fresh layout needs ClearScene first.
 */
#include "game/machine/DefaultSpawn.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/Finder.h"
#include "game/framework/RandomHelper.h"
#include "game/machine/ExpCoin.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"
#include "game/machine/PrizeItem.h"

namespace TavrelGame::GameShuvel {

ItemManager* DefaultSpawn::FindItemManager() const {
    ItemManager* items = Finder::FindObjectInCached<ItemManager>();
    if (!items) engine::Log::Warning("DefaultSpawn: no item manager in the scene");
    return items;
}

void DefaultSpawn::ClearScene() {
    ItemManager* items = FindItemManager();
    if (!items) return;
    // Destroying unlinks the item, so the list is copied first.
    std::vector<engine::Ref<GameItem>> onBoard;
    for (GameItem* item : items->GetOnBoardItemList())
        onBoard.emplace_back(item);
    // Each reference is resolved just before use, so an item that is gone by its turn is skipped.
    for (const engine::Ref<GameItem>& item : onBoard)
        if (GameItem* live = item.Get()) items->DestroyGameItem(live);
}

// The item is moved before it is registered, so the manager receives it at its final place. A null
// item or a missing manager gives false, and the callers leave it out of their count.
bool DefaultSpawn::Place(GameItem* item, const engine::Vector3& position) {
    ItemManager* items = FindItemManager();
    if (!item || !items) return false;
    item->GetNode()->SetPosition(position);
    items->AddOnBoardGameItem(item);
    return true;
}

// Steps through the same rows as the grid loop and keeps the last one. With the default sizes and
// the node at z = 0 the step is 1.1, the rows are at -1 and 0.1, and the result is 0.1.
float DefaultSpawn::LastRowZ() const {
    float step = 2 * _coinRadius + _padding;
    float z0 = GetNode()->GetPosition().z - _regionDeep / 2;
    float last = z0;
    for (float z = z0; z < z0 + _regionDeep; z += step)
        last = z;
    return last;
}

// The offsets are added after the range tests, so a shifted layer keeps the same number of coins.
int DefaultSpawn::SpawnGoldCoinGrid(float height, float xOffset, float zOffset) {
    engine::Vector3 center = GetNode()->GetPosition();
    float step = 2 * _coinRadius + _padding;
    // A step of zero or less would never carry the loops below to their ends.
    if (step <= 0) return 0;
    int placed = 0;
    auto coinAt = [&](float x, float z) {
        auto* coin = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
        if (Place(coin, {x + xOffset, height, z + zOffset})) ++placed;
    };
    for (float z = center.z - _regionDeep / 2; z < center.z + _regionDeep / 2; z += step) {
        // Columns start half a step either side of the centre, leaving one padding between the
        // middle two. With the defaults and the node at x = 0 they are at -0.55 and 0.55, as the
        // next at 1.65 is past the limit of 1; two rows make 4 coins. The limit is tested on coin
        // centres, so a rim may reach over the edge.
        for (float x = center.x - _coinRadius - _padding / 2; x > center.x - _regionWidth / 2; x -= step)
            coinAt(x, z);
        for (float x = center.x + _coinRadius + _padding / 2; x < center.x + _regionWidth / 2; x += step)
            coinAt(x, z);
    }
    return placed;
}

int DefaultSpawn::SpawnSpecials(float height) {
    float step = 2 * _coinRadius + _padding;
    float z = LastRowZ() + step - 1;
    // Items listed at the same point would start inside one another and burst
    // apart on the first physics step: the ones at x = 0 go one above the other.
    struct Special {
        EntityName entity;
        const char* name;
        float x, lift;
    };
    const Special specials[] = {
        {EntityName::RedCoin, nullptr, 0, 0.1f},  {EntityName::DrawCoin, nullptr, -1, 0.1f},
        {EntityName::RainCoin, nullptr, 1, 0.1f}, {EntityName::SilverBurstCoin, nullptr, 0, 0.3f},
        {EntityName::ExpCoin, nullptr, 0, 0.5f},  {EntityName::None, "Prize_3", 0, 0.9f},
    };
    int placed = 0;
    // An entry with a name is created by that name and its entity value is ignored.
    for (const Special& s : specials) {
        Entity* entity =
            s.name ? EntityFactory::CreateEntity(std::string(s.name)) : EntityFactory::CreateEntity(s.entity);
        auto* item = dynamic_cast<GameItem*>(entity);
        // One item that cannot be made does not stop the others; it only lowers the returned
        // count.
        if (!item) {
            engine::Log::Warning(
                engine::Str("DefaultSpawn: cannot make ", s.name ? s.name : "a special coin"));
            continue;
        }
        // A fixed kind keeps this coin's amount from depending on a random draw.
        if (auto* exp = dynamic_cast<ExpCoin*>(item)) exp->SetExpType(ExpType::Exp15);
        // Scales the draw to 0 to 3: 0.6 gives 2.4, cut to 2. The cap catches a draw of exactly 1,
        // which would give 4.
        if (auto* prize = dynamic_cast<PrizeItem*>(item))
            prize->SetPrize(
                static_cast<PrizeColor>(std::min(3, static_cast<int>(RandomHelper::Value() * 4))));
        if (Place(item, {s.x, height + s.lift, z})) ++placed;
    }
    return placed;
}

// The specials work out their row from the region fields, not from coins already placed, so
// neither half relies on the other having run.
int DefaultSpawn::SpawnDefaultGoldCoin() {
    float height = GetNode()->GetPosition().y;
    return SpawnGoldCoinGrid(height) + SpawnSpecials(height);
}

}  // namespace TavrelGame::GameShuvel
