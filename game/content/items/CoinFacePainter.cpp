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

// A canvas that either paints colours or, for the relief, heights (red 0 low to 1 high): painted
// shadows are left out of the relief, where the light makes its own.
struct Face {
    ImageCanvas& c;
    bool relief;
};

// An emblem is drawn twice: a dark copy shifted down-right, then the emblem,
// which gives it the stamped look of a minted coin.
template <typename Draw>
void Stamped(const Face& f, Draw draw, Color color) {
    if (!f.relief) draw(Vector2{2.0f, 2.5f}, Darker(color, 0.45f).WithAlpha(0.55f));
    draw(Vector2{0, 0}, color);
}

// Works on its own copy, so DrawGem can still stroke the unshifted outline after stamping it.
std::vector<Vector2> Shift(std::vector<Vector2> points, Vector2 by) {
    for (Vector2& p : points)
        p += by;
    return points;
}

void DrawStar(const Face& f, Color color, int points, float outer, float inner) {
    ImageCanvas& c = f.c;
    Stamped(
        f, [&](Vector2 o, Color col) { c.FillStar(CENTRE + o, points, outer, inner, Paint(col)); }, color);
}

void DrawCrown(const Face& f, Color color, Color jewel) {
    ImageCanvas& c = f.c;
    const std::vector<Vector2> crown = {{30, 84}, {26, 44},  {46, 62}, {64, 36},
                                        {82, 62}, {102, 44}, {98, 84}};
    Stamped(
        f, [&](Vector2 o, Color col) { c.FillPolygon(Shift(crown, o), Paint(col)); }, color);
    c.FillRect({30, 86}, {68, 10}, Paint(color));
    for (float x : {46.0f, 64.0f, 82.0f})
        c.FillCircle({x, 74}, 5, Paint(jewel));
}

void DrawBricks(const Face& f, Color mortar, Color brick) {
    ImageCanvas& c = f.c;
    c.FillRoundedRect({28, 36}, {72, 56}, 4, Paint(mortar));
    const float w = 21, h = 12, gap = 3;
    for (int row = 0; row < 4; ++row) {
        float y = 39 + row * (h + gap);
        float x0 = (row % 2 == 0) ? 31 : 31 - (w + gap) * 0.5f;
        for (float x = x0; x < 97; x += w + gap) {
            float left = std::max(x, 31.0f), right = std::min(x + w, 97.0f);
            if (right - left > 2) c.FillRect({left, y}, {right - left, h}, Paint(brick));
        }
    }
}

void DrawGift(const Face& f, Color box, Color ribbon) {
    ImageCanvas& c = f.c;
    Stamped(
        f,
        [&](Vector2 o, Color col) {
            c.FillRoundedRect(Vector2{32, 50} + o, {64, 46}, 5, Paint(col));
        },
        box);
    c.FillRoundedRect({28, 40}, {72, 14}, 4, Paint(box));
    c.FillRect({58, 40}, {12, 56}, Paint(ribbon));
    c.FillRect({28, 44}, {72, 6}, Paint(ribbon));
    c.FillCircle({52, 34}, 9, Paint(ribbon));
    c.FillCircle({76, 34}, 9, Paint(ribbon));
    c.FillCircle({64, 40}, 6, Paint(ribbon));
}

void DrawRain(const Face& f, Color cloud, Color drop) {
    ImageCanvas& c = f.c;
    Stamped(
        f,
        [&](Vector2 o, Color col) {
            c.FillCircle(Vector2{48, 54} + o, 16, Paint(col));
            c.FillCircle(Vector2{68, 46} + o, 20, Paint(col));
            c.FillCircle(Vector2{86, 56} + o, 14, Paint(col));
            c.FillRoundedRect(Vector2{34, 54} + o, {64, 16}, 8, Paint(col));
        },
        cloud);
    for (Vector2 p : {Vector2{46, 86}, Vector2{64, 94}, Vector2{82, 86}}) {
        c.FillCircle(p, 6, Paint(drop));
        c.FillPolygon({p + Vector2{-5.5f, -2}, p + Vector2{0, -13}, p + Vector2{5.5f, -2}}, Paint(drop));
    }
}

void DrawGem(const Face& f, Color gem, Color shine) {
    ImageCanvas& c = f.c;
    const std::vector<Vector2> outline = {{40, 50}, {52, 36}, {76, 36}, {88, 50}, {64, 96}};
    Stamped(
        f, [&](Vector2 o, Color col) { c.FillPolygon(Shift(outline, o), Paint(col)); }, gem);
    c.FillPolygon({{40, 50}, {88, 50}, {64, 96}}, Paint(Darker(gem, 0.8f)));
    c.FillPolygon({{52, 36}, {64, 50}, {76, 36}}, Paint(shine));
    c.StrokePolygon(outline, 2, Paint(shine));
    c.DrawLine({40, 50}, {88, 50}, 2, Paint(shine));
}

void DrawSeven(const Face& f, Color fill, Color outline) {
    ImageCanvas& c = f.c;
    const std::vector<Vector2> seven = {{38, 34}, {92, 34}, {92, 46}, {66, 96}, {50, 96}, {74, 48}, {38, 48}};
    if (!f.relief) c.FillPolygon(Shift(seven, {2, 3}), Paint(Darker(fill, 0.4f).WithAlpha(0.6f)));
    c.FillPolygon(seven, Paint(fill));
    c.StrokePolygon(seven, 3, Paint(outline));
}

