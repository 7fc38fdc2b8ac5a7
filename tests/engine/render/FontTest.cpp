/*
 * Pins down how a font measures, rasterizes, loads and decodes text. The FontTest cases take the
 * default face that SetUp fetches, and mostly check its answers against one another: line widths
 * against glyph advances, text height against LineHeight, bitmap size against the glyph's box. The
 * two remaining tests need no installed face: one gives the loaders unusable input and counts the
 * log entries, the other runs DecodeUtf8 over a table of byte strings.
 */
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/EngineTest.h"

using engine::Font;

namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        // A skip raised in SetUp also keeps the test body from running, so the bodies dereference
        // font without a check.
        if (!font) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
    std::shared_ptr<Font> font;
};

TEST_F(FontTest, MetricsScaleWithTheSize) {
    engine::FontMetrics small = font->Metrics(16), big = font->Metrics(32);
    EXPECT_GT(small.ascent, 0);
    EXPECT_LT(small.descent, 0);
    EXPECT_NEAR(big.ascent, 2 * small.ascent, 1e-3);
    EXPECT_NEAR(big.LineHeight(), 2 * small.LineHeight(), 1e-3);
    // An em of 32 pixels: ascent plus descent is a little more than the em in DejaVu.
    EXPECT_GT(big.ascent - big.descent, 32);
    EXPECT_LT(big.ascent - big.descent, 40);
}

TEST_F(FontTest, WideGlyphsMeasureWiderThanNarrowOnes) {
    EXPECT_GT(font->MeasureLine("WWW", 20), font->MeasureLine("iii", 20));
    EXPECT_NEAR(font->MeasureLine("ab", 20),
                font->Glyph('a', 20).advance + font->Glyph('b', 20).advance + font->Kerning('a', 'b', 20),
                1e-3);
    EXPECT_FLOAT_EQ(font->MeasureLine("", 20), 0);
}

TEST_F(FontTest, MeasureTextStacksLines) {
    engine::Vector2 one = font->MeasureText("Coins", 24);
    engine::Vector2 two = font->MeasureText("Coins\nx", 24);
    EXPECT_FLOAT_EQ(one.x, two.x);  // the widest line counts
    EXPECT_NEAR(two.y - one.y, font->Metrics(24).LineHeight(), 1e-3);
    // The factor stretches the step between lines, not the first line: two lines at 2.0 are one
    // line plus two line heights.
    EXPECT_NEAR(font->MeasureText("Coins\nx", 24, 2.0f).y - one.y, 2 * font->Metrics(24).LineHeight(), 1e-3);
}

TEST_F(FontTest, RasterizedGlyphMatchesItsBox) {
    engine::GlyphBitmap a = font->Rasterize('A', 32);
    engine::GlyphMetrics m = font->Glyph('A', 32);
    ASSERT_GT(a.width, 10);
    EXPECT_EQ(a.width, m.Width());
    EXPECT_EQ(a.height, m.Height());
    EXPECT_LT(a.offsetY, 0);  // above the baseline
    // Counts fully covered pixels, so a glyph made of faint edges alone would fail.
    int full = 0;
    for (uint8_t c : a.coverage)
        full += c == 255;
    EXPECT_GT(full, 20);

    // A space has no pixels to paint, yet it must still move the pen on.
    engine::GlyphBitmap space = font->Rasterize(' ', 32);
    EXPECT_EQ(space.coverage.size(), 0u);
    EXPECT_GT(font->Glyph(' ', 32).advance, 0);
    EXPECT_TRUE(font->HasGlyph(U'\u20AC'));
    EXPECT_FALSE(font->HasGlyph(0x10FFF0));
}

TEST(FontLoadTest, RefusesWhatIsNotAFont) {
    testing_support::TempDir dir;
    std::string path = dir.Path() + "/fake.ttf";
    std::ofstream(path) << "this is not a font, only some text long enough to look at";
    size_t mark = engine::Log::Memory().Count();
    EXPECT_EQ(Font::Load(path), nullptr);
    EXPECT_EQ(Font::Load(dir.Path() + "/missing.ttf"), nullptr);
    EXPECT_EQ(Font::FromMemory({}, "empty"), nullptr);
    EXPECT_EQ(engine::Log::Memory().Count() - mark, 3u);
}

TEST(FontUtf8Test, DecodesAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // A malformed sequence yields one U+FFFD for each byte given up: C0 80 gives two, ED A0 80
    // three. In the last case the literal is split because a hex escape would otherwise take the b
    // as another digit.
    const Case cases[] = {
        {"Coin", U"Coin"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\xAA\x99", U"\U0001FA99"},
        {"a\xC3", U"a\uFFFD"},                    // cut short
        {"\xC0\x80", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate half
        {"\xFF"
         "b",
         U"\uFFFDb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Font::DecodeUtf8(c.text), c.expected) << c.text;
}

}  // namespace
