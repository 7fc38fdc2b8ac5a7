/*
 * Makes the looks of the board's items in code: coin faces and icons, the prize sheet, jigsaw
 * pieces with their pictures, and the bonus box. Pictures are painted on a canvas or by
 * CoinFacePainter, turned into textures and put into materials, while meshes come from MeshFactory
 * and are adjusted here. Meshes, materials and textures live in function-local statics, filled on
 * first request and handed out as shared pointers, so changing a returned one changes it for all
 * who hold it. Icons and hull points are made anew on each call. Puzzle pieces and episodes count
 * from 1 and are clamped into range.
 */
#include "game/content/items/BoardItemLooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/gui/SpriteSet.h"
#include "engine/render/Font.h"
#include "engine/render/ImageCanvas.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/NormalMap.h"
#include "game/content/items/CoinFacePainter.h"
#include "game/economy/ExpInfo.h"

namespace TavrelGame::GameShuvel::Content {

namespace {

using engine::Color;
using engine::Material;
using engine::MaterialType;
using engine::Vector2;
using Emblem = CoinFacePainter::Emblem;
using Look = BoardItemLooks::CoinLook;

Color Hex(uint32_t rgb) {
    return Color::FromHex(rgb);
}

// The values go by position: three colours, the emblem, then two more colours, so two swapped
// colours would still compile. The switch has no default, which lets a compiler that checks enum
// switches report a look left out.
CoinFacePainter::Style StyleOf(Look look) {
    const Color white = Color::White();
    switch (look) {
        case Look::Gold:
            return {Hex(0xC8921E), Hex(0xFFE98A), Hex(0xE3A92C), Emblem::Star, Hex(0xD19516), Hex(0x9A6A0C)};
        case Look::GiantGold:
            return {Hex(0xB9821A), Hex(0xFFF09E), Hex(0xE6A829), Emblem::Crown, Hex(0xFFD54F), Hex(0xE53935)};
        case Look::Wall:
            return {Hex(0x1A3F8F),  Hex(0x7DB8FF), Hex(0x2F6FD8),
                    Emblem::Bricks, Hex(0xE8704A), Hex(0xF5F0E6)};
        case Look::Gift:
            return {Hex(0xA3154D), Hex(0xFF8CBF), Hex(0xE83E8C), Emblem::Gift, white, Hex(0xFFD740)};
        case Look::Rain:
            return {Hex(0x00707C), Hex(0x8FF1FA), Hex(0x12B5C8), Emblem::Rain, white, Hex(0x1E88E5)};
        case Look::Gem:
            return {Hex(0x4A2A9E), Hex(0xC9A8FF), Hex(0x7C4DFF), Emblem::Gem, Hex(0x26E0C8), white};
        case Look::Silver:
            return {Hex(0x8C939C), Hex(0xFBFCFE), Hex(0xB7BEC7), Emblem::Star, Hex(0x959DA8), Hex(0x6E757E)};
        case Look::SilverBurst:
            return {Hex(0x7F8790), Hex(0xFFFFFF), Hex(0xAEB6C0), Emblem::Burst, Hex(0xFFC107), Hex(0xFF6F00)};
        case Look::Draw:
            return {Hex(0xB84E00), Hex(0xFFCC80), Hex(0xFB8C00), Emblem::Seven, Hex(0xE53935), white};
        case Look::Red:
            return {Hex(0x8E1111),     Hex(0xFF7070), Hex(0xD32F2F),
                    Emblem::CoinStack, Hex(0xFFD54F), Hex(0xB8860B)};
        case Look::Count:
            break;
    }
    // Reached for Count or a value outside the enum; the callers turn Count into Gold before they
    // ask.
    return {};
}

// Paints the face and the relief from one style, so the bumps line up with the drawing. Both are
// painted afresh on each call, so the callers keep the result: CoinMaterial by look,
// ExpCoinMaterialOf by name.
std::shared_ptr<Material> MakeCoinMaterial(const char* name, const CoinFacePainter::Style& style,
                                           float metallic, float smoothness) {
    auto material = Material::Create(MaterialType::Lit, Color::White());
    material->SetName(name);
    material->SetMainTexture(engine::Texture::FromImage(CoinFacePainter::Paint(style)));
    // The minted relief: a height of 1 stands about two and a half texels tall.
    material->SetNormalMap(
        engine::Texture::FromImage(engine::NormalMap::FromHeight(CoinFacePainter::PaintRelief(style), 2.5f)));
    material->SetMetallic(metallic);
    material->SetSmoothness(smoothness);
    return material;
}

// Indexed by the enum's value, so the names must stand in the enum's order: Rain has the value 4
// and RainCoin is the fifth name. A look added without a name would leave a null pointer at the
// end, and Count would read past the array, so callers swap it for Gold first.
const char* LookName(Look look) {
    static constexpr std::array<const char*, static_cast<size_t>(Look::Count)> NAMES = {
        "GoldCoin", "GiantGoldCoin", "WallCoin",        "GiftCoin", "RainCoin",
        "GemCoin",  "SilverCoin",    "SilverBurstCoin", "DrawCoin", "RedCoin"};
    return NAMES[static_cast<size_t>(look)];
}

// The first puzzle's picture: a sunny landscape, five cells wide and two high.
engine::Image PaintMeadow() {
    // At 64 pixels a cell the canvas is 320 by 128. Most shapes below have fixed pixel positions
    // for that size and would not follow a change of the cell or the grid. Each shape covers the
    // ones before it, so they run from back to front.
    constexpr int CELL = 64;
    const float w = CELL * BoardItemLooks::PUZZLE_COLUMNS, h = CELL * BoardItemLooks::PUZZLE_ROWS;
    engine::ImageCanvas c(static_cast<int>(w), static_cast<int>(h));
    c.FillRect({0, 0}, {w, h}, engine::Paint::Linear({0, 0}, Hex(0x4FB3FF), {0, h}, Hex(0xCDEBFF)));
    c.FillCircle({262, 34}, 22, engine::Paint::Radial({262, 34}, 22, Hex(0xFFF59D), Hex(0xFFC107)));
    c.FillCircle({70, 30}, 12, Color(1, 1, 1, 0.9f));
    c.FillCircle({86, 26}, 15, Color(1, 1, 1, 0.9f));
    c.FillCircle({102, 32}, 11, Color(1, 1, 1, 0.9f));
    // The hills are circles centred below the picture, so only their tops show: this one rises to
    // 190 - 110 = 80. The strip of grass then covers everything from 104 down.
    c.FillCircle({60, 190}, 110, Hex(0x7CB342));
    c.FillCircle({250, 200}, 120, Hex(0x558B2F));
    c.FillRect({0, 104}, {w, 24}, Hex(0x8BC34A));
    // A little house.
    c.FillRect({136, 66}, {48, 40}, Hex(0xFFF3E0));
    // The roof spans x 128 to 192, exactly the third column, and the house crosses the cut at y
    // 64, so it is shared by pieces 3 and 8.
    c.FillPolygon({{128, 68}, {160, 42}, {192, 68}}, Hex(0xE53935));
    c.FillRect({154, 84}, {12, 22}, Hex(0x8D6E63));
    c.FillRect({140, 74}, {10, 10}, Hex(0x81D4FA));
    c.FillRect({170, 74}, {10, 10}, Hex(0x81D4FA));
    // Flowers along the bottom.
    for (float x = 12; x < w; x += 28) {
        // The flowers at 12 to 152 are pink, those at 180 to 292 yellow.
        c.FillCircle({x, 116}, 4, Hex(x < 160 ? 0xFF4081 : 0xFFEB3B));
        c.FillCircle({x, 116}, 1.5f, Hex(0xFFFFFF));
    }
    return c.TakeImage();
}

// The second: a harbour at night, a lighthouse, a boat and the moon on the water.
engine::Image PaintHarbour() {
    constexpr int CELL = 64;
    const float w = CELL * BoardItemLooks::PUZZLE_COLUMNS, h = CELL * BoardItemLooks::PUZZLE_ROWS;
    engine::ImageCanvas c(static_cast<int>(w), static_cast<int>(h));
    c.FillRect({0, 0}, {w, h}, engine::Paint::Linear({0, 0}, Hex(0x1A1446), {0, 80}, Hex(0x5C3D9E)));
    for (int i = 0; i < 18; ++i) {
        // Remainders scatter the stars without a random generator, so the picture is the same on
        // every run. x stays within 5 to 314 and y within 6 to 61, above the sea at 82; for i = 6
        // the star lands at (13, 12).
        float x = static_cast<float>((i * 53) % 310 + 5), y = static_cast<float>((i * 29) % 56 + 6);
        c.FillStar({x, y}, 4, i % 3 == 0 ? 3.5f : 2.0f, 1.0f, Color(1, 1, 0.9f, 0.9f));
    }
    c.FillCircle({236, 30}, 18, engine::Paint::Radial({232, 26}, 18, Hex(0xFFFDE7), Hex(0xFFE082)));
    // Close to the sky's colour and shifted up and right, this disc leaves a crescent at the
    // moon's lower left. It is opaque, so it has to come after the moon.
    c.FillCircle({244, 24}, 15, Hex(0x2E2366));  // the crescent's shadow
    // The sea, with the moon's path on it.
    c.FillRect({0, 82}, {w, h - 82}, engine::Paint::Linear({0, 82}, Hex(0x283593), {0, h}, Hex(0x0D1142)));
    // Five strips from y 88 to 120, each 1.6 narrower than the one above: 28 wide at first and
    // 21.6 at last. The first is centred under the moon, at 222 + 14 = 236.
    for (float y = 88; y < h; y += 8)
        c.FillRect({222, y}, {28 - (y - 88) * 0.2f, 2}, Color(1, 0.95f, 0.7f, 0.7f));
    // The lighthouse on its rock, its beam across the sky.
    c.FillPolygon({{40, 30}, {300, 4}, {300, 40}}, Color(1, 0.95f, 0.6f, 0.18f));
    c.FillCircle({44, 100}, 30, Hex(0x37474F));
    c.FillPolygon({{30, 84}, {36, 34}, {52, 34}, {58, 84}}, Hex(0xFAFAFA));
    c.FillRect({33, 48}, {22, 8}, Hex(0xE53935));
    c.FillRect({31, 66}, {26, 8}, Hex(0xE53935));
    c.FillRect({35, 24}, {18, 12}, Hex(0xFFEE58));
    c.FillPolygon({{32, 24}, {44, 14}, {56, 24}}, Hex(0xE53935));
    // A sailing boat.
    c.FillPolygon({{118, 96}, {178, 96}, {168, 108}, {128, 108}}, Hex(0xA1662F));
    c.FillPolygon({{146, 92}, {146, 50}, {172, 92}}, Hex(0xFFF8E1));
    c.FillPolygon({{142, 92}, {142, 58}, {124, 92}}, Hex(0xFF8A65));
    c.FillRect({143, 48}, {3, 48}, Hex(0x5D4037));
    return c.TakeImage();
}

// The third: a land of sweets, a rainbow over lollipops and a cupcake.
engine::Image PaintCandyLand() {
    constexpr int CELL = 64;
    const float w = CELL * BoardItemLooks::PUZZLE_COLUMNS, h = CELL * BoardItemLooks::PUZZLE_ROWS;
    engine::ImageCanvas c(static_cast<int>(w), static_cast<int>(h));
    c.FillRect({0, 0}, {w, h}, engine::Paint::Linear({0, 0}, Hex(0xFFC1E3), {0, h}, Hex(0xFFF1F8)));
    const uint32_t bands[] = {0xFF5252, 0xFFAB40, 0xFFEB3B, 0x69F0AE, 0x40C4FF, 0xB388FF};
    // Each ring is 8 wide and begins where the next one inward ends: the first runs from 92 to
    // 100, the last from 52 to 60, and the disc of 52 fills what is left. The centre lies on the
    // picture's bottom edge, so the rings show as an arch.
    for (int i = 0; i < 6; ++i)
        c.FillRing({160, 128}, 92 - 8.0f * static_cast<float>(i), 100 - 8.0f * static_cast<float>(i),
                   Hex(bands[i]));
    c.FillCircle({160, 128}, 52, Hex(0xFFE4F2));
    // Hills of icing.
    c.FillCircle({30, 150}, 60, Hex(0xF8BBD0));
    c.FillCircle({300, 150}, 64, Hex(0xE1BEE7));
    // Two lollipops.
    for (float x : {40.0f, 282.0f}) {
        c.FillRect({x - 2, 50}, {4, 60}, Hex(0xFFFFFF));
        c.FillCircle({x, 44}, 20, Hex(x < 160 ? 0xFF4081 : 0x7C4DFF));
        c.StrokeCircle({x, 44}, 12, 4, Hex(0xFFFFFF));
        c.FillCircle({x, 44}, 4, Hex(0xFFFFFF));
    }
    // The cupcake in the middle, with its cherry.
    c.FillPolygon({{136, 92}, {184, 92}, {176, 124}, {144, 124}}, Hex(0x8D6E63));
    // The pleats of the paper cup, drawn before the icing so that it covers their upper ends.
    for (float x = 140; x < 184; x += 8)
        c.FillRect({x, 94}, {3, 28}, Hex(0xA1887F));
    c.FillCircle({148, 88}, 14, Hex(0xFFF9C4));
    c.FillCircle({172, 88}, 14, Hex(0xFFF9C4));
    c.FillCircle({160, 78}, 16, Hex(0xFFF9C4));
    c.FillCircle({160, 58}, 8, Hex(0xD50000));
    // Sprinkles, placed by remainders like the harbour's stars: x from 146 to 167, y from 72 to
    // 89. The colours start again after the sixth.
    for (int i = 0; i < 10; ++i)
        c.FillRect({146.0f + static_cast<float>((i * 7) % 28), 72.0f + static_cast<float>((i * 5) % 18)},
                   {4, 2}, Hex(bands[i % 6]));
    return c.TakeImage();
}

// Each side gets 0 for a straight outer edge, or 1 or -1 for one half of a joint. The piece on the
// left of or above a joint takes the seam's sign and its neighbour the negative, so the two agree
// without consulting each other. The piece must already be within 1 to 10; both callers clamp it.
std::array<int, 4> PuzzleSides(int piece) {
    // Top, right, bottom, left; neighbours always meet a tab with a blank.
    int index = piece - 1, col = index % BoardItemLooks::PUZZLE_COLUMNS,
        row = index / BoardItemLooks::PUZZLE_COLUMNS;
    auto seam = [](int a, int b) { return (a + b) % 2 == 0 ? 1 : -1; };
    // As 7 is odd, an inner piece's bottom joint has the opposite sign to its right one. Piece 1
    // has right = seam(0, 0) = 1 and bottom = seam(0, 7) = -1; piece 2 answers with left = -1, and
    // piece 6, below piece 1, with top = 1.
    int top = row == 0 ? 0 : -seam(col, row - 1 + 7);
    int bottom = row == BoardItemLooks::PUZZLE_ROWS - 1 ? 0 : seam(col, row + 7);
    int right = col == BoardItemLooks::PUZZLE_COLUMNS - 1 ? 0 : seam(col, row);
    int left = col == 0 ? 0 : -seam(col - 1, row);
    return {top, right, bottom, left};
}

// A jigsaw piece turned to lie face up, its square mapped onto 0..1 so tabs read the neighbouring cell of
// the picture.
std::shared_ptr<engine::Mesh> FacingUp(std::shared_ptr<engine::Mesh> built, int piece) {
    // The texture coordinates have to be taken before the turn, while x and y still span the face.
    // Points at the same x and y share them whatever their depth, so the sides carry on the colour
    // of the face's edge. For a size of 0.9, x = -0.45 gives 0, x = 0.45 gives 1, and a tab point
    // at x = 0.54 gives 1.1.
    std::vector<engine::Vertex> vertices = built->Vertices();
    const float h = BoardItemLooks::PUZZLE_PIECE_SIZE * 0.5f;
    for (engine::Vertex& v : vertices)
        v.uv = {(v.position.x + h) / BoardItemLooks::PUZZLE_PIECE_SIZE,
                (v.position.y + h) / BoardItemLooks::PUZZLE_PIECE_SIZE};
    // This changes the mesh that was passed in, so it must be one that nobody else is using.
    built->SetGeometry(std::move(vertices), built->Indices());
    built->Transform(
        engine::Matrix4x4::TRS({}, engine::Quaternion::Euler(-90, 0, 0), engine::Vector3::One()));
    built->SetName("PuzzlePiece_" + std::to_string(piece));
    return built;
}

}  // namespace

std::shared_ptr<engine::Mesh> BoardItemLooks::CoinMesh() {
    // The initialiser of a local static runs on the first call only, even when several threads
    // arrive together.
    static std::shared_ptr<engine::Mesh> mesh =
        engine::MeshFactory::Coin(COIN_RADIUS, COIN_THICKNESS, COIN_SEGMENTS);
    return mesh;
}

std::shared_ptr<engine::Mesh> BoardItemLooks::GiantCoinMesh() {
    static std::shared_ptr<engine::Mesh> mesh =
        engine::MeshFactory::Coin(GIANT_COIN_RADIUS, GIANT_COIN_THICKNESS, COIN_SEGMENTS);
    return mesh;
}

std::shared_ptr<Material> BoardItemLooks::CoinMaterial(CoinLook look) {
    static std::array<std::shared_ptr<Material>, static_cast<size_t>(CoinLook::Count)> cache;
    // Count equals the size of the cache, one past its last slot, so it has to be replaced before
    // the lookup.
    if (look == CoinLook::Count) look = CoinLook::Gold;
    // A reference, so that the assignment below fills the slot itself.
    auto& material = cache[static_cast<size_t>(look)];
    if (!material) {
        // Gold and silver are metal; the special coins are enamelled, so less so.
        bool metal = look == CoinLook::Gold || look == CoinLook::GiantGold || look == CoinLook::Silver ||
                     look == CoinLook::SilverBurst;
        material =
            MakeCoinMaterial(LookName(look), StyleOf(look), metal ? 1.0f : 0.25f, metal ? 0.78f : 0.6f);
    }
    return material;
}

engine::Image BoardItemLooks::CoinIcon(CoinLook look) {
    if (look == CoinLook::Count) look = CoinLook::Gold;
    // The coin's own face, lit from above (lighter at the top), drawn round on
    // a soft shadow with a gloss at the upper left, as the board's coins read.
    engine::Image face = CoinFacePainter::Paint(StyleOf(look));
    for (int y = 0; y < face.Height(); ++y) {
        // The factor falls from about 1.08 at the top to 0.92 at the bottom and is 1 halfway down.
        // On a face 100 rows high, row 0 gets 1.0792 and row 99 gets 0.9208.
        const float light =
            1.08f - 0.16f * (static_cast<float>(y) + 0.5f) / static_cast<float>(face.Height());
        for (int x = 0; x < face.Width(); ++x) {
            const Color c = face.GetPixel(x, y);
            // A factor above 1 can push a bright channel past 1, hence the limit; alpha stays as
            // painted.
            face.SetPixel(x, y,
                          Color(std::min(1.0f, c.r * light), std::min(1.0f, c.g * light),
                                std::min(1.0f, c.b * light), c.a));
        }
    }
    // The disc spans 4 to 124 across and 2 to 122 down. The shadow sits 5 lower and ends at 127,
    // just inside the canvas of 128.
    constexpr float R = 60;
    const engine::Vector2 centre{64, 62};
    engine::ImageCanvas canvas(128, 128);
    canvas.FillCircle({64, 67}, R, Color(0, 0, 0, 0.25f));
    // The face is stretched over the square round the disc, from (4, 2) with sides of 120, and the
    // disc cuts off its corners.
    canvas.FillCircle(centre, R,
                      engine::Paint::Picture(face, centre - engine::Vector2(R, R), {2 * R, 2 * R}));
    canvas.FillCircle({42, 34}, 11,
                      engine::Paint::Radial({42, 34}, 11, Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0)));
    return canvas.TakeImage();
}

