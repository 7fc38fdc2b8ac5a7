/*
 * Covers what a material makes of its colour and texture, how renderers share or copy materials,
 * and which renderers are listed for drawing. Albedo is checked through SampleAlbedo, without
 * rendering an image. The renderer tests build their objects through the scene fixture, and the
 * last test covers the global anti-aliasing setting.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/render/ImageCanvas.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// A prize texture: four colours as the four quarters of one image.
// In texture coordinates (v up): blue lower-left, purple upper-left, red upper-right, green lower-right.
const Color SHEET_BLUE = Color::FromHex(0x2F6BFF), SHEET_PURPLE = Color::FromHex(0x9B3BFF),
            SHEET_RED = Color::FromHex(0xFF3030), SHEET_GREEN = Color::FromHex(0x2FD05A);

std::shared_ptr<Texture> FourColourSheet() {
    ImageCanvas c(64, 64);
    c.FillRect({0, 32}, {32, 32}, SHEET_BLUE);  // image rows run downward: the lower half is y 32..64
    c.FillRect({0, 0}, {32, 32}, SHEET_PURPLE);
    c.FillRect({32, 0}, {32, 32}, SHEET_RED);
    c.FillRect({32, 32}, {32, 32}, SHEET_GREEN);
    // Nearest filtering keeps the quarters pure up to their seams; blending between texels would
    // tint samples taken close to them.
    return Texture::FromImage(c.TakeImage(), TextureFilter::Nearest);
}

// The offset is the lower-left corner of a quarter in texture coordinates, with v pointing up.
struct QuarterCase {
    const char* colour;
    Vector2 offset;
    Color expected;
};
const QuarterCase QUARTERS[] = {
    {"Blue", {0, 0}, SHEET_BLUE},
    {"Purple", {0, 0.5f}, SHEET_PURPLE},
    {"Red", {0.5f, 0.5f}, SHEET_RED},
    {"Green", {0.5f, 0}, SHEET_GREEN},
};

TEST(MaterialTest, TextureOffsetSelectsAQuarterOfTheSheet) {
    auto m = Material::Create(MaterialType::Lit);
    m->SetMainTexture(FourColourSheet());
    // The scale is applied before the offset is added: with Purple's offset (0, 0.5), uv (0.9,
    // 0.9) becomes (0.45, 0.95), still in the upper-left quarter. A scale of 0.5 maps the range
    // 0..1 onto half the sheet, so no sample can leave its quarter.
    m->SetMainTextureScale({0.5f, 0.5f});
    for (const QuarterCase& q : QUARTERS) {
        m->SetMainTextureOffset(q.offset);
        // Anywhere on the model's own texture maps into that quarter only.
        for (Vector2 uv :
             {Vector2(0.5f, 0.5f), Vector2(0.1f, 0.1f), Vector2(0.9f, 0.9f), Vector2(0.1f, 0.9f)})
            EXPECT_LE(render_test::ColorDistance(m->SampleAlbedo(uv), q.expected), 1) << q.colour;
    }
}

TEST(MaterialTest, AlbedoIsColourTimesTextureRepeating) {
    auto m = Material::Create(MaterialType::Unlit, Color(1, 0.5f, 1, 1));
    EXPECT_EQ(m->SampleAlbedo({0.3f, 0.3f}), Color(1, 0.5f, 1, 1));  // no texture: the colour
    m->SetMainTexture(Texture::Solid(Color(0.5f, 1, 1, 1)));
    // Coordinates far outside 0..1, and negative ones, must still find the texture. The channels
    // multiply: red 1 * 0.5 and green 0.5 * 1 both give 0.5.
    Color c = m->SampleAlbedo({7.25f, -3.5f});
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.g, 0.5f, 0.01f);
    // Without a scale or offset set, coordinates pass through unchanged.
    EXPECT_EQ(m->TransformUV({0.5f, 0.5f}), Vector2(0.5f, 0.5f));
}

TEST(MaterialTest, ClonesBatchApartAndCopyTheLook) {
    auto gold = Material::Create(MaterialType::Lit, Color::FromHex(0xFFC93C));
    gold->SetMetallic(2);  // clamped
    gold->SetSmoothness(0.8f);
    auto copy = gold->Clone();
    // The copy needs an id of its own even though it looks the same.
    EXPECT_NE(copy->Id(), gold->Id());
    EXPECT_EQ(copy->GetColor(), gold->GetColor());
    EXPECT_FLOAT_EQ(copy->GetMetallic(), 1);
    EXPECT_FLOAT_EQ(copy->GetSmoothness(), 0.8f);
    EXPECT_FALSE(gold->IsTransparent());
    for (MaterialType t : {MaterialType::Transparent, MaterialType::Additive, MaterialType::Water})
        EXPECT_TRUE(Material(t).IsTransparent());
}

class MeshRendererTest : public render_test::SceneTest {};

TEST_F(MeshRendererTest, OwnMaterialIsACopyMadeOnce) {
    auto shared = Material::Create(MaterialType::Lit);
    auto mesh = MeshFactory::Box();
    MeshRenderer* a = MakeObject("A", mesh, shared, {0, 0, 0});
    MeshRenderer* b = MakeObject("B", mesh, shared, {1, 0, 0});
    // The first call copies the shared material and leaves the copy on the renderer, so a changes
    // its look without touching b.
    auto own = a->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->GetMaterial(), own);  // only the first call copies
    own->SetMainTextureOffset({0.5f, 0.5f});
    EXPECT_EQ(shared->GetMainTextureOffset(), Vector2(0, 0));
    EXPECT_EQ(b->GetSharedMaterial(), shared);
    // Assigning a shared material drops the renderer's own copy, so the copying starts afresh.
    a->SetSharedMaterial(shared);
    EXPECT_NE(a->GetMaterial(), shared);  // shared again: the next call copies again
}

TEST_F(MeshRendererTest, OnlyEnabledRenderersOnActiveNodesAreListed) {
    auto mesh = MeshFactory::Box();
    auto mat = Material::Create();
    MeshRenderer* a = MakeObject("A", mesh, mat, {0, 0, 0});
    MeshRenderer* b = MakeObject("B", mesh, mat, {0, 0, 0});
    auto listed = [](MeshRenderer* r) {
        // Looks for the pointer itself, so two renderers with equal mesh, material and position
        // stay distinct.
        const auto& all = MeshRenderer::AllEnabled();
        return std::find(all.begin(), all.end(), r) != all.end();
    };
    EXPECT_TRUE(listed(a) && listed(b));
    // Either cause is enough to leave the list: a by its own flag, b through its node.
    a->SetEnabled(false);
    b->GetNode()->SetActive(false);
    EXPECT_FALSE(listed(a) || listed(b));
    b->GetNode()->SetActive(true);
    EXPECT_TRUE(listed(b));
    // The renderer goes with its node at once, so b must not be used after this. The object a
    // still exists but is disabled, which is why the list has to be empty.
    Object::DestroyImmediate(b->GetNode());
    EXPECT_EQ(MeshRenderer::AllEnabled().size(), 0u);
}

TEST(RenderSettingsTest, AntiAliasingTakesOneTwoFourOrEight) {
    // Requests are rounded down to a supported count: 3 gives 2, 6 gives 4. Above 8 the answer
    // stays 8, and zero or less gives 1.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2},  {3, 2}, {4, 4}, {6, 4},
                                         {8, 8}, {16, 8}, {0, 1}, {-4, 1}};
    for (auto [asked, got] : cases) {
        RenderSettings::SetAntiAliasing(asked);
        EXPECT_EQ(RenderSettings::GetAntiAliasing(), got) << asked;
    }
    // The setting is static, so it has to be put back or later tests in the process would inherit
    // it.
    RenderSettings::Reset();
}

}  // namespace
