/*
 * Makes the screens by calling the builder of each in turn. The prize panel has to come first,
 * since the shop is handed its background and the node it hangs from; the later builders take
 * nothing from one another here. Register is separate because it adds a template rather than nodes
 * to the scene.
 */
#include "game/content/screens/GameScreens.h"

#include "engine/core/Node.h"
#include "game/content/screens/DailyRewardPopupScreen.h"
#include "game/content/screens/FreeAdPopupScreen.h"
#include "game/content/screens/FreeGiftPopupScreen.h"
#include "game/content/screens/GameInfoPopupScreen.h"
#include "game/content/screens/MainWindowScreen.h"
#include "game/content/screens/PrizePanelScreen.h"
#include "game/content/screens/PrizePopupScreens.h"
#include "game/content/screens/SettingsPopupScreen.h"
#include "game/content/screens/ShopScreens.h"
#include "game/content/screens/SpinMachineScreen.h"
#include "game/content/screens/SpinShopPopupScreen.h"
#include "game/hud/UIPrizePanel.h"

namespace TavrelGame::GameShuvel {

void GameScreens::Build(MainHud* hud, engine::Camera* tableCamera) {
    PrizePanelScreen::Parts prizes = PrizePanelScreen::Build(hud, tableCamera);
    // The shop receives the prize panel's parent, so its panels can be siblings of that one.
    // Without a prize panel it is given null.
    ShopScreens::Build(hud, prizes.panel ? prizes.panel->GetNode()->GetParent() : nullptr, prizes.background);
    MainWindowScreen::BuildManager();
    PrizePopupScreens::BuildSell();
    PrizePopupScreens::BuildInfo();
    SettingsPopupScreen::Build();
    GameInfoPopupScreen::Build();
    SpinMachineScreen::Build(hud);
    SpinShopPopupScreen::Build(hud);
    DailyRewardPopupScreen::Build();
    // The same builder makes both free-reward popups: false for coins, true for gems.
    FreeAdPopupScreen::Build(false);
    FreeAdPopupScreen::Build(true);
    FreeGiftPopupScreen::Build();
}

void GameScreens::Register() {
    MainWindowScreen::Register();
}

}  // namespace TavrelGame::GameShuvel