std::string BoardItemLooks::CoinIconName(CoinLook look) {
    // The same replacement as in CoinIcon, so Count gives Gold's name along with Gold's picture:
    // GoldCoinIcon.
    if (look == CoinLook::Count) look = CoinLook::Gold;
    return std::string(LookName(look)) + "Icon";
}

void BoardItemLooks::AddCoinIcons() {
    engine::SpriteSet& set = engine::SpriteSet::Default();
    for (int i = 0; i < static_cast<int>(CoinLook::Count); ++i) {
        const auto look = static_cast<CoinLook>(i);
        const std::string name = CoinIconName(look);
        // Checked before painting, so repeated calls cost little and a sprite already under the
        // name is kept. If a sprite can't be made, nothing is added and a later call tries again.
        if (set.Has(name)) continue;
        if (engine::SpriteRef sprite = engine::SpriteSet::FromImage(name, CoinIcon(look)))
            set.Add(name, sprite);
    }
}

// The name alone is the cache's key: a second look with the same name gets the first one's
// material, whatever its colour or emblem.
std::shared_ptr<Material> BoardItemLooks::ExpCoinMaterialOf(const ExpCoinMaterial& look) {
    static std::map<std::string, std::shared_ptr<Material>> cache;
    auto found = cache.find(look.name);
    if (found != cache.end()) return found->second;
    Color base = look.color;
    CoinFacePainter::Style style;
    // The other shades derive from the one base colour. A base of (0.2, 0.4, 1) gives a rim of
    // (0.12, 0.24, 0.6), a face centre of (0.56, 0.67, 1) and an accent of (0.07, 0.14, 0.35). The
    // rim's alpha is set afterwards, so it is opaque whatever the scaling did to it.
    style.rim = base * 0.6f;
    style.rim.a = 1;
    style.faceCentre = Color::LerpUnclamped(base, Color::White(), 0.45f);
    style.faceEdge = base;
    style.emblem = Emblem::Text;
    style.emblemColor = Color::White();
    style.accentColor = Color(base.r * 0.35f, base.g * 0.35f, base.b * 0.35f, 1);
    style.text = look.emblem;
    auto material = MakeCoinMaterial(look.name.c_str(), style, 0.3f, 0.65f);
    cache.emplace(look.name, material);
    return material;
}