void DrawCoinStack(const Face& f, Color gold, Color edge) {
    ImageCanvas& c = f.c;
    for (Vector2 p : {Vector2{48, 76}, Vector2{80, 76}, Vector2{64, 50}}) {
        if (!f.relief) c.FillCircle(p + Vector2{1.5f, 2}, 17, Paint(Darker(edge, 0.5f).WithAlpha(0.6f)));
        c.FillCircle(p, 17, Paint(edge));
        c.FillCircle(p, 13, Paint(gold));
        c.FillStar(p, 5, 7, 3, Paint(edge));
    }
}

void DrawText(const Face& f, const std::string& text, Color fill, Color outline) {
    ImageCanvas& c = f.c;
    std::shared_ptr<engine::Font> font = engine::Font::Default(true);
    if (!font || text.empty()) {
        DrawStar(f, fill, 5, 30, 13);
        return;
    }
    // The longest label still fits inside the inner ring.
    float size = text.size() <= 1 ? 64.0f : (text.size() == 2 ? 54.0f : 42.0f);
    for (Vector2 o : {Vector2{-2, 0}, Vector2{2, 0}, Vector2{0, -2}, Vector2{0, 2}, Vector2{2, 2.5f}})
        if (!f.relief || o.x == 0 || o.y == 0)
            c.DrawTextAligned(*font, text, CENTRE + o, size, Paint(outline));
    c.DrawTextAligned(*font, text, CENTRE, size, Paint(fill));
}

using Emblem = CoinFacePainter::Emblem;

void DrawEmblem(const Face& f, const CoinFacePainter::Style& style) {
    ImageCanvas& c = f.c;
    switch (style.emblem) {
        case Emblem::None:
            break;
        case Emblem::Star:
            DrawStar(f, style.emblemColor, 5, 34, 15);
            break;
        case Emblem::Crown:
            DrawCrown(f, style.emblemColor, style.accentColor);
            break;
        case Emblem::Bricks:
            DrawBricks(f, style.accentColor, style.emblemColor);
            break;
        case Emblem::Gift:
            DrawGift(f, style.emblemColor, style.accentColor);
            break;
        case Emblem::Rain:
            DrawRain(f, style.emblemColor, style.accentColor);
            break;
        case Emblem::Gem:
            DrawGem(f, style.emblemColor, style.accentColor);
            break;
        case Emblem::Burst:
            DrawStar(f, style.emblemColor, 12, 38, 20);
            c.FillStar(CENTRE, 5, 16, 7, engine::Paint(style.accentColor));
            break;
        case Emblem::Seven:
            DrawSeven(f, style.emblemColor, style.accentColor);
            break;
        case Emblem::CoinStack:
            DrawCoinStack(f, style.emblemColor, style.accentColor);
            break;
        case Emblem::Text:
            DrawText(f, style.text, style.emblemColor, style.accentColor);
            break;
    }
}

Color Height(float h) {
    return {h, h, h, 1};
}

}  // namespace

engine::Image CoinFacePainter::Paint(const Style& style) {
    ImageCanvas c(SIZE, SIZE, style.rim);
    // The face disc, then a darker groove inside the lip and a light line on the inner ring, where the
    // relief's slopes turn from the light.
    c.FillCircle(CENTRE, C - 3,
                 engine::Paint::Radial(CENTRE - Vector2{12, 14}, C, style.faceCentre, style.faceEdge));
    c.StrokeCircle(CENTRE, LIP_INNER - 1.5f, 3, engine::Paint(Darker(style.rim, 0.85f)));
    c.StrokeCircle(CENTRE, INNER_RING, 2.5f, engine::Paint(Darker(style.faceEdge, 0.8f)));
    DrawEmblem({c, false}, style);
    // A soft highlight across the upper left, the same on every coin.
    c.FillCircle({44, 40}, 26, engine::Paint::Radial({44, 40}, 26, Color(1, 1, 1, 0.22f), Color(1, 1, 1, 0)));
    return c.TakeImage();
}

engine::Image CoinFacePainter::PaintRelief(const Style& style) {
    // The lip stands highest, from its inner wall out over the rim band (whose bevel the mesh shades) to
    // the edge, so the edge's texels stay flat; the field lies low, the inner ring and the emblem rise
    // from it, the emblem's second colour a little higher still (brick mortar lower).
    ImageCanvas c(SIZE, SIZE, Height(1));
    c.FillCircle(CENTRE, LIP_INNER, engine::Paint(Height(FIELD_HEIGHT)));
    c.StrokeCircle(CENTRE, INNER_RING, 3, engine::Paint(Height(0.62f)));
    Style heights = style;
    heights.emblemColor = Height(0.78f);
    heights.accentColor = Height(style.emblem == Emblem::Bricks ? 0.55f : 0.92f);
    DrawEmblem({c, true}, heights);
    // Soften every step into a slope a texel or two wide, as a die's edges are.
    engine::Image image = c.TakeImage();
    for (int pass = 0; pass < 2; ++pass) {
        engine::Image blurred = image;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                float sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        sum +=
                            image.GetPixel(std::clamp(x + dx, 0, SIZE - 1), std::clamp(y + dy, 0, SIZE - 1))
                                .r;
                blurred.SetPixel(x, y, Height(sum / 9));
            }
        image = std::move(blurred);
    }
    return image;
}

}  // namespace TavrelGame::GameShuvel::Content
