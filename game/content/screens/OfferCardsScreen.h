#pragma once

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

class RandomPushManager;

// The offer cards' column down the HUD's left edge, under the free-video
// buttons and clear of the drop area: a slot for the special-coin offer and
// one for the promoted app, each card a bright plate with its picture, a bold
// title and a price or call tag, sliding in from the screen's edge.
class OfferCardsScreen {
public:
    static constexpr const char* NAME = "OfferColumn";

    // Builds the column under the HUD's root; the manager is on the column's node.
    static RandomPushManager* Build(engine::Node* hudRoot);
};

}  // namespace TavrelGame::GameShuvel