std::shared_ptr<engine::Texture> BoardItemLooks::PrizeSheet() {
    static std::shared_ptr<engine::Texture> sheet = [] {
        constexpr float S = 256, Q = S / 2;
        engine::ImageCanvas c(static_cast<int>(S), static_cast<int>(S));
        // Quarters by texture offset: v grows upward, image rows downward.
        struct Quarter {
            // The quarter's upper left corner in image pixels, which is why Blue, at the bottom of
            // the texture, starts at row Q.
            Vector2 min;
            uint32_t base, light;
        };
        const Quarter quarters[4] = {{{0, Q}, 0x2F7BEA, 0x8EC1FF},   // Blue, offset (0, 0)
                                     {{0, 0}, 0x8E3FD6, 0xD3A6FF},   // Purple, offset (0, 0.5)
                                     {{Q, 0}, 0xE53935, 0xFF9A8F},   // Red, offset (0.5, 0.5)
                                     {{Q, Q}, 0x2EAF4F, 0x9BE8A8}};  // Green, offset (0.5, 0)
        for (const Quarter& q : quarters) {
            c.FillRect(q.min, {Q, Q}, Hex(q.base));
            // Polka dots, kept away from the quarter's border so filtering never mixes colours.
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    // Odd rows shift by 14, half the spacing of 28. The rightmost dot is then
                    // centred at 18 + 84 + 14 = 116 and ends at 122, inside the quarter's 128.
                    float ox = (y % 2) * 14.0f;
                    c.FillCircle(q.min + Vector2{18.0f + x * 28 + ox, 18.0f + y * 28}, 6, Hex(q.light));
                }
        }
        auto texture = engine::Texture::FromImage(c.TakeImage(), engine::TextureFilter::Bilinear);
        texture->SetName("PrizeSheet");
        return texture;
    }();
    return sheet;
}

