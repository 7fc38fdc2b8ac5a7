/*
 * Draws a coin face as layers, later ones covering earlier ones: rim colour, face disc, two rings,
 * the style's emblem and a final highlight. Paint runs that sequence and passes the canvas to the
 * matching emblem helper, which works in pixels with y growing downwards. Helpers that use Stamped
 * give it a callback that must add the offset to its shape, since the shadow is the same shape
 * drawn again. No state is kept between calls.
 */
#include "game/content/items/CoinFacePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Font.h"
#include "engine/render/ImageCanvas.h"

namespace TavrelGame::GameShuvel::Content {

namespace {

using engine::Color;
using engine::ImageCanvas;
using engine::Paint;
using engine::Vector2;

// Half the side, 64 pixels, is both the centre coordinate and the outer radius. The rings follow
// SIZE, but outlines such as the crown are fixed numbers for a 128-pixel square, so changing SIZE
// means redrawing them.
constexpr float C = CoinFacePainter::SIZE * 0.5f;
const Vector2 CENTRE{C, C};

// Alpha is left alone, so a factor below 1 darkens a colour without making it more see-through.
Color Darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// An emblem is drawn twice: a dark copy shifted down-right, then the emblem,
// which gives it the stamped look of a minted coin.
template <typename Draw>
void Stamped(Draw draw, Color color) {
    draw(Vector2{2.0f, 2.5f}, Darker(color, 0.45f).WithAlpha(0.55f));
    draw(Vector2{0, 0}, color);
}

// Works on its own copy, so DrawGem can still stroke the unshifted outline after stamping it.
std::vector<Vector2> Shift(std::vector<Vector2> points, Vector2 by) {
    for (Vector2& p : points)
        p += by;
    return points;
}

void DrawStar(ImageCanvas& c, Color color, int points, float outer, float inner) {
    Stamped([&](Vector2 o, Color col) { c.FillStar(CENTRE + o, points, outer, inner, Paint(col)); }, color);
}

void DrawCrown(ImageCanvas& c, Color color, Color jewel) {
    const std::vector<Vector2> crown = {{30, 84}, {26, 44},  {46, 62}, {64, 36},
                                        {82, 62}, {102, 44}, {98, 84}};
    Stamped([&](Vector2 o, Color col) { c.FillPolygon(Shift(crown, o), Paint(col)); }, color);
    c.FillRect({30, 86}, {68, 10}, Paint(color));
    for (float x : {46.0f, 64.0f, 82.0f})
        c.FillCircle({x, 74}, 5, Paint(jewel));
}

void DrawBricks(ImageCanvas& c, Color mortar, Color brick) {
    c.FillRoundedRect({28, 36}, {72, 56}, 4, Paint(mortar));
    const float w = 21, h = 12, gap = 3;
    for (int row = 0; row < 4; ++row) {
        float y = 39 + row * (h + gap);
        // Odd rows start half a brick pitch to the left, (21 + 3) / 2 = 12. Their first brick
        // would span 19 to 40 and is clipped to 31 to 40; their last, 91 to 112, is cut to 91 to
        // 97.
        float x0 = (row % 2 == 0) ? 31 : 31 - (w + gap) * 0.5f;
        for (float x = x0; x < 97; x += w + gap) {
            float left = std::max(x, 31.0f), right = std::min(x + w, 97.0f);
            if (right - left > 2) c.FillRect({left, y}, {right - left, h}, Paint(brick));
        }
    }
}

void DrawGift(ImageCanvas& c, Color box, Color ribbon) {
    Stamped(
        [&](Vector2 o, Color col) {
            c.FillRoundedRect(Vector2{32, 50} + o, {64, 46}, 5, Paint(col));
        },
        box);
    // The lid overlaps the top four pixels of the box, 50 to 54, and must come before the ribbon
    // that crosses both.
    c.FillRoundedRect({28, 40}, {72, 14}, 4, Paint(box));
    c.FillRect({58, 40}, {12, 56}, Paint(ribbon));
    c.FillRect({28, 44}, {72, 6}, Paint(ribbon));
    c.FillCircle({52, 34}, 9, Paint(ribbon));
    c.FillCircle({76, 34}, 9, Paint(ribbon));
    c.FillCircle({64, 40}, 6, Paint(ribbon));
}

void DrawRain(ImageCanvas& c, Color cloud, Color drop) {
    Stamped(
        [&](Vector2 o, Color col) {
            c.FillCircle(Vector2{48, 54} + o, 16, Paint(col));
            c.FillCircle(Vector2{68, 46} + o, 20, Paint(col));
            c.FillCircle(Vector2{86, 56} + o, 14, Paint(col));
            c.FillRoundedRect(Vector2{34, 54} + o, {64, 16}, 8, Paint(col));
        },
        cloud);
    for (Vector2 p : {Vector2{46, 86}, Vector2{64, 94}, Vector2{82, 86}}) {
        c.FillCircle(p, 6, Paint(drop));
        // The triangle turns the round drop into a teardrop. For the drop at y 86 the tip is at
        // 73, and the base at 84 is 11 wide, just inside the circle's width there, so no corner
        // sticks out.
        c.FillPolygon({p + Vector2{-5.5f, -2}, p + Vector2{0, -13}, p + Vector2{5.5f, -2}}, Paint(drop));
    }
}

void DrawGem(ImageCanvas& c, Color gem, Color shine) {
    const std::vector<Vector2> outline = {{40, 50}, {52, 36}, {76, 36}, {88, 50}, {64, 96}};
    Stamped([&](Vector2 o, Color col) { c.FillPolygon(Shift(outline, o), Paint(col)); }, gem);
    c.FillPolygon({{40, 50}, {88, 50}, {64, 96}}, Paint(Darker(gem, 0.8f)));
    c.FillPolygon({{52, 36}, {64, 50}, {76, 36}}, Paint(shine));
    c.StrokePolygon(outline, 2, Paint(shine));
    c.DrawLine({40, 50}, {88, 50}, 2, Paint(shine));
}

void DrawSeven(ImageCanvas& c, Color fill, Color outline) {
    const std::vector<Vector2> seven = {{38, 34}, {92, 34}, {92, 46}, {66, 96}, {50, 96}, {74, 48}, {38, 48}};
    c.FillPolygon(Shift(seven, {2, 3}), Paint(Darker(fill, 0.4f).WithAlpha(0.6f)));
    c.FillPolygon(seven, Paint(fill));
    c.StrokePolygon(seven, 3, Paint(outline));
}

void DrawCoinStack(ImageCanvas& c, Color gold, Color edge) {
    // Each coin is finished, shadow included, before the next one, so the top coin at (64, 50)
    // casts its shadow on the two below. Stamped around the whole loop would put every shadow
    // beneath every coin.
    for (Vector2 p : {Vector2{48, 76}, Vector2{80, 76}, Vector2{64, 50}}) {
        c.FillCircle(p + Vector2{1.5f, 2}, 17, Paint(Darker(edge, 0.5f).WithAlpha(0.6f)));
        c.FillCircle(p, 17, Paint(edge));
        c.FillCircle(p, 13, Paint(gold));
        c.FillStar(p, 5, 7, 3, Paint(edge));
    }
}

void DrawText(ImageCanvas& c, const std::string& text, Color fill, Color outline) {
    std::shared_ptr<engine::Font> font = engine::Font::Default(true);
    if (!font || text.empty()) {
        DrawStar(c, fill, 5, 30, 13);
        return;
    }
    // The longest label still fits inside the inner ring.
    float size = text.size() <= 1 ? 64.0f : (text.size() == 2 ? 54.0f : 42.0f);
    // Four copies, two pixels off in each direction, build the outline, and the fifth thickens it
    // down-right. The fill has to follow them or they would cover it. The size above goes by
    // bytes, so a character stored in several bytes counts more than once.
    for (Vector2 o : {Vector2{-2, 0}, Vector2{2, 0}, Vector2{0, -2}, Vector2{0, 2}, Vector2{2, 2.5f}})
        c.DrawTextAligned(*font, text, CENTRE + o, size, Paint(outline));
    c.DrawTextAligned(*font, text, CENTRE, size, Paint(fill));
}

}  // namespace

// The drawing type is spelled engine::Paint in this function because the plain name would find the
// function itself.
engine::Image CoinFacePainter::Paint(const Style& style) {
    ImageCanvas c(SIZE, SIZE, style.rim);
    // The face disc, then a darker groove and a light ring inside it, as the
    // mesh's raised lip and inner ring catch the light.
    c.FillCircle(CENTRE, C - 3,
                 engine::Paint::Radial(CENTRE - Vector2{12, 14}, C, style.faceCentre, style.faceEdge));
    c.StrokeCircle(CENTRE, C - 6, 3, engine::Paint(Darker(style.rim, 0.85f)));
    c.StrokeCircle(CENTRE, C - 18, 2.5f, engine::Paint(Darker(style.faceEdge, 0.8f)));
    switch (style.emblem) {
        case Emblem::None:
            break;
        case Emblem::Star:
            DrawStar(c, style.emblemColor, 5, 34, 15);
            break;
        case Emblem::Crown:
            DrawCrown(c, style.emblemColor, style.accentColor);
            break;
        case Emblem::Bricks:
            // DrawBricks takes the mortar first, so the accent colour precedes the emblem colour
            // here, unlike in the other two-colour calls.
            DrawBricks(c, style.accentColor, style.emblemColor);
            break;
        case Emblem::Gift:
            DrawGift(c, style.emblemColor, style.accentColor);
            break;
        case Emblem::Rain:
            DrawRain(c, style.emblemColor, style.accentColor);
            break;
        case Emblem::Gem:
            DrawGem(c, style.emblemColor, style.accentColor);
            break;
        case Emblem::Burst:
            DrawStar(c, style.emblemColor, 12, 38, 20);
            c.FillStar(CENTRE, 5, 16, 7, engine::Paint(style.accentColor));
            break;
        case Emblem::Seven:
            DrawSeven(c, style.emblemColor, style.accentColor);
            break;
        case Emblem::CoinStack:
            DrawCoinStack(c, style.emblemColor, style.accentColor);
            break;
        case Emblem::Text:
            DrawText(c, style.text, style.emblemColor, style.accentColor);
            break;
    }
    // A soft highlight across the upper left, the same on every coin.
    c.FillCircle({44, 40}, 26, engine::Paint::Radial({44, 40}, 26, Color(1, 1, 1, 0.22f), Color(1, 1, 1, 0)));
    return c.TakeImage();
}

}  // namespace TavrelGame::GameShuvel::Content
