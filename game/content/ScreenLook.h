#pragma once
#include <array>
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
    // The prizes' four colours in PrizeColor order, as the prize sheet paints them.
    static constexpr std::array<engine::Color, 4> PRIZE_COLORS = {
        engine::Color::FromHex(0x2f7bea), engine::Color::FromHex(0x8e3fd6), engine::Color::FromHex(0xe53935),
        engine::Color::FromHex(0x2eaf4f)};

    // A sprite of the built-in set (a plain colour without one) that lets taps through to what lies behind.
    static engine::UIImage* Picture(engine::Node* parent, const std::string& name, const char* sprite,
                                    engine::Vector2 size, engine::Color tint, engine::Vector2 at);
};

}  // namespace TavrelGame::GameShuvel