std::shared_ptr<Material> BoardItemLooks::PrizeMaterial() {
    static std::shared_ptr<Material> material = [] {
        auto m = Material::Create(MaterialType::Lit, Color::White());
        m->SetName("Prize");
        m->SetMainTexture(PrizeSheet());
        // Half the sheet each way shows one quarter. The material is shared, so an offset set on
        // it to pick another colour would recolour all prizes that use it.
        m->SetMainTextureScale({0.5f, 0.5f});
        m->SetSmoothness(0.85f);  // glossy plastic
        return m;
    }();
    return material;
}

std::shared_ptr<engine::Mesh> BoardItemLooks::PuzzlePieceMesh(int piece) {
    static std::array<std::shared_ptr<engine::Mesh>, PUZZLE_COLUMNS * PUZZLE_ROWS> cache;
    // Out of range numbers take the nearest piece, so 0 gives piece 1 and 11 gives piece 10, and
    // the index below stays valid.
    piece = std::clamp(piece, 1, PUZZLE_COLUMNS * PUZZLE_ROWS);
    auto& mesh = cache[static_cast<size_t>(piece - 1)];
    if (!mesh) {
        // No bevel strips: the side's normals lean toward the faces instead, and the tabs' arcs take
        // fewer points than the collider's outline; in the shadow map, fewer again and no lean.
        mesh = FacingUp(engine::MeshFactory::JigsawPiece(PUZZLE_PIECE_SIZE, PUZZLE_PIECE_THICKNESS,
                                                         PuzzleSides(piece), 0, 8, 40),
                        piece);
        mesh->SetShadowProxy(
            FacingUp(engine::MeshFactory::JigsawPiece(PUZZLE_PIECE_SIZE, PUZZLE_PIECE_THICKNESS * 0.9f,
                                                      PuzzleSides(piece), 0, 4),
                     piece));
    }
    return mesh;
}

