#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace TavrelGame::GameShuvel {

class GameItem;
class ItemManager;

// An authoring tool that lays out a default board: a grid of gold coins
// centred on its node, then a few specials in front of it. tools/settle-board
// lets such a layout come to rest and writes it as the default board.
class DefaultSpawn : public engine::Component {
public:
    float _regionWidth = 2;
    float _regionDeep = 2;
    float _coinRadius = 0.5f;
    float _padding = 0.1f;
    std::string _machineName = "Default";

    // Removes every item lying on the table, first to last.
    void ClearScene();
    // The gold-coin grid and the specials; returns how many items it placed.
    int SpawnDefaultGoldCoin();
    // The grid alone, at `height` (a layer of the heap); returns how many coins it placed.
    int SpawnGoldCoinGrid(float height, float xOffset = 0, float zOffset = 0);
    // The specials in front of the grid; returns how many it placed.
    int SpawnSpecials(float height);

private:
    ItemManager* FindItemManager() const;
    bool Place(GameItem* item, const engine::Vector3& position);
    float LastRowZ() const;
};

}  // namespace TavrelGame::GameShuvel
