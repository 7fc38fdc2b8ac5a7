/*
 * Checks images as pixel stores, as PNG files and as textures. Rows count downward from the top in
 * SetPixel and GetPixel, while Sample takes v upward from the bottom, and the last test ties the
 * two together. Failures are expected as an empty image or a false result plus a log entry, not as
 * an exception.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/EngineTest.h"

using engine::Color;
using engine::Image;

namespace {

// The default tolerance of one and a half byte steps leaves room for rounding to 8 bits.
void ExpectColorNear(Color a, Color b, float eps = 1.5f / 255) {
    EXPECT_NEAR(a.r, b.r, eps);
    EXPECT_NEAR(a.g, b.g, eps);
    EXPECT_NEAR(a.b, b.b, eps);
    EXPECT_NEAR(a.a, b.a, eps);
}

TEST(ImageTest, PngRoundTripKeepsEveryPixel) {
    testing_support::TempDir dir;
    Image image(5, 3, Color::Clear());
    // The products stay within a byte: 200 at most for red and green, and alpha falls from 255 to
    // 95, so a lost or altered alpha channel would show too.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.SetPixel(x, y, Color::FromBytes(x * 50, y * 100, 7, 255 - x * 40));
    ASSERT_TRUE(image.SavePng(dir.Path() + "/a.png"));
    Image back = Image::LoadPng(dir.Path() + "/a.png");
    ASSERT_EQ(back.Width(), 5);
    ASSERT_EQ(back.Height(), 3);
    EXPECT_EQ(back.Pixels(), image.Pixels());
}

TEST(ImageTest, BadFilesGiveAnEmptyImage) {
    testing_support::TempDir dir;
    // The signature is a valid PNG one, so the failure has to be found in what follows it.
    std::ofstream(dir.Path() + "/bad.png") << "\x89PNG\r\n\x1a\n truncated";
    size_t mark = engine::Log::Memory().Count();
    EXPECT_TRUE(Image::LoadPng(dir.Path() + "/bad.png").IsEmpty());
    EXPECT_TRUE(Image::LoadPng(dir.Path() + "/none.png").IsEmpty());
    EXPECT_FALSE(Image().SavePng(dir.Path() + "/empty.png"));
    EXPECT_FALSE(Image(2, 2).SavePng(dir.Path() + "/no/such/folder/x.png"));
    // Two failed loads and two failed saves make four entries; the constructor cases below come
    // after the count.
    EXPECT_EQ(engine::Log::Memory().Count() - mark, 4u);
    EXPECT_TRUE(Image(-1, 4).IsEmpty());
    // 2^40 pixels must be refused, not allocated.
    EXPECT_TRUE(Image(1 << 20, 1 << 20).IsEmpty());
}

TEST(ImageTest, TextureCoordinatesStartAtTheBottomLeft) {
    // Top row red, bottom row blue: v = 0 reads the bottom.
    Image image(2, 2, Color::Blue());
    image.SetPixel(0, 0, Color::Red());
    image.SetPixel(1, 0, Color::Red());
    // At v = 0 the bottom row must come back pure, so sampling clamps at the border; wrapping
    // round would mix in the red row.
    ExpectColorNear(image.Sample({0.5f, 0.0f}), Color::Blue());
    ExpectColorNear(image.Sample({0.5f, 1.0f}), Color::Red());
    // Half way between the two row centres, the filter mixes them equally.
    ExpectColorNear(image.Sample({0.5f, 0.5f}), Color(0.5f, 0, 0.5f, 1));
    Image flipped = image.FlippedVertically();
    ExpectColorNear(flipped.GetPixel(0, 0), Color::Blue());
    ExpectColorNear(flipped.GetPixel(1, 1), Color::Red());
}

}  // namespace
