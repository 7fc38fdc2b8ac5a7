#include "game/content/screens/GameScreens.h"

#include "game/content/screens/GameInfoPopupScreen.h"
#include "game/content/screens/SettingsPopupScreen.h"

namespace TavrelGame::GameShuvel {

void GameScreens::Build() {
    SettingsPopupScreen::Build();
    GameInfoPopupScreen::Build();
}

}  // namespace TavrelGame::GameShuvel
