#pragma once

namespace TavrelGame {

// Numbers the spawns of a run: 0, 1, 2, ...
class ObjectID {
public:
    static int NextID();
    static int m_currentId();
};

}  // namespace TavrelGame
