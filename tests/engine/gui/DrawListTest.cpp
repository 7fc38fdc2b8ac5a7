/*
 * Checks the vertices and draw commands the GUI produces from a tree of canvas nodes. Each test
 * builds a few rectangles and images, calls Draw to build a frame, and compares quad corners,
 * colours, texture coordinates or clip rectangles with numbers worked out by hand. Unless a test
 * sets another size, the expected pixels rest on a 720 x 1280 screen, whose centre is (360, 640).
 * The radial fill and aspect tests call the static geometry helpers of UIImage directly and need
 * no frame.
 */
#include <gtest/gtest.h>

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RawImage.h"
#include "engine/gui/RectMask.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/UIImage.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace engine;

namespace {

class DrawListTest : public gui_test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        canvas = Canvas::Create("Canvas");
    }
    // Builds a new frame on every call, so changes made to the tree since the last one show up.
    // Finish reading one result before calling again.
    const UIDrawList& Draw() {
        gui.BuildFrame();
        return gui.GetDrawList();
    }
    // Alpha sits in the top eight bits of the packed colour.
    static uint32_t AlphaOf(const UIVertex& v) { return v.color >> 24; }
    Canvas* canvas = nullptr;
};

TEST_F(DrawListTest, CanvasGroupOpacityMultipliesDownTheTree) {
    RectTransform* outer = Rect(canvas->GetNode(), "Outer", {400, 400});
    RectTransform* inner = Rect(outer->GetNode(), "Inner", {200, 200});
    UIImage* image = ImageAt(inner->GetNode(), "Picture", {100, 100});
    image->SetColor(Color(1, 1, 1, 0.8f));
    auto* a = outer->GetNode()->AddComponent<CanvasGroup>();
    auto* b = inner->GetNode()->AddComponent<CanvasGroup>();
    a->SetAlpha(0.5f);
    b->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(image->GetNode()), 0.25f);
    ASSERT_EQ(Draw().Vertices().size(), 4u);
    EXPECT_EQ(AlphaOf(Draw().Vertices()[0]), 51u);  // 0.8 x 0.25 of 255

    // A group that ignores those above starts over; a group at zero draws nothing at all.
    b->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(image->GetNode()), 0.5f);
    // Only the inner group's 0.5 still counts: 0.8 x 0.5 of 255 is 102.
    EXPECT_EQ(AlphaOf(Draw().Vertices()[0]), 102u);
    b->SetAlpha(0);
    EXPECT_TRUE(Draw().Empty());
}

TEST_F(DrawListTest, SpritesAndColoursShareADrawCallUntilTheClipChanges) {
    SpriteSet& sprites = SpriteSet::Default();
    for (int i = 0; i < 10; ++i) {
        UIImage* image = ImageAt(canvas->GetNode(), "Icon" + std::to_string(i), {50, 50}, {i * 10.0f, 0});
        if (i % 2) image->SetSprite(sprites.Get(SpriteSet::COIN));
    }
    // Plain and sprite icons alternate, so a separate texture for either kind would have split
    // them into ten commands.
    EXPECT_EQ(Draw().Commands().size(), 1u);

    RectTransform* view = Rect(canvas->GetNode(), "View", {100, 100});
    view->GetNode()->AddComponent<RectMask>();
    ImageAt(view->GetNode(), "Inside", {50, 50});
    ImageAt(canvas->GetNode(), "After", {50, 50});
    const UIDrawList& list = Draw();
    // The ten icons, then the clipped Inside, then After: once the clip is lifted a new command
    // begins, even though its state matches the first.
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_FALSE(list.Commands()[0].clip.IsEnabled());
    EXPECT_EQ(list.Commands()[1].clip.x, 310);  // the view's pixels: 100 x 100 at the screen's centre
    EXPECT_EQ(list.Commands()[1].clip.y, 590);
    EXPECT_EQ(list.Commands()[1].clip.width, 100);
    EXPECT_FALSE(list.Commands()[2].clip.IsEnabled());

    // A raw image of a render texture breaks the run: it samples another texture.
    RawImage* raw = Rect(canvas->GetNode(), "Model", {50, 50})->GetNode()->AddComponent<RawImage>();
    raw->SetTexture(nullptr);
    // Model follows After with no clip of its own, so its plain quad joins that third command.
    EXPECT_EQ(Draw().Commands().size(), 3u);  // no texture yet: a plain colour
}

