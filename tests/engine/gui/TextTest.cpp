/*
 * Checks text from measuring to drawing: preferred sizes, line breaking, alignment, truncation,
 * best fit and the quads sent to the renderer. Expected values come from the font itself and not
 * from fixed numbers, so the tests do not depend on the exact metrics. SetUp loads the default
 * font and creates the canvas, and Label then makes each text under it. The layout is read again
 * after each change of a setting.
 */
#include <gtest/gtest.h>

#include "engine/gui/ContentSizeFitter.h"
#include "engine/gui/Text.h"
#include "engine/gui/TextGenerator.h"
#include "engine/render/Font.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace engine;

namespace {

class TextTest : public gui_test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        font = Font::Default();
        // Skipping in SetUp also keeps the test body from running, so the tests can use font and
        // canvas without checking them.
        if (!font) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
        canvas = Canvas::Create("Canvas");
    }
    Text* Label(const std::string& text, Vector2 size, float fontSize = 32) {
        Text* t = Rect(canvas->GetNode(), "Label", size)->GetNode()->AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(fontSize);
        return t;
    }
    std::shared_ptr<Font> font;
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, PreferredSizeIsTheFontsMeasure) {
    Text* t = Label("Daily reward", {1000, 100});
    // The preferred width is that of the text alone; the 1000 units of the box play no part.
    EXPECT_NEAR(t->GetPreferredWidth(), font->MeasureLine("Daily reward", 32), 1e-3f);
    EXPECT_NEAR(t->GetPreferredHeight(), font->Metrics(32).LineHeight(), 1e-3f);
    t->SetText("Daily\nreward");
    // Of two lines the wider one sets the width, here the second.
    EXPECT_NEAR(t->GetPreferredWidth(), font->MeasureLine("reward", 32), 1e-3f);
    EXPECT_NEAR(t->GetPreferredHeight(), 2 * font->Metrics(32).LineHeight(), 1e-3f);
    t->SetText("");
    EXPECT_EQ(t->GetPreferredWidth(), 0);
}

TEST_F(TextTest, LongTextWrapsAtWordsAndCutsWordsWiderThanTheLine) {
    const float size = 32;
    float word = font->MeasureLine("coins", size);
    float space = font->MeasureLine(" ", size);
    // Room for two words but not three.
    std::vector<std::u32string> lines = TextGenerator::BreakLines(
        Font::DecodeUtf8("coins coins coins coins coins"), *font, size, word * 2 + space * 1.5f);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], U"coins coins");
    EXPECT_EQ(lines[2], U"coins");
    // This word has no place to break and is far wider than the limit, so it is cut between
    // letters and each piece must still fit.
    lines = TextGenerator::BreakLines(U"supercalifragilistic", *font, size, word);
    EXPECT_GT(lines.size(), 2u);
    for (auto& l : lines)
        EXPECT_LE(TextGenerator::LineWidth(l, *font, size), word + 1e-3f);
    // A newline always breaks; with no width limit nothing else does.
    EXPECT_EQ(TextGenerator::BreakLines(U"a b\nc", *font, size, -1).size(), 2u);
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheRectangle) {
    Text* t = Label("Spin", {400, 200});
    float width = font->MeasureLine("Spin", 32);
    float lineHeight = font->Metrics(32).LineHeight();
    // Coordinates are relative to the centre of the 400 x 200 box, so its edges are at -200, 200,
    // 100 and -100.
    struct Case {
        TextAnchor anchor;
        float x;    // the first pen position
        float top;  // the top of the line box
    };
    const Case cases[] = {{TextAnchor::UpperLeft, -200, 100},
                          {TextAnchor::MiddleCenter, -width / 2, lineHeight / 2},
                          {TextAnchor::LowerRight, 200 - width, -100 + lineHeight}};
    FontMetrics m = font->Metrics(32);
    for (const Case& c : cases) {
        t->SetAlignment(c.anchor);
        const TextLayout& layout = t->GetLayout();
        ASSERT_EQ(layout.glyphs.size(), 4u);
        EXPECT_NEAR(layout.glyphs[0].x, c.x, 1e-3f);
        // The line box can be taller than the glyphs, and the spare height is split evenly above
        // and below. With a line height of 40, an ascent of 30 and a descent of -8, the glyphs
        // take 38, so the baseline lies 1 + 30 = 31 below the top.
        EXPECT_NEAR(layout.glyphs[0].baseline, c.top - (lineHeight - (m.ascent - m.descent)) / 2 - m.ascent,
                    1e-3f);
    }
}

