/*
 * Draws shapes, gradients, pictures and text on small canvases and reads the pixels back through
 * GetImage. Shapes are judged by total alpha, which CoveredArea sums and the cases compare with a
 * geometric formula; the other tests probe single pixels or the extent of the ink. The tests build
 * the canvases they draw on, so they share no state and can run in any order.
 */
#include "engine/render/ImageCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Font.h"

using engine::Color;
using engine::ImageCanvas;
using engine::Mathf;
using engine::Paint;
using engine::Vector2;

namespace {

// Sum of alpha over the image: with exact coverage it is the shape's area in pixels.
double CoveredArea(const ImageCanvas& c) {
    // Holds only for opaque shapes on a canvas that starts transparent: a background or a
    // translucent colour would change the sum.
    double sum = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            sum += c.GetImage().GetPixel(x, y).a;
    return sum;
}

TEST(ImageCanvasTest, ShapesCoverTheirGeometricArea) {
    struct Case {
        const char* name;
        std::function<void(ImageCanvas&)> draw;
        double area;
    };
    const float r = 30;
    const Case cases[] = {
        {"circle",
         [&](ImageCanvas& c) {
             c.FillCircle({64, 64}, r, Color::White());
         },
         Mathf::PI * r * r},
        {"ring",
         [&](ImageCanvas& c) {
             c.FillRing({64, 64}, 20, 30, Color::White());
         },
         Mathf::PI * (900 - 400)},
        {"triangle",
         [](ImageCanvas& c) {
             // Right angle with legs of 100 and 80: half of 8000.
             c.FillPolygon({{10, 10}, {110, 10}, {10, 90}}, Color::White());
         },
         4000},
        {"concave",
         [](ImageCanvas& c) {
             // An 80 by 80 square less the notch cut in from the right, a triangle of base 80 and
             // height 40: 4800 remain.
             c.FillPolygon({{10, 10}, {90, 10}, {50, 50}, {90, 90}, {10, 90}}, Color::White());
         },
         6400 - 1600},
        {"rounded rect",
         [](ImageCanvas& c) {
             // The second argument is a size, not a corner. The four corners together lose a 24 by
             // 24 square less a circle of radius 12, about 124 pixels.
             c.FillRoundedRect({10, 20}, {100, 60}, 12, Color::White());
         },
         100 * 60 - (4 - Mathf::PI) * 144},
        {"line",
         [](ImageCanvas& c) {
             // The ends are round: two half discs of radius 5 add about 79 pixels to the 800 of
             // the body.
             c.DrawLine({20, 64}, {100, 64}, 10, Color::White());
         },
         80 * 10 + Mathf::PI * 25},
        {"five-point star",
         [](ImageCanvas& c) {
             c.FillStar({64, 64}, 5, 50, 20, Color::White());
         },
         // ten triangles of two radii and 36 degrees between them
         10 * 0.5 * 50 * 20 * std::sin(36 * Mathf::DEG2RAD)},
    };
    for (const Case& c : cases) {
        // A fresh canvas for each case, or the areas would add up.
        ImageCanvas canvas(128, 128);
        c.draw(canvas);
        EXPECT_NEAR(CoveredArea(canvas), c.area, c.area * 0.01) << c.name;
    }
}

TEST(ImageCanvasTest, EdgesAreAntiAliased) {
    ImageCanvas canvas(64, 64);
    canvas.FillCircle({32, 32}, 20.3f, Color::Red());
    EXPECT_FLOAT_EQ(canvas.GetImage().GetPixel(32, 32).a, 1);
    EXPECT_FLOAT_EQ(canvas.GetImage().GetPixel(2, 2).a, 0);
    // The circle ends at x = 52.3 and this pixel spans 52 to 53, so about 0.3 of it is covered.
    float edge = canvas.GetImage().GetPixel(52, 32).a;  // the centre of this pixel is 20.5 out
    EXPECT_GT(edge, 0.1f);
    EXPECT_LT(edge, 0.9f);
    // Straight alpha: the colour stays red where the coverage is partial.
    EXPECT_NEAR(canvas.GetImage().GetPixel(52, 32).r, 1, 1.0 / 255);
}

TEST(ImageCanvasTest, DrawingBlendsOverWhatIsThere) {
    ImageCanvas canvas(4, 4, Color::Blue());
    // Half of the red over opaque blue: red 0.5, blue 0.5, and alpha 0.5 + 0.5 * 1 = 1.
    canvas.FillRect({0, 0}, {4, 4}, Color(1, 0, 0, 0.5f));
    Color c = canvas.GetImage().GetPixel(1, 1);
    EXPECT_NEAR(c.r, 0.5f, 1.0 / 255);
    EXPECT_NEAR(c.b, 0.5f, 1.0 / 255);
    EXPECT_FLOAT_EQ(c.a, 1);

    ImageCanvas clear(4, 4);
    // Over nothing the paint keeps its own alpha and its full red; a premultiplied result would
    // read 0.5 in red.
    clear.FillRect({0, 0}, {4, 4}, Color(1, 0, 0, 0.5f));
    EXPECT_NEAR(clear.GetImage().GetPixel(1, 1).a, 0.5f, 1.0 / 255);
    EXPECT_NEAR(clear.GetImage().GetPixel(1, 1).r, 1, 1.0 / 255);
}

TEST(ImageCanvasTest, GradientsRunBetweenTheirColours) {
    ImageCanvas canvas(100, 10);
    // Colours are taken at pixel centres: pixel 0 sits at 0.5 of 100, hence 0.005, and pixel 99 at
    // 99.5, hence 0.995.
    canvas.FillRect({0, 0}, {100, 10}, Paint::Linear({0, 0}, Color::Black(), {100, 0}, Color::White()));
    EXPECT_NEAR(canvas.GetImage().GetPixel(0, 5).r, 0.005f, 2.0 / 255);
    EXPECT_NEAR(canvas.GetImage().GetPixel(49, 5).r, 0.495f, 2.0 / 255);
    EXPECT_NEAR(canvas.GetImage().GetPixel(99, 5).r, 0.995f, 2.0 / 255);

    Paint radial = Paint::Radial({50, 50}, 50, Color::White(), Color::Black());
    EXPECT_FLOAT_EQ(radial.At({50, 50}).r, 1);
    EXPECT_FLOAT_EQ(radial.At({75, 50}).r, 0.5f);
    // 150 from the centre is past the radius of 50, where the outer colour holds.
    EXPECT_FLOAT_EQ(radial.At({200, 50}).r, 0);
}

// A picture paint stretches its image over its rectangle, top row at the top.
TEST(ImageCanvasTest, APicturePaintShowsItsImageOverItsRectangle) {
    engine::Image picture(2, 2, Color::Black());
    picture.SetPixel(0, 0, Color(1, 0, 0, 1));  // top left red
    picture.SetPixel(1, 1, Color(0, 0, 1, 1));  // bottom right blue
    ImageCanvas canvas(40, 40);
    // Each of the four picture pixels covers 10 by 10 canvas pixels. The probes sit near the
    // corners, away from the seams at 20.
    canvas.FillRect({10, 10}, {20, 20}, Paint::Picture(picture, {10, 10}, {20, 20}));
    const engine::Image& out = canvas.GetImage();
    EXPECT_NEAR(out.GetPixel(11, 11).r, 1, 2.0 / 255);
    EXPECT_NEAR(out.GetPixel(28, 28).b, 1, 2.0 / 255);
    EXPECT_NEAR(out.GetPixel(28, 11).r + out.GetPixel(28, 11).b, 0, 2.0 / 255);
    EXPECT_EQ(out.GetPixel(5, 5).a, 0.0f) << "nothing outside the shape";
}

TEST(ImageCanvasTest, TextPaintsInsideItsMeasuredBox) {
    auto font = engine::Font::Default(true);
    if (!font) GTEST_SKIP() << "DejaVu Sans Bold is not installed (fonts-dejavu-core)";
    ImageCanvas canvas(200, 60);
    // The y of 40 is the baseline, so the glyphs stand above it.
    float width = canvas.DrawText(*font, "x10", {20, 40}, 30, Color::White());
    EXPECT_NEAR(width, font->MeasureLine("x10", 30), 1e-3);
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (canvas.GetImage().GetPixel(x, y).a > 0.5f) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_GE(minX, 20);
    EXPECT_LE(maxX, 20 + width);
    EXPECT_LE(maxY, 40);  // no descenders in "x10"
    EXPECT_GE(minY, 40 - font->Metrics(30).ascent);
    // Also catches a blank canvas: the starting values of minX and maxX would pass the bounds
    // checks above.
    EXPECT_GT(CoveredArea(canvas), 200);

    ImageCanvas centred(200, 60);
    centred.DrawTextAligned(*font, "x10", {100, 30}, 30, Color::White());
    double left = 0, right = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            (x < 100 ? left : right) += centred.GetImage().GetPixel(x, y).a;
    // Ink on both sides of x = 100 shows the text is centred there, not started there; the halves
    // need not match, as the glyphs differ.
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

}  // namespace