TEST_F(DrawListTest, QuadsLandOnTheScreenAtTheCanvasScale) {
    Input::SetScreenSize({1080, 1920});
    ImageAt(canvas->GetNode(), "Box", {100, 50}, {100, 0});
    const std::vector<UIVertex>& v = Draw().Vertices();
    ASSERT_EQ(v.size(), 4u);
    // Scale 1.5: 150 x 75 pixels centred 150 pixels right of the screen's centre, top-left corner first.
    EXPECT_FLOAT_EQ(v[0].x, 540 + 150 - 75);
    EXPECT_FLOAT_EQ(v[0].y, 960 - 37.5f);
    // Index 2 is the corner diagonally opposite index 0, and y grows downwards: the quad runs from
    // (615, 922.5) to (765, 997.5).
    EXPECT_FLOAT_EQ(v[2].x, 540 + 150 + 75);
    EXPECT_FLOAT_EQ(v[2].y, 960 + 37.5f);
}

TEST_F(DrawListTest, NineSliceKeepsItsBordersWhileTheMiddleStretches) {
    auto sprite = std::make_shared<Sprite>();
    sprite->size = {100, 100};
    sprite->border = {20, 20, 20, 20};
    UIImage* image = ImageAt(canvas->GetNode(), "Panel", {400, 100});
    image->SetSprite(sprite);
    image->SetType(UIImage::Type::Sliced);
    const UIDrawList& list = Draw();
    // Nine cells of four vertices each; cells share no vertices.
    ASSERT_EQ(list.Vertices().size(), 36u);
    // The top-left cell: 20 x 20 pixels of the screen and 0.2 of the picture.
    const UIVertex& a = list.Vertices()[0];
    const UIVertex& c = list.Vertices()[2];
    EXPECT_FLOAT_EQ(c.x - a.x, 20);
    EXPECT_FLOAT_EQ(c.y - a.y, 20);
    EXPECT_FLOAT_EQ(c.u - a.u, 0.2f);
    // The middle column spans what is left.
    const UIVertex& m0 = list.Vertices()[4];
    // Vertices 4 to 7 are the top middle cell. It is 400 - 20 - 20 = 360 pixels wide, but takes
    // only 60 of the picture's 100 pixels, hence 0.6 in u.
    const UIVertex& m2 = list.Vertices()[6];
    EXPECT_FLOAT_EQ(m2.x - m0.x, 360);
    EXPECT_FLOAT_EQ(m2.u - m0.u, 0.6f);
    image->SetFillCenter(false);
    // Leaving out the centre cell removes its four vertices.
    EXPECT_EQ(Draw().Vertices().size(), 32u);
}

