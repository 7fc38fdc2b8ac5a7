/*
 * Supplies the materials of the machine's surfaces, from table and cabinet to water and tap hint.
 * Each accessor builds its material on the first call, keeps it in a function-local static and
 * returns that same object afterwards, so a change made through one returned pointer shows
 * wherever the material is used. Make sets the common properties, and the table top, marquee and
 * tap hint add a texture painted in code, which makes their first call the costly one.
 */
#include "game/content/machine/MachineLooks.h"

#include "engine/render/Font.h"
#include "engine/render/ImageCanvas.h"
#include "engine/render/Texture.h"

namespace TavrelGame::GameShuvel::Content {

namespace {

using engine::Color;
using engine::Material;
using engine::MaterialType;
using engine::Vector2;

// Black emission, the default, adds no light, so a caller passes a colour only for a surface that
// should glow by itself.
std::shared_ptr<Material> Make(const char* name, MaterialType type, Color color, float metallic,
                               float smoothness, Color emission = Color::Black()) {
    auto m = Material::Create(type, color);
    m->SetName(name);
    m->SetMetallic(metallic);
    m->SetSmoothness(smoothness);
    m->SetEmission(emission);
    return m;
}

// Deep blue lacquer with gold lanes and chevrons that point the heap towards the front edge.
std::shared_ptr<engine::Texture> TableTexture() {
    const int w = 512, h = 640;
    engine::ImageCanvas c(w, h, Color::FromHex(0x123C9C));
    c.FillRect(
        {0, 0}, {float(w), float(h)},
        engine::Paint::Linear({0, 0}, Color::FromHex(0x0E2F80), {0, float(h)}, Color::FromHex(0x1B56C8)));
    const Color lane = Color::FromHex(0x3F7CF0);
    for (int i = 1; i < 6; ++i) {
        // Five lines cut the 512-pixel width into six lanes, at about 85, 171, 256, 341 and 427.
        // Dividing by a float keeps the fractions.
        float x = w * i / 6.0f;
        c.DrawLine({x, 0}, {x, float(h)}, 3, lane);
    }
    const Color chevron = Color::FromHex(0xF6C945, 0.85f);
    for (int row = 0; row < 4; ++row) {
        float y = 150.0f + row * 120.0f;
        for (int col = 0; col < 6; ++col) {
            // The half step centres a chevron in its lane: column 0 gives about 43, midway between
            // 0 and 85.
            float x = w * (col + 0.5f) / 6.0f;
            // Both arms run down the image to a shared tip 20 pixels lower. The image's bottom,
            // where the gold line is drawn, therefore has to be the table's front edge, or the
            // arrows would point at the pusher.
            c.DrawLine({x - 22, y - 14}, {x, y + 6}, 6, chevron);
            c.DrawLine({x + 22, y - 14}, {x, y + 6}, 6, chevron);
        }
    }
    c.DrawLine({0, float(h) - 6}, {float(w), float(h) - 6}, 10, Color::FromHex(0xFFD54F));
    return engine::Texture::FromImage(c.TakeImage());
}

// The marquee over the housing: the machine's name in lights.
std::shared_ptr<engine::Texture> MarqueeTexture() {
    const int w = 1024, h = 256;
    engine::ImageCanvas c(w, h);
    c.FillRoundedRect(
        {0, 0}, {float(w), float(h)}, 40,
        engine::Paint::Linear({0, 0}, Color::FromHex(0xFF4FA3), {0, float(h)}, Color::FromHex(0x7B1FA2)));
    c.StrokeRoundedRect({10, 10}, {float(w) - 20, float(h) - 20}, 32, 8, Color::FromHex(0xFFE082));
    for (int i = 0; i < 24; ++i) {
        // Dividing by 23, the number of gaps between 24 bulbs, puts the first at 40 and the last
        // at 984, the same distance from both ends.
        float x = 40 + i * (w - 80) / 23.0f;
        c.FillCircle({x, 28}, 8, Color::FromHex(i % 2 ? 0xFFF59D : 0xFFFFFF));
        // The two colours are swapped against the top row, so each white bulb faces a yellow one.
        c.FillCircle({x, float(h) - 28}, 8, Color::FromHex(i % 2 ? 0xFFFFFF : 0xFFF59D));
    }
    // Without a font the marquee keeps its panel and bulbs and just has no lettering.
    if (std::shared_ptr<engine::Font> font = engine::Font::Default(true)) {
        c.DrawTextAligned(*font, "COIN PUSHER", {w / 2.0f + 5, h / 2.0f + 5}, 130,
                          Color::FromHex(0x4A0E5C, 0.7f));
        c.DrawTextAligned(*font, "COIN PUSHER", {w / 2.0f, h / 2.0f}, 130, Color::FromHex(0xFFF3B0));
    }
    return engine::Texture::FromImage(c.TakeImage());
}

// A soft round spot with a hand-tap ring: the hint over the drop area.
std::shared_ptr<engine::Texture> TapHintTexture() {
    const int s = 128;
    engine::ImageCanvas c(s, s);
    // The gradient reaches zero at radius 64 while the disc stops at 62, so the spot has almost
    // faded out at its rim and shows no hard edge.
    c.FillCircle(
        {s / 2.0f, s / 2.0f}, s / 2.0f - 2,
        engine::Paint::Radial({s / 2.0f, s / 2.0f}, s / 2.0f, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0)));
    c.StrokeCircle({s / 2.0f, s / 2.0f}, s / 2.0f - 12, 6, Color(1, 1, 1, 1));
    // Clamping stops filtering at the border from blending in pixels of the opposite side.
    return engine::Texture::FromImage(c.TakeImage(), engine::TextureFilter::Trilinear,
                                      engine::TextureWrap::Clamp);
}

}  // namespace

