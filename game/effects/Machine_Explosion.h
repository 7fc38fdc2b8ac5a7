#pragma once
#include "engine/core/Component.h"

namespace TavrelGame::GameShuvel {

// A blast from a fixed point of the machine that throws the items around it
// away from it. No game code sets it off; scene animations may.
class Machine_Explosion : public engine::Component {
public:
    // At most this many items are thrown by one explosion.
    static constexpr int MAX_ITEMS = 256;

    // --- set with the scene ---
    float m_explosionForce = 0;
    float m_explosionRadius = 0;

    // Throws every item within m_explosionRadius of this node, once; the number of items thrown.
    int StartExplosion();
};

}  // namespace TavrelGame::GameShuvel