// Takes the positions after the turn, so they match the drawn mesh. A corner used by several faces
// may appear more than once. A convex hull round these points bridges the hollows in the piece's
// sides.
std::vector<engine::Vector3> BoardItemLooks::PuzzlePieceHullPoints(int piece) {
    piece = std::clamp(piece, 1, PUZZLE_COLUMNS * PUZZLE_ROWS);
    auto outline = FacingUp(
        engine::MeshFactory::JigsawPiece(PUZZLE_PIECE_SIZE, PUZZLE_PIECE_THICKNESS, PuzzleSides(piece)),
        piece);
    std::vector<engine::Vector3> points;
    for (const engine::Vertex& v : outline->Vertices())
        points.push_back(v.position);
    return points;
}

std::shared_ptr<engine::Texture> BoardItemLooks::PuzzlePicture(int episode) {
    static std::array<std::shared_ptr<engine::Texture>, PUZZLE_EPISODES> pictures;
    episode = std::clamp(episode, 1, PUZZLE_EPISODES);
    auto& picture = pictures[static_cast<size_t>(episode - 1)];
    if (!picture) {
        // The last painter serves every number other than 1 and 2, so raising PUZZLE_EPISODES
        // needs a new branch here, or the new episode would repeat the sweets.
        engine::Image image = episode == 1 ? PaintMeadow() : episode == 2 ? PaintHarbour() : PaintCandyLand();
        picture = engine::Texture::FromImage(std::move(image), engine::TextureFilter::Bilinear);
        picture->SetName("Puzzle_" + std::to_string(episode));
    }
    return picture;
}

