#pragma once

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

class MainHud;

namespace UIPanel {
class UIPanelShareBackground;
}

// The shop, built in code: the coin shop and the gem shop on the panels'
// canvas (a top bar like the prize panel's, the packs as cards two by two, a
// banner to the other shop), and the shop's popups: the boosts, the special
// coin, the empty wallet's countdown and the beginner kit's offer.
class ShopScreens {
public:
    // The panels under `panelCanvas` over `background`, handed to the HUD; the popups as roots.
    static void Build(MainHud* hud, engine::Node* panelCanvas, UIPanel::UIPanelShareBackground* background);
};

}  // namespace TavrelGame::GameShuvel