std::shared_ptr<Material> MachineLooks::TableTop() {
    // The texture is attached inside the initialiser, so it is painted once and no caller can
    // receive the material without it. The white base colour leaves the painted colours untinted.
    static auto m = [] {
        auto t = Make("TableTop", MaterialType::Lit, Color::White(), 0.15f, 0.92f);
        t->SetMainTexture(TableTexture());
        return t;
    }();
    return m;
}

std::shared_ptr<Material> MachineLooks::TableSide() {
    static auto m = Make("TableSide", MaterialType::Lit, Color::FromHex(0x0B2466), 0.2f, 0.85f);
    return m;
}

std::shared_ptr<Material> MachineLooks::Gold() {
    // Fully metallic, so the base colour tints the reflections instead of acting as paint; Chrome
    // works the same way with a grey-blue tint.
    static auto m = Make("Gold", MaterialType::Lit, Color::FromHex(0xF2C14E), 1.0f, 0.82f);
    return m;
}

std::shared_ptr<Material> MachineLooks::Chrome() {
    static auto m = Make("Chrome", MaterialType::Lit, Color::FromHex(0xAEB8C6), 1.0f, 0.78f);
    return m;
}

std::shared_ptr<Material> MachineLooks::PusherBody() {
    static auto m = Make("PusherBody", MaterialType::Lit, Color::FromHex(0xE8263A), 0.1f, 0.88f);
    return m;
}

std::shared_ptr<Material> MachineLooks::LightStrip() {
    // Emission is scaled to 0.9, a little below the full-strength colour that the two bulb
    // materials emit.
    static auto m = Make("LightStrip", MaterialType::Lit, Color::FromHex(0xFFE45C), 0, 0.6f,
                         Color::FromHex(0xFFC400) * 0.9f);
    return m;
}

std::shared_ptr<Material> MachineLooks::Cabinet() {
    static auto m = Make("Cabinet", MaterialType::Lit, Color::FromHex(0xE0338F), 0.1f, 0.85f);
    return m;
}

std::shared_ptr<Material> MachineLooks::Housing() {
    static auto m = Make("Housing", MaterialType::Lit, Color::FromHex(0x6A2BC2), 0.1f, 0.8f);
    return m;
}

std::shared_ptr<Material> MachineLooks::Marquee() {
    static auto m = [] {
        // Unlit shows the painted lights at their own brightness, whatever the scene lighting or
        // shadows.
        auto t = Make("Marquee", MaterialType::Unlit, Color::White(), 0, 0.5f);
        t->SetMainTexture(MarqueeTexture());
        return t;
    }();
    return m;
}

std::shared_ptr<Material> MachineLooks::BulbWarm() {
    static auto m =
        Make("BulbWarm", MaterialType::Lit, Color::FromHex(0xFFF2B0), 0, 0.9f, Color::FromHex(0xFFD54F));
    return m;
}

std::shared_ptr<Material> MachineLooks::BulbCool() {
    static auto m =
        Make("BulbCool", MaterialType::Lit, Color::FromHex(0xD0F4FF), 0, 0.9f, Color::FromHex(0x7FE3FF));
    return m;
}

std::shared_ptr<Material> MachineLooks::WallGlass() {
    static auto m = [] {
        auto t = Make("WallGlass", MaterialType::Transparent, Color(0.55f, 0.85f, 1.0f, 0.38f), 0, 0.95f,
                      Color(0.05f, 0.2f, 0.35f));
        // Both faces are drawn, so the pane stays visible from its back as well.
        t->SetDoubleSided(true);
        return t;
    }();
    return m;
}

std::shared_ptr<Material> MachineLooks::Water() {
    static auto m = Make("Water", MaterialType::Water, Color(0.12f, 0.62f, 0.86f, 0.9f), 0, 0.95f);
    return m;
}

std::shared_ptr<Material> MachineLooks::DropGlow() {
    // Additive blending can only brighten what lies behind, so the coins under the band stay
    // readable; the low alpha of 0.22 keeps the glow faint.
    static auto m = Make("DropGlow", MaterialType::Additive, Color(1.0f, 0.85f, 0.3f, 0.22f), 0, 0.5f);
    return m;
}

std::shared_ptr<Material> MachineLooks::TapHint() {
    static auto m = [] {
        auto t = Make("TapHint", MaterialType::Additive, Color(1.0f, 0.95f, 0.6f, 0.8f), 0, 0.5f);
        t->SetMainTexture(TapHintTexture());
        return t;
    }();
    return m;
}

std::shared_ptr<Material> MachineLooks::CannonBody() {
    static auto m = Make("CannonBody", MaterialType::Lit, Color::FromHex(0x2E3B4E), 0.8f, 0.8f);
    return m;
}

std::shared_ptr<Material> MachineLooks::Floor() {
    // The lowest smoothness of these materials, which spreads highlights wide and keeps the floor
    // duller than the lacquered machine.
    static auto m = Make("Floor", MaterialType::Lit, Color::FromHex(0x3B1C6E), 0.0f, 0.4f);
    return m;
}

}  // namespace TavrelGame::GameShuvel::Content