std::shared_ptr<Material> BoardItemLooks::PuzzlePieceMaterial(int piece, int episode) {
    constexpr int PIECES = PUZZLE_COLUMNS * PUZZLE_ROWS;
    static std::array<std::shared_ptr<Material>, PIECES * PUZZLE_EPISODES> cache;
    piece = std::clamp(piece, 1, PIECES);
    episode = std::clamp(episode, 1, PUZZLE_EPISODES);
    // Ten slots for each episode: piece 3 of episode 2 is slot 12, and piece 10 of episode 3 is
    // slot 29, the last.
    auto& material = cache[static_cast<size_t>((episode - 1) * PIECES + piece - 1)];
    if (!material) {
        int index = piece - 1, col = index % PUZZLE_COLUMNS, row = index / PUZZLE_COLUMNS;
        material = Material::Create(MaterialType::Lit, Color::White());
        material->SetName("PuzzleItem_" + std::to_string(episode) + "_" + std::to_string(piece));
        material->SetMainTexture(PuzzlePicture(episode));
        // Scale and offset cut one cell out of the shared picture. Piece 3 is column 2 of row 0
        // and gets the offset (0.4, 0.5); piece 8, right below it, gets (0.4, 0). The float
        // operands keep the divisions from rounding down to 0.
        material->SetMainTextureScale({1.0f / PUZZLE_COLUMNS, 1.0f / PUZZLE_ROWS});
        // Row 0 is the top of the picture, where v is highest.
        material->SetMainTextureOffset(
            {float(col) / PUZZLE_COLUMNS, float(PUZZLE_ROWS - 1 - row) / PUZZLE_ROWS});
        material->SetSmoothness(0.4f);
    }
    return material;
}

