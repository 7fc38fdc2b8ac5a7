#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

class GameItemCollector;
class Pusher;

// Names the machine and points to its parts. The machine file and the
// default board are named after m_machineName.
class Machine : public engine::Component {
public:
    std::string m_machineName;
    engine::Ref<Pusher> m_pusher;
    engine::Ref<GameItemCollector> m_itemCollector;
    // The water surface below the table: splashes are placed at its height.
    engine::Ref<engine::Node> m_waterTr;
    // Its height is the table's surface: items below it are not saved.
    engine::Ref<engine::Node> m_flatHeightTr;

    virtual void InitMachine() {}
    virtual void CloseMachine() {}
};

}  // namespace TavrelGame::GameShuvel