TEST_F(TextTest, TruncationDropsLinesThatDoNotFitAndBestFitShrinksTheSize) {
    Text* t = Label("one two three four five six", {120, 90});
    const TextLayout& wrapped = t->GetLayout();
    EXPECT_TRUE(wrapped.truncated);
    // Whole lines are dropped, so those that remain fit into the height of 90.
    EXPECT_LE(wrapped.lineCount * font->Metrics(32).LineHeight(), 90 + 1e-3f);
    t->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
    EXPECT_FALSE(t->GetLayout().truncated);

    // The search may go up to 60, but the text overflowed at 32, so the result has to be smaller
    // than that.
    t->SetBestFit(true, 8, 60);
    const TextLayout& fit = t->GetLayout();
    EXPECT_LT(fit.fontSize, 32);
    EXPECT_GE(fit.fontSize, 8);
    EXPECT_LE(fit.size.y, 90 + 1e-3f);
    EXPECT_LE(fit.size.x, 120 + 1e-3f);
    // One size larger would not fit.
    TextSettings bigger = t->Settings();
    bigger.bestFit = false;
    bigger.fontSize = fit.fontSize + 1;
    // Best fit is off to keep the enlarged size as it is, and the box is 1000 tall so that the
    // result reports the full height the text needs.
    TextLayout over = TextGenerator::Generate(t->GetText(), bigger, {0, 0, 120, 1000});
    // Either direction may be the one that fails, depending on how the lines break at that size.
    EXPECT_TRUE(over.size.y > 90 || over.size.x > 120);
}

TEST_F(TextTest, AFitterSizesALabelToItsText) {
    Text* t = Label("+1,250", {10, 10}, 40);
    // Wrapping at the starting width of 10 would break the text into pieces. Without it the text
    // stays on one line and the fitter can take that line's width.
    t->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    auto* fitter = t->GetNode()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frames(1);
    EXPECT_NEAR(t->GetRectTransform()->GetWidth(), font->MeasureLine("+1,250", 40), 1e-3f);
    EXPECT_NEAR(t->GetRectTransform()->GetHeight(), font->Metrics(40).LineHeight(), 1e-3f);
}

TEST_F(TextTest, GlyphsGoToTheAtlasAtTheScreensPixelSize) {
    // The canvas doubles the reference size, so the font size of 30 becomes 60 pixels.
    Input::SetScreenSize({1440, 2560});  // scale 2
    Text* t = Label("Coins", {400, 100}, 30);
    t->SetOutline(Color::Black(), 2);
    t->SetShadow(Color(0, 0, 0, 0.5f), {0, -2});
    // Building the frame directly fills the draw list without a renderer.
    gui.BuildFrame();
    const UIDrawList& list = gui.GetDrawList();
    // Shadow, outline and face: three quads a letter, all from the atlas in one run.
    EXPECT_EQ(list.Vertices().size(), 5u * 3 * 4);
    EXPECT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].texture.kind, UITextureRef::Kind::AtlasPage);
    // The face of the capital C is as tall on the screen as the font draws it at 60 pixels.
    GlyphBitmap c = font->Rasterize('C', 60);
    // The quads are grouped by layer: five for the shadow, five for the outline, then the faces.
    // With four vertices a quad the first face starts at vertex 40.
    const UIVertex* face = &list.Vertices()[2 * 5 * 4];
    // Vertices 0 and 2 are opposite corners, so the difference in y is the height of the quad.
    // About one pixel of difference is allowed.
    EXPECT_NEAR(face[2].y - face[0].y, c.height, 1.01f);
    EXPECT_FLOAT_EQ(face[0].x, std::round(face[0].x));  // on whole pixels, so it stays sharp
}

}  // namespace
