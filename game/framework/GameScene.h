#pragma once
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace TavrelGame::SM {

// Base of the scene controllers: the component that marks the root node of a
// loader's scene. The loader starts StartGame on it once the scene is there.
class GameScene : public engine::Component {
public:
    virtual engine::Routine StartGame();
};

}  // namespace TavrelGame::SM
