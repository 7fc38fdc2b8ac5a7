/*
 * Draws small scenes offscreen through the real renderer and checks the pixels and counters that
 * come back. A typical test places a camera and a few objects, renders a frame, projects known
 * world points into the image and compares the colours there within a small tolerance. Changing
 * one setting and drawing again then shows what that setting alone does. The scene, renderer and
 * shared GL context come from the base fixture, while the GL ES test at the end builds its own
 * context and engine and puts the shared context back afterwards.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/automation/AutomationServer.h"
#include "engine/render/GpuContext.h"
#include "engine/render/ImageCanvas.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using render_test::ColorDistance;

namespace {

// Adds two helpers to the scene fixture: one puts up flat test cards, the other reads the pixel
// where a world point lands. Together they let a test name positions in world units and never work
// out pixel coordinates by hand.
class RendererTest : public render_test::GlSceneTest {
protected:
    // A flat square facing the camera (+Z), `size` wide.
    MeshRenderer* Card(const std::string& name, std::shared_ptr<Material> m, Vector3 at, float size = 1) {
        // The plane mesh is built on the first call and shared by all later cards, so size has to
        // come from the node's scale. The plane lies in X and Z before the 90 degree turn stands
        // it up, which is why y keeps a scale of 1.
        static auto plane = MeshFactory::Plane(1, 1);
        MeshRenderer* r = MakeObject(name, plane, std::move(m), at, Quaternion::Euler(90, 0, 0));
        r->GetNode()->SetLocalScale({size, 1, size});
        return r;
    }
    // Projects with the camera's present pose, so the image must have been drawn by this camera
    // and the camera must not have moved since. The screen position is cut down to whole pixels,
    // so sample points should keep some distance from edges.
    Color At(const Image& image, const Camera& cam, Vector3 world) {
        Vector3 s = cam.WorldToScreenPoint(world);
        return image.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

TEST_F(RendererTest, KnownSceneHasItsColoursWhereObjectsProject) {
    Camera* cam = MakeCamera({0, 0, 6}, {0, 0, 0}, Color::Blue());
    Card("Red", Material::Create(MaterialType::Unlit, Color::Red()), {-1, 1, 0});
    MakeObject("Green", MeshFactory::Sphere(0.5f), Material::Create(MaterialType::Unlit, Color::Green()),
               {1, -1, -1});
    MakeObject("Yellow", MeshFactory::Box({0.6f, 0.6f, 0.6f}),
               Material::Create(MaterialType::Unlit, Color(1, 1, 0)), {0.5f, 1.5f, 1});
    Image image = Frame();
    ASSERT_EQ(image.Width(), WIDTH);
    ASSERT_EQ(image.Height(), HEIGHT);
    // Unlit materials leave the colour untouched by lights, so each object's centre can be
    // compared with its exact material colour; the tolerance is for rounding.
    EXPECT_LE(ColorDistance(At(image, *cam, {-1, 1, 0}), Color::Red()), 2);
    EXPECT_LE(ColorDistance(At(image, *cam, {1, -1, -1}), Color::Green()), 2);
    EXPECT_LE(ColorDistance(At(image, *cam, {0.5f, 1.5f, 1}), Color(1, 1, 0)), 2);
    EXPECT_LE(ColorDistance(image.GetPixel(2, HEIGHT - 3), Color::Blue()), 2);  // background
    EXPECT_LE(ColorDistance(At(image, *cam, {1, 1, 0}), Color::Blue()), 2);     // between them
    EXPECT_EQ(renderer->Stats().cameras, 1);
    EXPECT_EQ(renderer->Stats().instances, 3);
}

TEST_F(RendererTest, TextureOffsetShowsTheRightQuarterOfAColourSheet) {
    // Blue lower-left, purple upper-left, red upper-right, green lower-right (v up).
    ImageCanvas sheet(64, 64);
    // Canvas rows run downward while v runs upward: the rectangle starting at y 32 is the lower
    // half of the sheet and is reached with a v offset of 0.
    sheet.FillRect({0, 32}, {32, 32}, Color::Blue());
    sheet.FillRect({0, 0}, {32, 32}, Color(0.6f, 0.2f, 1));
    sheet.FillRect({32, 0}, {32, 32}, Color::Red());
    sheet.FillRect({32, 32}, {32, 32}, Color::Green());
    auto texture = Texture::FromImage(sheet.TakeImage(), TextureFilter::Nearest, TextureWrap::Clamp);
    Camera* cam = MakeCamera({0, 0, 6}, {0, 0, 0}, Color::Black());
    struct Case {
        Vector2 offset;
        Color expected;
        Vector3 at;
    };
    // Each offset pairs with the quarter it should reveal. With the scale of 0.5, a card's centre
    // at u 0.5 samples 0.25 plus the offset, so offset (0.5, 0.5) lands on (0.75, 0.75), in the
    // red quarter.
    const Case cases[] = {{{0, 0}, Color::Blue(), {-1, -1, 0}},
                          {{0, 0.5f}, Color(0.6f, 0.2f, 1), {-1, 1, 0}},
                          {{0.5f, 0.5f}, Color::Red(), {1, 1, 0}},
                          {{0.5f, 0}, Color::Green(), {1, -1, 0}}};
    auto shared = Material::Create(MaterialType::Unlit);
    shared->SetMainTexture(texture);
    shared->SetMainTextureScale({0.5f, 0.5f});
    // The test relies on GetMaterial giving each card a material of its own. If the offsets went
    // into the shared one, the last would win and all four cards would show green.
    for (const Case& c : cases)
        Card("Prize", shared, c.at, 1.5f)->GetMaterial()->SetMainTextureOffset(c.offset);
    Image image = Frame();
    // Besides the centre, two points near opposite corners are read. The card reaches 0.75 from
    // its centre, so 0.6 is inside, and its u of 0.9 becomes 0.45 plus the offset, just short of
    // the neighbouring quarter.
    for (const Case& c : cases)
        for (Vector3 d : {Vector3(0, 0, 0), Vector3(-0.6f, -0.6f, 0), Vector3(0.6f, 0.6f, 0)})
            EXPECT_LE(ColorDistance(At(image, *cam, c.at + d), c.expected), 2)
                << c.offset.x << "," << c.offset.y;
}

TEST_F(RendererTest, ThousandCoinsSharingMeshAndMaterialTakeAHandfulOfDrawCalls) {
    MakeCamera({0, 12, 10}, {0, 0, 0});
    Node* sun = MakeNode("Sun");
    sun->SetRotation(Quaternion::Euler(-50, 20, 0));
    sun->AddComponent<Light>();
    auto coin = MeshFactory::Coin(0.3f, 0.06f, 16);
    auto gold = Material::Create(MaterialType::Lit, Color::FromHex(0xFFC93C));
    auto silver = Material::Create(MaterialType::Lit, Color::FromHex(0xD8DDE3));
    // Lays the coins out in 40 columns, 10 rows and layers of 400. Coin 999 gets column 39, row 4
    // and layer 2, so it sits at (3.8, 0.14, -0.6).
    for (int i = 0; i < 1000; ++i)
        MakeObject("Coin", coin, gold, {(i % 40) * 0.2f - 4, (i / 400) * 0.07f, ((i / 40) % 10) * 0.6f - 3});
    Frames(1);
    // Kept as a copy, because the counters are read again after the silver coins have been added.
    RenderStats one = renderer->Stats();
    EXPECT_EQ(one.instances, 1000);
    EXPECT_EQ(one.drawCalls, 2);  // the coins, and their shadows
    EXPECT_EQ(one.shadowDrawCalls, 1);
    // The triangle total covers both passes: the full coin for the picture and its simpler shadow
    // proxy for the shadow map. The product is widened to 64 bits before multiplying.
    EXPECT_EQ(one.triangles,
              1000 * static_cast<int64_t>(coin->TriangleCount() + coin->GetShadowProxy()->TriangleCount()));
    EXPECT_EQ(one.shadowTriangles, 1000 * static_cast<int64_t>(coin->GetShadowProxy()->TriangleCount()));

    // A second material is one more batch, however many coins use it.
    for (int i = 0; i < 300; ++i)
        MakeObject("Silver", coin, silver, {(i % 30) * 0.2f - 3, 0.5f, (i / 30) * 0.5f - 2});
    Frames(1);
    // Only the colour pass gains a batch, going from 2 calls to 3. The shadow pass does not depend
    // on the coin's material, so silver and gold coins of the same mesh still share one call
    // there.
    EXPECT_EQ(renderer->Stats().drawCalls, one.drawCalls + 1);
    EXPECT_EQ(renderer->Stats().instances, 1300);
    // Published for the automation protocol.
    auto state = AutomationServer::State();
    ASSERT_TRUE(state.contains("render"));
    EXPECT_EQ(state["render"]["draw_calls"], renderer->Stats().drawCalls);
    EXPECT_EQ(state["render"]["instances"], 1300);
}

// Light direction, geometry and base colour are the same across the whole card, so a difference in
// brightness between its halves can come only from the normal map.
TEST_F(RendererTest, ANormalMapTurnsTheLightAcrossAFlatSurfaceAndKeepsItsColourTexture) {
    Camera* cam = MakeCamera({0, 0, 6}, {0, 0, 0}, Color::Black());
    Node* sunNode = MakeNode("Sun");
    sunNode->SetRotation(Quaternion::Euler(0, 45, 0));  // from the right and the front
    Light* sun = sunNode->AddComponent<Light>();
    // With shadows off, nothing but the surface normal can darken a half of the card.
    sun->SetShadows(false);
    // The left half of the card leans toward the sun (+u is +X), the right half away from it.
    Image tilt(8, 8);
    // A normal map stores each component as half its value plus 0.5. Red 0.8 and blue 0.9 decode
    // to x 0.6 and z 0.8, a unit vector leaning to +X; red 0.2 gives x -0.6, the mirrored lean.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tilt.SetPixel(x, y, x < 4 ? Color(0.8f, 0.5f, 0.9f, 1) : Color(0.2f, 0.5f, 0.9f, 1));
    auto material = Material::Create(MaterialType::Lit);
    material->SetMainTexture(Texture::Solid(Color::Green()));
    material->SetNormalMap(Texture::FromImage(tilt, TextureFilter::Nearest, TextureWrap::Clamp));
    material->SetSmoothness(0);
    Card("Relief", material, {0, 0, 0}, 3);
    // The first frame uploads the map: the colour texture must still be the one drawn.
    Image image = Frame();
    // The card reaches 1.5 to each side, so both points are well inside their halves and away from
    // the seam at x 0.
    Color toward = At(image, *cam, {-0.7f, 0, 0}), away = At(image, *cam, {0.7f, 0, 0});
    EXPECT_GT(toward.g, away.g + 0.15f);
    for (Color c : {toward, away})
        EXPECT_GT(c.g, c.r + 0.1f) << "green, as its texture";
    // Without its strength the card is lit evenly again.
    material->SetNormalStrength(0);
    image = Frame();
    EXPECT_LE(ColorDistance(At(image, *cam, {-0.7f, 0, 0}), At(image, *cam, {0.7f, 0, 0})), 3);
}

// Covers two separate reasons for leaving an object out: lying outside the view and sitting on a
// layer the camera's mask excludes.
TEST_F(RendererTest, ObjectsOutsideTheViewOrTheMaskAreNotDrawn) {
    Camera* cam = MakeCamera({0, 0, 6}, {0, 0, 0}, Color::Black());
    auto mat = Material::Create(MaterialType::Unlit, Color::White());
    Card("Seen", mat, {0, 0, 0});
    // The camera stands at z 6 and looks toward -Z, so a card at z 10 is behind it.
    Card("Behind", mat, {0, 0, 10});
    Card("Aside", mat, {40, 0, 0});
    MeshRenderer* hidden = Card("OtherLayer", mat, {1, 1, 0});
    hidden->GetNode()->SetLayer(5);
    // Clears bit 5 alone, so the other layers stay visible to the camera.
    cam->SetCullingMask(~(1u << 5));
    Image image = Frame();
    EXPECT_EQ(renderer->Stats().instances, 1);
    EXPECT_LE(ColorDistance(At(image, *cam, {1, 1, 0}), Color::Black()), 2);
    cam->SetCullingMask(0xFFFFFFFFu);
    image = Frame();
    // Opening the mask brings back just the card on layer 5; the ones behind and far aside are
    // still culled, hence 2 and not 4.
    EXPECT_EQ(renderer->Stats().instances, 2);
    EXPECT_LE(ColorDistance(At(image, *cam, {1, 1, 0}), Color::White()), 2);
}

TEST_F(RendererTest, SunLightsAndShadowsTheTable) {
    Camera* cam = MakeCamera({0, 8, 4}, {0, 0, 0}, Color::Black());
    MakeObject("Table", MeshFactory::Plane(12, 12), Material::Create(MaterialType::Lit, Color::Gray()),
               {0, 0, 0});
    MakeObject("Block", MeshFactory::Box({1, 1, 1}), Material::Create(MaterialType::Lit, Color::Gray()),
               {0, 1.5f, 0});
    Node* sunNode = MakeNode("Sun");
    sunNode->SetRotation(
        Quaternion::Euler(-90, 0, 0));  // straight down: the shadow falls right under the block
    Light* sun = sunNode->AddComponent<Light>();
    sun->SetShadowStrength(1);
    Image image = Frame();
    // Compares a table point beneath the block with one 2 units to the side, well past the block's
    // half width of 0.5. Both share material and light angle, so the gap between them measures the
    // shadow.
    Color shade = At(image, *cam, {0, 0, 0}), open = At(image, *cam, {2, 0, 0});
    EXPECT_GT(open.r, shade.r + 0.15f);
    // Without shadows the spot under the block is as bright as the rest.
    sun->SetShadows(false);
    image = Frame();
    EXPECT_LE(ColorDistance(At(image, *cam, {0, 0, 0}), At(image, *cam, {2, 0, 0})), 3);
    EXPECT_EQ(renderer->Stats().shadowDrawCalls, 0);
    // Brighter sun, brighter table; no sun at all leaves only the ambient light.
    sun->SetIntensity(0.3f);
    // The same fixed pixel is read for all three brightness checks, so the light is the one thing
    // that differs between them.
    float dim = Frame().GetPixel(48, 100).r;
    sun->SetIntensity(1.0f);
    float bright = Frame().GetPixel(48, 100).r;
    EXPECT_GT(bright, dim + 0.1f);
    // Ambient light has to go as well as the sun, or the table would keep some brightness and
    // never reach black.
    RenderSettings::SetAmbientMode(AmbientMode::Flat);
    RenderSettings::SetAmbientColor(Color::Black());
    sun->SetEnabled(false);
    EXPECT_LE(ColorDistance(Frame().GetPixel(48, 100), Color::Black()), 4);
}

TEST_F(RendererTest, AntiAliasingSmoothsEdgesAndSwitchesAtRunTime) {
    MakeCamera({0, 0, 6}, {0, 0, 0}, Color::Black());
    // The square is first turned 37 degrees about its own normal and then stood up to face the
    // camera. Its slanted edges cut through many pixels, which gives anti-aliasing something to
    // smooth.
    MakeObject("Diamond", MeshFactory::Plane(2.5f, 2.5f),
               Material::Create(MaterialType::Unlit, Color::White()), {0, 0, 0},
               Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 37, 0));
    // Counts pixels that are neither nearly black nor nearly white. In a scene of white on black
    // these are the partly covered edge pixels; the comparison adds 1 or 0 for each.
    auto greys = [](const Image& image) {
        int n = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                float v = image.GetPixel(x, y).r;
                n += v > 0.1f && v < 0.9f;
            }
        return n;
    };
    // With one sample a pixel is either covered or not, so no grey may appear at all. The later
    // changes reach the same renderer between frames, without rebuilding anything.
    RenderSettings::SetAntiAliasing(1);
    Image sharp = Frame();
    EXPECT_EQ(renderer->ActiveSamples(), 1);
    EXPECT_EQ(greys(sharp), 0);
    RenderSettings::SetAntiAliasing(4);
    Image smooth = Frame();
    // At least 2 rather than exactly 4, because the driver decides how many samples it can offer.
    EXPECT_GE(renderer->ActiveSamples(), 2);
    EXPECT_GT(greys(smooth), 40);
    RenderSettings::SetAntiAliasing(8);  // more than a software renderer may have: the most it has
    Frames(1);
    EXPECT_GE(renderer->ActiveSamples(), 2);
    EXPECT_LE(renderer->ActiveSamples(), 8);
}

TEST_F(RendererTest, CamerasRenderIntoTexturesAndViewportsInOrder) {
    // A prize camera draws a red ball into a texture; the table camera shows that texture on a card.
    auto target = RenderTexture::Create(32, 32);
    MeshRenderer* ball = MakeObject("Ball", MeshFactory::Sphere(1),
                                    Material::Create(MaterialType::Unlit, Color::Red()), {100, 0, 0});
    ball->GetNode()->SetLayer(3);  // seen by the prize camera only
    Camera* prizeCam = MakeCamera({100, 0, 3}, {100, 0, 0}, Color::Green());
    prizeCam->SetTargetTexture(target);
    // The lower order makes this camera draw before the table camera, so the texture already holds
    // the ball when the card samples it in the same frame.
    prizeCam->SetOrder(-1);
    Camera* cam = MakeCamera({0, 0, 6}, {0, 0, 0}, Color::Black());
    // Mask 1 lets through layer 0, where the card is, while the prize camera sees only layer 3.
    // Neither camera draws the other's objects.
    cam->SetCullingMask(1);
    prizeCam->SetCullingMask(1u << 3);
    auto shown = Material::Create(MaterialType::Unlit);
    shown->SetMainTexture(target->GetTexture());
    Card("Screen", shown, {0, 0, 0}, 2);
    Image image = Frame();
    EXPECT_LE(ColorDistance(At(image, *cam, {0, 0, 0}), Color::Red()), 2);  // the ball, through the texture
    EXPECT_LE(ColorDistance(At(image, *cam, {0.9f, 0.9f, 0}), Color::Green()),
              2);  // the prize camera's background
    Image direct = target->ReadPixels();
    EXPECT_LE(ColorDistance(direct.GetPixel(16, 16), Color::Red()), 2);
    EXPECT_EQ(renderer->Stats().cameras, 2);

    // Switched off, the prize camera leaves its texture as it was; a second camera in the right half draws
    // over.
    prizeCam->SetEnabled(false);
    Camera* right = MakeCamera({0, 0, 6}, {0, 0, 0}, Color(1, 1, 0));
    // The viewport is in fractions of the screen: starting at x 0.5 and 0.5 wide, it covers the
    // right half.
    right->SetViewport({0.5f, 0, 0.5f, 1});
    right->SetOrder(5);
    // An empty mask means this camera draws no objects, so its yellow background alone shows where
    // its viewport reaches. The higher order puts it on top of the main camera's picture.
    right->SetCullingMask(0);
    image = Frame();
    // The count is again 2, now the main and the right-hand camera, since the disabled one no
    // longer counts.
    EXPECT_EQ(renderer->Stats().cameras, 2);
    EXPECT_LE(ColorDistance(image.GetPixel(WIDTH - 4, HEIGHT / 2), Color(1, 1, 0)), 2);
    EXPECT_LE(ColorDistance(image.GetPixel(3, 3), Color::Black()), 2);
}

TEST_F(RendererTest, ParticlesDrawAsGlowingQuads) {
    Camera* cam = MakeCamera({0, 0, 6}, {0, 0, 0}, Color::Black());
    Node* node = MakeNode("Sparkle");
    auto* ps = node->AddComponent<ParticleSystem>();
    // A reference to the live settings, so the blend mode changed further down also applies to the
    // particles already emitted.
    ParticleSettings& s = ps->Settings();
    // A point shape with no speed stacks all the particles on one spot, and a rate of 0 leaves
    // Emit as their only source. The 5 second lifetime keeps them alive through both frames.
    s.shape = ParticleShape::Point;
    s.startSpeed = 0;
    s.startSize = 1.5f;
    s.startLifetime = 5;
    s.startColor = MinMaxColor(Color(1, 0.8f, 0.2f, 1));
    s.rateOverTime = 0;
    s.texture = Texture::White();
    ps->Emit(3);
    Image image = Frame();
    EXPECT_EQ(renderer->Stats().particles, 3);
    Color c = At(image, *cam, {0, 0, 0});
    EXPECT_LE(ColorDistance(c, Color(1, 1, 0.6f)), 3);  // three adds of (1, 0.8, 0.2), clamped
    EXPECT_LE(ColorDistance(At(image, *cam, {1.5f, 1.5f, 0}), Color::Black()), 2);
    // Under alpha blending an opaque particle replaces what lies behind it, so three stacked ones
    // look like a single one instead of adding up.
    s.blend = ParticleBlend::Alpha;
    image = Frame();
    EXPECT_LE(ColorDistance(At(image, *cam, {0, 0, 0}), Color(1, 0.8f, 0.2f)), 3);
}

TEST_F(RendererTest, ScreenshotsAreSavedAsPng) {
    MakeCamera({0, 0, 6}, {0, 0, 0}, Color(0.2f, 0.4f, 0.6f));
    std::string path = dataDir + "/shot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path));  // before any frame: it draws one
    Image back = Image::LoadPng(path);
    ASSERT_EQ(back.Width(), WIDTH);
    EXPECT_LE(ColorDistance(back.GetPixel(5, 5), Color(0.2f, 0.4f, 0.6f)), 1);
    // A folder that does not exist makes the save report failure; the path is not created on the
    // way.
    EXPECT_FALSE(renderer->SaveScreenshot(dataDir + "/missing/folder/shot.png"));
    // After a resize both the next frame and the screen size seen by input must follow the
    // context.
    render_test::SharedContext()->SetSize(40, 30);
    EXPECT_EQ(Frame().Width(), 40);
    EXPECT_EQ(Input::ScreenSize(), Vector2(40, 30));
}

}  // namespace

namespace {

// The same fixture under a second suite name, used for the blended materials: transparent,
// additive and water.
class RendererLookTest : public RendererTest {};

TEST_F(RendererLookTest, TransparentSurfacesBlendFarToNear) {
    Camera* cam = MakeCamera({0, 0, 6}, {0, 0, 0}, Color::Blue());
    auto red = Material::Create(MaterialType::Transparent, Color(1, 0, 0, 0.5f));
    auto green = Material::Create(MaterialType::Transparent, Color(0, 1, 0, 0.5f));
    for (auto& m : {red, green})
        m->SetEmission(Color(m->GetColor().r, m->GetColor().g, 0));  // bright whatever the light
    // Made near first: drawn in that order, the far one would cover it.
    Card("Near", green, {0, 0, 1}, 2);
    Card("Far", red, {0.5f, 0, 0}, 2);
    Image image = Frame();
    // The near card spans x -1 to 1 and the far one -0.5 to 1.5, so this view ray crosses both.
    // Counting emission alone, red over blue leaves 0.5 red, and green over that leaves 0.25 red
    // beside 0.5 green.
    Color both = At(image, *cam, {0.2f, 0, 1});
    EXPECT_GT(both.g, both.r + 0.1f);  // the near one on top (the other way round, red would lead)
    EXPECT_GT(both.r, 0.15f);          // with the far one showing through
    // The ray to x 1.4 on the far card passes the near card's plane at about 1.17, just outside
    // its edge at 1, so only the red card lies over the background.
    Color farOnly = At(image, *cam, {1.4f, 0, 0});
    EXPECT_GT(farOnly.r, 0.4f);
    EXPECT_GT(farOnly.b, 0.3f);  // the background through it
}

TEST_F(RendererLookTest, AdditiveAddsAndWaterShowsTheSkyAtGrazingAngles) {
    Camera* cam = MakeCamera({0, 0, 6}, {0, 0, 0}, Color(0.2f, 0.2f, 0.2f));
    Card("Glow", Material::Create(MaterialType::Additive, Color(0.5f, 0.25f, 0, 1)), {-1, 1, 0});
    Image image = Frame();
    Color glow = At(image, *cam, {-1, 1, 0});
    // Additive blending sums the card and the background per channel: 0.2 + 0.5, 0.2 + 0.25 and
    // 0.2 + 0.
    EXPECT_NEAR(glow.r, 0.7f, 0.02f);
    EXPECT_NEAR(glow.g, 0.45f, 0.02f);
    EXPECT_NEAR(glow.b, 0.2f, 0.02f);

    // Water seen almost edge on reflects the bright sky; seen from above it shows its own colour.
    Camera* low = MakeCamera({0, 0.3f, 8}, {0, 0, 0}, Color::Black());
    // Left enabled, the first camera would draw its own view of the scene into the same frame.
    cam->SetEnabled(false);
    auto water = Material::Create(MaterialType::Water, Color(0.1f, 0.4f, 0.6f, 0.6f));
    MakeObject("Water", MeshFactory::Plane(40, 40), water, {0, 0, 0});
    image = Frame();
    // Must be read before the camera moves, since the projection uses its present pose. From a
    // height of 0.3 and 18 units away, the line of sight meets the water at about 1 degree.
    Color grazing = At(image, *low, {0, 0, -10});
    // The small z offset keeps the view from being exactly vertical, where it would run parallel
    // to the up direction and leave the camera's roll undefined.
    low->GetNode()->SetPosition({0, 8, 0.01f});
    low->GetNode()->LookAt({0, 0, 0});
    image = Frame();
    Color above = At(image, *low, {0, 0, 0});
    EXPECT_GT(grazing.r + grazing.g + grazing.b, above.r + above.g + above.b + 0.3f);
    EXPECT_GT(above.b, above.r);  // bluish
}

// Builds the renderer on a GL ES context and draws one lit coin with it. It stands outside the
// fixture because it needs an engine and a context of its own, and it skips where the machine
// cannot provide one.
TEST(GlEsTest, BuiltInShadersBuildForGlEs3) {
    std::string why;
    if (!render_test::HaveGl(&why)) GTEST_SKIP() << "no offscreen GL context here (" << why << ")";
    auto es = OffscreenContext::Create(&why, OffscreenContext::Api::GlEs);
    if (!es) {
        // The shared context is put back on this early exit too, because the other tests draw with
        // it.
        render_test::RestoreSharedContext();
        GTEST_SKIP() << "no GL ES 3.0 context here (" << why << ")";
    }
    EXPECT_TRUE(GpuContext::IsEmbedded());
    {
        // The inner block ends the renderer and the engine before the context is released below,
        // so their GL resources go while the context still exists.
        Engine engine;
        es->SetSize(32, 32);
        auto renderer = Renderer::Offscreen(*es);
        ASSERT_NE(renderer, nullptr);  // every built-in shader compiled and linked
        engine.AddSystem(renderer.get());
        Node* eye = Node::Create("Camera");
        eye->SetPosition({0, 2, 4});
        eye->LookAt({0, 0, 0});
        eye->AddComponent<Camera>();
        Node::Create("Sun")->AddComponent<Light>()->GetNode()->SetRotation(Quaternion::Euler(-60, 0, 0));
        auto gold = Material::Create(MaterialType::Lit, Color::FromHex(0xFFC93C));
        Node::Create("Coin")->AddComponent<MeshRenderer>(MeshFactory::Coin(), gold);
        engine.Step(1.0 / 60);
        Image image = renderer->ReadPixels();
        Color centre = image.GetPixel(16, 16);
        EXPECT_GT(centre.r, centre.b + 0.2f);  // gold, not sky
        // The engine was given a plain pointer, and the renderer, declared later, is destroyed
        // first. Removing it here keeps the engine from holding a pointer to a dead system.
        engine.RemoveSystem(renderer.get());
    }
    es.reset();
    render_test::RestoreSharedContext();
}

}  // namespace
