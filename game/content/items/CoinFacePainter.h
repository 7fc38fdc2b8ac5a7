#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Image.h"

namespace TavrelGame::GameShuvel::Content {

// Paints the face texture of a coin: a rim, a face with a soft radial shine
// and an emblem in the middle, so that each kind of coin reads at a glance
// from above. The coin mesh maps the whole square onto each face and the
// square's border onto the edge, so the border carries the rim colour.
class CoinFacePainter {
public:
    enum class Emblem { None, Star, Crown, Bricks, Gift, Rain, Gem, Burst, Seven, CoinStack, Text };

    struct Style {
        engine::Color rim;
        engine::Color faceCentre;
        engine::Color faceEdge;
        Emblem emblem = Emblem::None;
        engine::Color emblemColor = engine::Color::White();
        // The second colour of two-colour emblems (ribbons, drops, outlines).
        engine::Color accentColor = engine::Color::Black();
        // For Emblem::Text.
        std::string text;
    };

    static constexpr int SIZE = 128;

    static engine::Image Paint(const Style& style);
};

}  // namespace TavrelGame::GameShuvel::Content
