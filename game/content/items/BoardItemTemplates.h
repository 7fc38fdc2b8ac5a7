#pragma once
#include <string>
#include <vector>

#include "game/framework/EntityName.h"
#include "game/framework/GameItemGroup.h"
#include "game/framework/GameItemType.h"

namespace TavrelGame::GameShuvel::Content {

// The object templates of every board item: gold and special coins, prizes,
// puzzle pieces and the bonus box, with their group, type, rewards, masses,
// drags and physics materials. The entity catalogue names them by path
// ("DB/EntityPrefabDB" holds their pool sizes); they must be registered
// before the catalogue is first read.
class BoardItemTemplates {
public:
    // The tuning of one template, as the authored-values table lists it.
    struct Tuning {
        std::string path;
        EntityName entityName = EntityName::None;
        GameItemGroup group = GameItemGroup::Invalid;
        GameItemType type = GameItemType::GoldCoin;
        int awardCoin = 0;
        int awardExp = 0;
        float onBoardMass = 1;
        float onBoardDrag = 0;
        float droppingMass = 1;
        float droppingDrag = 0;
        float angularDrag = 0;
    };

    // The physics layer of board items.
    static constexpr const char* ITEM_LAYER_NAME = "DroppableItem";

    // Registers every board-item template once per process; later calls do nothing.
    static void Register();
    // Every board-item template, in catalogue order.
    static const std::vector<Tuning>& Tunings();
    // The layer board items are put on: "DroppableItem", named on layer 11 when no layer has that name yet.
    static int ItemLayer();
};

}  // namespace TavrelGame::GameShuvel::Content