TEST_F(DrawListTest, FilledImagesDrawOnlyTheirShare) {
    UIImage* bar = ImageAt(canvas->GetNode(), "Bar", {200, 20});
    bar->SetType(UIImage::Type::Filled);
    bar->SetFillMethod(UIImage::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    {
        const std::vector<UIVertex>& v = Draw().Vertices();
        ASSERT_EQ(v.size(), 4u);
        // The bar spans x from 260 to 460, and a quarter of its 200 pixels is 50, so the filled
        // part ends at 310.
        EXPECT_FLOAT_EQ(v[0].x, 260);
        EXPECT_FLOAT_EQ(v[1].x, 310);
    }
    bar->SetFillOrigin(UIImage::ORIGIN_RIGHT);
    // Filled from the right, the same 50 pixels start at 460 - 50 = 410.
    EXPECT_FLOAT_EQ(Draw().Vertices()[0].x, 410);
    bar->SetFillMethod(UIImage::FillMethod::Vertical);
    bar->SetFillOrigin(UIImage::ORIGIN_BOTTOM);
    // The bar's lower edge is at 640 + 10 = 650, and a quarter of its height of 20 is 5, so the
    // top of the filled part is at 645.
    EXPECT_FLOAT_EQ(Draw().Vertices()[0].y, 650 - 5);
    bar->SetFillAmount(0);
    EXPECT_TRUE(Draw().Empty());
}

TEST_F(DrawListTest, RadialFillSweepsFromItsOrigin) {
    struct Case {
        float amount;
        int origin;
        bool clockwise;
        // Expected points in a square from -1 to 1 with y upwards: the centre, the starting point
        // on the edge, each corner passed, then the end point.
        std::vector<Vector2> fan;
    };
    const Case cases[] = {
        // A quarter clockwise from the top: from the top edge's middle through the top-right corner to the
        // right.
        {0.25f, UIImage::RADIAL_TOP, true, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        // Half counter-clockwise from the bottom: through the bottom-right and top-right corners to the top.
        {0.5f, UIImage::RADIAL_BOTTOM, false, {{0, 0}, {0, -1}, {1, -1}, {1, 1}, {0, 1}}},
        // All the way round from the right: the four corners, closing where it began.
        {1.0f, UIImage::RADIAL_RIGHT, true, {{0, 0}, {1, 0}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}, {1, 0}}},
        {0.0f, UIImage::RADIAL_TOP, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " from " << c.origin);
        // A full turn needs the most room, seven points: the centre, the start, four corners and
        // the end.
        Vector2 fan[8];
        int n = UIImage::RadialFan(c.amount, c.origin, c.clockwise, fan);
        ASSERT_EQ(n, static_cast<int>(c.fan.size()));
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(fan[i].x, c.fan[i].x, 1e-4f);
            EXPECT_NEAR(fan[i].y, c.fan[i].y, 1e-4f);
        }
    }
}

TEST_F(DrawListTest, PreservingAspectFitsThePictureInsideItsRectangle) {
    // The last two arguments are the picture's width over height and the pivot. A square picture
    // in 200 x 100 is limited by the height, and the 100 spare pixels of width are split evenly,
    // moving x from -100 to -50.
    engine::Rect r = UIImage::FitAspect({-100, -50, 200, 100}, 1.0f, {0.5f, 0.5f});
    EXPECT_EQ(r, engine::Rect(-50, -50, 100, 100));
    // At 4:1 the width is the limit: the height becomes 200 / 4 = 50, and half of the spare 50
    // moves y from -50 to -25.
    r = UIImage::FitAspect({-100, -50, 200, 100}, 4.0f, {0.5f, 0.5f});
    EXPECT_EQ(r, engine::Rect(-100, -25, 200, 50));
    r = UIImage::FitAspect({0, 0, 200, 100}, 1.0f, {0, 0});  // kept against the pivot's side
    EXPECT_EQ(r, engine::Rect(0, 0, 100, 100));
}

TEST_F(DrawListTest, CulledGraphicsAreNotDrawn) {
    RectTransform* view = Rect(canvas->GetNode(), "View", {100, 100});
    view->GetNode()->AddComponent<RectMask>();
    // Centred 300 units from the middle of a mask that reaches only 50 units each way, so no part
    // of it can show.
    UIImage* outside = ImageAt(view->GetNode(), "Outside", {50, 50}, {0, 300});
    ImageAt(view->GetNode(), "Inside", {50, 50});
    EXPECT_EQ(Draw().Vertices().size(), 4u);
    EXPECT_TRUE(outside->IsCulled());
    view->GetNode()->GetComponent<RectMask>()->SetEnabled(false);
    // Without the mask both images are drawn, four vertices each, and the culled state has to be
    // withdrawn as well.
    EXPECT_EQ(Draw().Vertices().size(), 8u);
    EXPECT_FALSE(outside->IsCulled());
}

}  // namespace
