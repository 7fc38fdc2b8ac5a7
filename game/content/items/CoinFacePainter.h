#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Image.h"

namespace TavrelGame::GameShuvel::Content {

// Paints the face texture of a coin: a rim, a face with a soft radial shine
// and an emblem in the middle, so that each kind of coin reads at a glance
// from above; and its relief, from which the coin's normal map is baked, so
// the minted lip, ring and emblem catch the light without triangles of their
// own. The coin mesh maps the whole square onto each face and the square's
// border onto the edge, so the border carries the rim colour.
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
    // Radii on the face, in texels: where the lip's inner wall and the inner ring lie. The lip runs
    // from LIP_INNER out to the edge; the mesh's bevel band starts further out.
    static constexpr float LIP_INNER = 54.5f;
    static constexpr float INNER_RING = 46.0f;
    static constexpr float FIELD_HEIGHT = 0.3f;

    static engine::Image Paint(const Style& style);
    // The face's relief as heights (red, 0 low to 1 high) for its normal map: the lip, the inner ring
    // and the emblem standing out of the field, the edge's border flat.
    static engine::Image PaintRelief(const Style& style);
};

}  // namespace TavrelGame::GameShuvel::Content
