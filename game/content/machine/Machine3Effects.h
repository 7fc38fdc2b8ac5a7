#pragma once
#include "engine/math/Vector3.h"

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

class Blast;
class CameraShake;
class ComboManager;
class ExtraReward;
class EffectManager;
class Machine_Explosion;
class MainHud;
class RewardManager;

namespace Content {

// The machine scene's bonus effects and the managers the board's entities
// need: the effect manager with the places its effects appear, the blast meter
// with the earthquake's start at the front edge, the machine explosion under
// the middle of the table, the reward draws, the entity builders (experience coins, prizes),
// the plain-node pools and the prize draw.
class Machine3Effects {
public:
    struct Parts {
        EffectManager* effects = nullptr;
        Blast* blast = nullptr;
        Machine_Explosion* explosion = nullptr;
        ComboManager* combo = nullptr;
        ExtraReward* extraReward = nullptr;
        RewardManager* rewards = nullptr;
    };

    // The stage thresholds of the blast meter: a fifth of it for a light blast, half for a strong one,
    // all of it for the strongest.
    static constexpr float BLAST_LEVELS[] = {0, 0.2f, 0.5f, 1.0f};
    // An earthquake's impulse at power 1: a coin weighs 1 here, and the strongest earthquake (power 0.9)
    // throws one about two coins' thickness high and a coin's width back, so that the heap is seen to jump.
    static constexpr engine::Vector3 EARTHQUAKE_VELOCITY{0, 2.0f, -2.0f};
    static constexpr float EXPLOSION_FORCE = 250;
    static constexpr float EXPLOSION_RADIUS = 4;

    static Parts Build(engine::Node* root, CameraShake* cameraShake);
    // Points the coin and gem flights at the HUD's wallet icons.
    static void ConnectHud(EffectManager* effects, MainHud* hud);
};

}  // namespace Content
}  // namespace TavrelGame::GameShuvel
