/*
 * Paints a word as a sprite in code, out of one mask. The text drawn in white gives each pixel's
 * coverage, that coverage grown by a few pixels gives the outline, and the outline read from some
 * rows higher gives the shadow. Word lays shadow, outline and fill over each other per pixel and
 * hands the picture to SpriteSet. Finished sprites stay in a map by name with the UI atlas
 * generation they were made under, so a new generation makes the next call paint again.
 */
#include "game/content/screens/PraiseArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/gui/SpriteSet.h"
#include "engine/render/Font.h"
#include "engine/render/ImageCanvas.h"
#include "engine/render/ui/UIAtlas.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;

constexpr int OUTLINE = 11;  // pixels
constexpr int SHADOW_DROP = 7;
constexpr int MARGIN = OUTLINE + 3;

// Straight-alpha "over".
Color Over(const Color& top, const Color& under) {
    float a = top.a + under.a * (1 - top.a);
    // Two clear colours would otherwise divide by zero below.
    if (a <= 0) return Color::Clear();
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// The coverage of `mask` grown by `radius` in every direction (the outline's shape): the most of it
// under a ring of shifted copies.
std::vector<float> Grow(const std::vector<float>& mask, int w, int h, int radius) {
    std::vector<float> out(mask);
    std::vector<std::pair<int, int>> shifts;
    // With a radius of 11 the rings lie at 5.5 and 11 pixels; the inner one fills what the outer
    // copies of a thin stroke would leave open.
    for (int ring = 1; ring <= 2; ++ring) {
        float r = static_cast<float>(radius) * static_cast<float>(ring) / 2;
        int steps = ring == 1 ? 12 : 24;
        for (int i = 0; i < steps; ++i) {
            float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
            shifts.emplace_back(static_cast<int>(std::lround(r * std::cos(angle))),
                                static_cast<int>(std::lround(r * std::sin(angle))));
        }
    }
    // The loop limits keep the shifted read inside the mask: dy = 3 starts at row 3, dy = -3 stops
    // 3 rows early.
    for (auto [dx, dy] : shifts)
        for (int y = std::max(0, dy); y < std::min(h, h + dy); ++y)
            for (int x = std::max(0, dx); x < std::min(w, w + dx); ++x) {
                float v = mask[static_cast<size_t>((y - dy) * w + (x - dx))];
                float& o = out[static_cast<size_t>(y * w + x)];
                o = std::max(o, v);
            }
    return out;
}

struct Painted {
    engine::SpriteRef sprite;
    uint32_t generation = 0;
};

}  // namespace

engine::SpriteRef PraiseArt::Word(const std::string& name, const std::string& text, const Style& style) {
    static std::map<std::string, Painted> painted;
    uint32_t generation = engine::UIAtlas::Shared().Generation();
    // The name alone is the key, so the same name with another text or style gives back the first
    // picture while the generation holds.
    if (auto it = painted.find(name); it != painted.end() && it->second.generation == generation)
        return it->second.sprite;

    std::shared_ptr<engine::Font> font = engine::Font::Default(true);
    const float size = LETTER_SIZE;
    engine::FontMetrics metrics =
        font ? font->Metrics(size) : engine::FontMetrics{size * 0.76f, -size * 0.24f};
    float advance = font ? font->MeasureLine(text, size) : size * 0.7f * static_cast<float>(text.size());
    int w = static_cast<int>(std::ceil(advance)) + 2 * MARGIN;
    // Capitals only: the line is cut just under the baseline, so the letters fill their picture.
    float capTop = metrics.ascent * 0.76f;
    // SHADOW_DROP adds room below for the shadow. Without a font the ascent is 79.04, capTop about
    // 60.1 and the height 61 + 28 + 7 = 96.
    int h = static_cast<int>(std::ceil(capTop)) + 2 * MARGIN + SHADOW_DROP;
    float baseline = static_cast<float>(MARGIN) + capTop;

    engine::ImageCanvas letters(w, h);
    if (font) letters.DrawText(*font, text, {static_cast<float>(MARGIN), baseline}, size, Color::White());
    std::vector<float> fill(static_cast<size_t>(w * h));
    const uint8_t* rgba = letters.GetImage().Data();
    for (size_t i = 0; i < fill.size(); ++i)
        fill[i] = static_cast<float>(rgba[i * 4 + 3]) / 255.0f;
    std::vector<float> outline = Grow(fill, w, h, OUTLINE);

    engine::Image out(w, h);
    const float top = baseline - capTop, bottom = baseline;
    for (int y = 0; y < h; ++y) {
        float t = std::clamp((static_cast<float>(y) + 0.5f - top) / (bottom - top), 0.0f, 1.0f);
        Color body = Color::LerpUnclamped(style.top, style.bottom, t);
        // The gloss: the upper half of each letter catches the light.
        if (t < 0.45f) body = Color::LerpUnclamped(body, Color::White(), 0.35f * (1 - t / 0.45f));
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y * w + x);
            // The first seven rows have no row that far above them, so they get no shadow.
            float shadow = y >= SHADOW_DROP ? outline[static_cast<size_t>((y - SHADOW_DROP) * w + x)] : 0;
            Color c = Color(0, 0, 0, 0.38f * shadow);
            c = Over(style.outline.WithAlpha(outline[i]), c);
            c = Over(body.WithAlpha(fill[i]), c);
            out.SetPixel(x, y, c);
        }
    }
    engine::SpriteRef sprite =
        engine::SpriteSet::FromImage(name, out, {}, engine::SpriteSet::BUILT_IN_PIXELS_PER_UNIT);
    painted[name] = {sprite, generation};
    return sprite;
}

}  // namespace TavrelGame::GameShuvel