std::shared_ptr<engine::Mesh> BoardItemLooks::BonusBoxMesh() {
    static std::shared_ptr<engine::Mesh> mesh = [] {
        // The box is 0.8 by 0.6 by 0.8. BuildBonusBox works out its collider with the same 0.75,
        // so the two must change together.
        const engine::Vector3 size{BONUS_BOX_SIZE, BONUS_BOX_SIZE * 0.75f, BONUS_BOX_SIZE};
        // One step round each edge, its normals turning from face to face, reads as a rounded box.
        auto box = engine::MeshFactory::RoundedBox(size, 0.06f, 1);
        // The shadow comes from a plain box 2 percent smaller than the visible one.
        box->SetShadowProxy(engine::MeshFactory::Box(size * 0.98f));
        return box;
    }();
    return mesh;
}

std::shared_ptr<Material> BoardItemLooks::BonusBoxMaterial() {
    static std::shared_ptr<Material> material = [] {
        constexpr float S = 128;
        engine::ImageCanvas c(static_cast<int>(S), static_cast<int>(S), Hex(0xFFB300));
        // Gift wrap: gold paper, a red ribbon cross and a question mark for the surprise inside.
        for (int i = 0; i < 8; ++i)
            c.FillStar({8.0f + i * 16, 8.0f + (i % 2) * 16}, 4, 4, 1.5f, Hex(0xFFE082));
        c.FillRect({0, 54}, {S, 20}, Hex(0xD32F2F));
        c.FillRect({54, 0}, {20, S}, Hex(0xD32F2F));
        // Without a font the box simply has no question mark. The material is built once, so the
        // font has to be available at the first call for the mark to appear.
        if (auto font = engine::Font::Default(true))
            c.DrawTextAligned(*font, "?", {S * 0.5f, S * 0.5f}, 40, Color::White());
        auto m = Material::Create(MaterialType::Lit, Color::White());
        m->SetName("BonusBox");
        m->SetMainTexture(engine::Texture::FromImage(c.TakeImage()));
        m->SetSmoothness(0.55f);
        return m;
    }();
    return material;
}

}  // namespace TavrelGame::GameShuvel::Content
