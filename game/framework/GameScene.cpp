/*
 * The default start routine finishes at once, without waiting a frame.
 */
#include "game/framework/GameScene.h"

namespace TavrelGame::SM {

engine::Routine GameScene::StartGame() {
    co_return;
}

}  // namespace TavrelGame::SM
