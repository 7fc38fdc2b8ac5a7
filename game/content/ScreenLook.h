#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Node;
class UIImage;
}  // namespace engine

namespace TavrelGame::GameShuvel {

// What the game's screens share in their looks: the HUD's palette, and
// pictures that show without catching taps.
class ScreenLook {
public:
    // The dark violet of the HUD's pills and badges, a little see-through.
    static constexpr engine::Color INK = engine::Color::FromHex(0x2a1f4f, 0.82f);
    // The gold of coins and gains.
    static constexpr engine::Color GOLD = engine::Color::FromHex(0xffd75a);

    // A sprite of the built-in set (a plain colour without one) that lets taps through to what lies behind.
    static engine::UIImage* Picture(engine::Node* parent, const std::string& name, const char* sprite,
                                    engine::Vector2 size, engine::Color tint, engine::Vector2 at);
};

}  // namespace TavrelGame::GameShuvel
