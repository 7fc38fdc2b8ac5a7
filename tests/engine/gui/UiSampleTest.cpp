/*
 * Builds a full settings and rewards screen and uses it to test the gui as a whole. BuildSample
 * creates the widgets and returns pointers to those that a test may want to reach. One test taps
 * and scrolls the panel without any renderer, and another draws it offscreen and checks draw calls
 * and pixels. The last one draws a small scene of its own to check textures and clipping. The
 * offscreen tests need a GL context and are skipped without one.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/LayoutElement.h"
#include "engine/gui/RawImage.h"
#include "engine/gui/RectMask.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Slider.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/UIFactory.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/ui/UIRenderer.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace engine;

namespace {

// The default text colour of Label below.
const Color INK = Color::FromHex(0x4a3a6b);
const Color GREEN = Color::FromHex(0x4cd26b);
const Color BLUE = Color::FromHex(0x3ea2ff);
const Color ORANGE = Color::FromHex(0xff8a2a);

// A settings-and-rewards panel with the kinds of widget the game's screens use.
struct SamplePanel {
    // These are plain pointers into the scene. The widgets live on their nodes, so the pointers
    // hold only while those nodes exist.
    Canvas* canvas = nullptr;
    Button* close = nullptr;
    Button* play = nullptr;
    Button* shop = nullptr;
    Toggle* sound = nullptr;
    Toggle* music = nullptr;
    Slider* volume = nullptr;
    UIFactory::ScrollList list;
    UIImage* xp = nullptr;
};

// Makes labels bold and, unless told otherwise, ink coloured and left aligned. A caller that wants
// another look changes the returned text afterwards, as the reward lines do.
Text* Label(Node* parent, const std::string& name, const std::string& text, float size, Vector2 box,
            Vector2 at, TextAnchor align = TextAnchor::MiddleLeft, Color color = INK) {
    Text* t = UIFactory::MakeLabel(parent, name, text, size, color, box, at, align);
    t->SetFontStyle(Text::FontStyle::Bold);
    return t;
}

// A pill showing a currency: icon on the left, amount, and a small "+" button.
void Currency(Node* parent, const std::string& name, const char* icon, const std::string& amount,
              Vector2 at) {
    UIImage* pill =
        UIFactory::MakeImage(parent, name, SpriteSet::PILL, {236, 60}, Color::FromHex(0x2a1f4f), at);
    pill->SetPixelsPerUnitMultiplier(1.03f);
    // Positions are relative to the middle of the pill, which reaches from -118 to 118. The icon
    // spans -140 to -68 and so hangs 22 units over the left end, while the plus button ends at
    // 114, just inside the right end.
    UIFactory::MakeImage(pill->GetNode(), "Icon", icon, {72, 72}, Color::White(), {-104, 2});
    Text* t = Label(pill->GetNode(), "Amount", amount, 30, {140, 56}, {-2, 0}, TextAnchor::MiddleCenter,
                    Color::White());
    t->SetShadow(Color(0, 0, 0, 0.5f), {0, -2});
    Button* plus = UIFactory::MakeButton(pill->GetNode(), "Plus", "+", {48, 48}, GREEN, {90, 0});
    // The button keeps its text in a child named "Label", and this lookup depends on that name.
    plus->GetNode()->Find("Label")->GetComponent<Text>()->SetFontSize(34);
}

SamplePanel BuildSample() {
    // Widgets are created from back to front, since later siblings are drawn over earlier ones.
    // The shadow therefore has to come before the panel, and the backdrop before everything else.
    SamplePanel s;
    s.canvas = Canvas::Create("Canvas");
    Node* root = s.canvas->GetNode();

    // The table behind, dimmed as a popup dims it.
    UIImage* back = UIFactory::MakeImage(root, "Backdrop", SpriteSet::GRADIENT, {}, Color::FromHex(0x3b2a78));
    // The gradient may be distorted freely, so it can fill a screen of any shape. Stretch then
    // replaces the empty size given above.
    back->SetPreserveAspect(false);
    back->GetRectTransform()->Stretch();
    UIImage* glow = UIFactory::MakeImage(root, "Glow", SpriteSet::GLOW, {1100, 1100},
                                         Color::FromHex(0x8f6bff, 0.35f), {0, 220});
    // The glow is decoration and must not take presses.
    glow->SetRaycastTarget(false);

    Currency(root, "Coins", SpriteSet::COIN, "12,450", {-170, 585});
    Currency(root, "Gems", SpriteSet::GEM, "320", {170, 585});

    // The panel with its drop shadow.
    UIImage* shadow =
        UIFactory::MakeImage(root, "PanelShadow", SpriteSet::SHADOW, {668, 1044}, Color::White(), {0, -60});
    // The shadow reaches 24 units past the panel on each side, 38 below it and 6 above it, so the
    // light seems to come from above. Like the glow it takes no presses.
    shadow->SetRaycastTarget(false);
    UIImage* panel = UIFactory::MakeImage(root, "Panel", SpriteSet::PANEL, {620, 1000},
                                          Color::FromHex(0xfff4e0), {0, -44});
    // From here on positions are relative to the middle of the panel, which itself sits 44 units
    // below the middle of the screen.
    Node* p = panel->GetNode();

    // Title on a ribbon across the top, with the stars of the last round.
    UIImage* ribbon = UIFactory::MakeImage(p, "Ribbon", SpriteSet::RIBBON, {560, 124}, ORANGE, {0, 490});
    Text* title = Label(ribbon->GetNode(), "Title", "SETTINGS", 50, {460, 80}, {0, 12},
                        TextAnchor::MiddleCenter, Color::White());
    title->SetOutline(Color::FromHex(0x9a3b00), 3.5f);
    title->SetShadow(Color(0.4f, 0.1f, 0, 0.6f), {0, -4});
    const char* stars[3] = {SpriteSet::STAR_ON, SpriteSet::STAR_ON, SpriteSet::STAR_OFF};
    // The stars stand 92 units apart, at -92, 0 and 92, with the middle one larger and 8 units
    // higher.
    for (int i = 0; i < 3; ++i)
        UIFactory::MakeImage(p, "Star" + std::to_string(i), stars[i],
                             i == 1 ? Vector2{96, 96} : Vector2{76, 76}, Color::White(),
                             {(i - 1) * 92.0f, i == 1 ? 398.0f : 390.0f});
    s.close = UIFactory::MakeButton(p, "Close", "", {84, 84}, Color::White(), {286, 482});
    // The button is made without text and gets the close picture in place of the sprite the
    // factory chose. At x 286 with a width of 84 it overhangs the panel's right edge by 18 units.
    s.close->GetNode()->GetComponent<UIImage>()->SetSprite(SpriteSet::Default().Get(SpriteSet::CLOSE));
    s.close->GetNode()->GetComponent<UIImage>()->SetType(UIImage::Type::Simple);

    // Level and experience.
    Label(p, "Level", "LEVEL 12", 30, {200, 44}, {-170, 312});
    UIImage* bar =
        UIFactory::MakeImage(p, "XpBar", SpriteSet::PILL, {520, 34}, Color::FromHex(0xc9b9e8), {0, 272});
    bar->SetPixelsPerUnitMultiplier(31.0f / 34);
    s.xp = UIFactory::MakeImage(bar->GetNode(), "Fill", SpriteSet::PILL_FILL, {}, Color::FromHex(0xb65cff));
    s.xp->GetRectTransform()->Stretch();
    // This has to follow Stretch, because with stretched anchors the size delta is the difference
    // from the bar: -6 leaves a rim of 3 units on each side and a fill 28 units tall.
    s.xp->GetRectTransform()->SetSizeDelta({-6, -6});
    s.xp->SetPixelsPerUnitMultiplier(31.0f / 28);
    s.xp->SetType(UIImage::Type::Filled);
    s.xp->SetFillMethod(UIImage::FillMethod::Horizontal);
    // Matches the label below: 1,360 / 2,000 = 0.68. The image keeps its full rectangle and only
    // the filled part is drawn.
    s.xp->SetFillAmount(0.68f);
    Text* xpText = Label(bar->GetNode(), "Xp", "1,360 / 2,000", 22, {300, 34}, {0, 1},
                         TextAnchor::MiddleCenter, Color::White());
    xpText->SetOutline(Color::FromHex(0x5a2a8a), 2);

    // Toggles and the slider, each on a line with its label.
    Label(p, "SoundLabel", "Sound", 32, {200, 56}, {-160, 196});
    s.sound = UIFactory::MakeToggle(p, "Sound", true, 60, {-50, 196});
    Label(p, "MusicLabel", "Music", 32, {160, 56}, {110, 196});
    // The music starts switched off, and the headless test relies on this when it expects one tap
    // to turn it on.
    s.music = UIFactory::MakeToggle(p, "Music", false, 60, {230, 196});
    Label(p, "VolumeLabel", "Volume", 32, {200, 56}, {-160, 114});
    s.volume = UIFactory::MakeSlider(p, "Volume", {340, 52}, GREEN, {100, 114});
    s.volume->SetValue(0.7f);

    // Daily rewards in a scrolling list; the last rows are cut off by the list's viewport.
    Label(p, "ListTitle", "DAILY REWARDS", 30, {400, 44}, {-70, 56});
    s.list = UIFactory::MakeScrollList(p, "Rewards", {540, 364}, 10, 10, {0, -162});
    // What one line of the list shows. Claimed rows get a green tint and a tick, the others a
    // button.
    struct Row {
        const char* icon;
        const char* name;
        const char* reward;
        bool claimed;
    };
    const Row rows[] = {{SpriteSet::COIN, "Day 1", "500 coins", true},
                        {SpriteSet::GEM, "Day 2", "5 gems", true},
                        {SpriteSet::SPIN, "Day 3", "2 spins", false},
                        {SpriteSet::COIN, "Day 4", "1,500 coins", false},
                        {SpriteSet::LOCK, "Day 5", "Mystery box", false},
                        {SpriteSet::GEM, "Day 6", "20 gems", false},
                        {SpriteSet::PLACEHOLDER, "Day 7", "Grand prize", false}};
    // Index 2 is the first reward not yet claimed and the only one that can be claimed now. The
    // later ones get a grey button with a lock.
    for (int i = 0; i < 7; ++i) {
        const Row& r = rows[i];
        UIImage* row = UIFactory::MakeImage(
            s.list.content->GetNode(), std::string("Row") + std::to_string(i + 1), SpriteSet::BUTTON,
            {500, 104}, r.claimed ? Color::FromHex(0xe2f7e6) : Color::White());
        row->SetPixelsPerUnitMultiplier(1.6f);
        // Gives the list's layout an explicit height for the row, the same 104 as its rectangle.
        row->GetNode()->AddComponent<LayoutElement>()->SetPreferredHeight(104);
        Node* n = row->GetNode();
        UIFactory::MakeImage(n, "Icon", r.icon, {76, 76}, Color::White(), {-200, 4});
        Label(n, "Day", r.name, 30, {200, 40}, {-40, 20});
        Text* reward = Label(n, "Reward", r.reward, 24, {200, 34}, {-40, -18});
        // Undoes the bold style and ink colour that Label gives, so the reward reads as secondary
        // text.
        reward->SetFontStyle(Text::FontStyle::Normal);
        reward->SetColor(Color::FromHex(0x7a6c96));
        if (r.claimed) {
            UIFactory::MakeImage(n, "Done", SpriteSet::CHECK, {64, 64}, Color::White(), {196, 4});
        } else {
            // The later buttons have no text because the lock is placed where it would be, and
            // they do not react to taps.
            UIFactory::MakeButton(n, "Claim", i == 2 ? "CLAIM" : "", {120, 64},
                                  i == 2 ? ORANGE : Color::FromHex(0xc7c2d6), {176, 4})
                ->SetInteractable(i == 2);
            if (i != 2)
                UIFactory::MakeImage(n->Find("Claim"), "Lock", SpriteSet::LOCK, {44, 44}, Color::White(),
                                     {0, 3});
        }
    }

    // The two buttons share a row: Play spans -272 to 28 and Shop 50 to 270, which leaves a gap of
    // 22.
    s.play = UIFactory::MakeButton(p, "Play", "PLAY", {300, 104}, GREEN, {-122, -420});
    s.shop = UIFactory::MakeButton(p, "Shop", "SHOP", {220, 104}, BLUE, {160, -420});
    return s;
}

class UiSampleTest : public gui_test::GuiTest {};

TEST_F(UiSampleTest, TheSamplePanelWorksHeadless) {
    SamplePanel s = BuildSample();
    int plays = 0;
    s.play->OnClick().AddListener([&] { ++plays; });
    // The layout has to settle before the taps, as they aim at the middle of the placed widgets.
    Frames(2);
    Tap(CentreOf(RectTransform::Of(s.play->GetNode())));
    EXPECT_EQ(plays, 1);
    Tap(CentreOf(RectTransform::Of(s.music->GetNode())));
    EXPECT_TRUE(s.music->IsOn());
    // Rows 5 to 7 lie below the list's viewport until it scrolls.
    RectTransform* content = s.list.content;
    ASSERT_EQ(content->GetNode()->GetChildCount(), 7u);
    // Takes an index from 0, so 6 is the row called Row7. The state is read from the row's
    // background image.
    auto rowCulled = [&](int i) {
        return content->GetNode()->GetChild(i)->GetComponent<UIImage>()->IsCulled();
    };
    EXPECT_FALSE(rowCulled(0));
    // Six rows of 104 lie above this one, so it starts at least 624 units down in a viewport of
    // 364.
    EXPECT_TRUE(rowCulled(6));
    s.list.scroll->SetVerticalNormalizedPosition(0);
    // Culling is brought up to date by a frame, not by setting the scroll position.
    Frames(1);
    EXPECT_TRUE(rowCulled(0));
    EXPECT_FALSE(rowCulled(6));
}

TEST_F(UiSampleTest, TheSamplePanelDrawsInAFewCallsOffscreen) {
    std::string error;
    auto context = OffscreenContext::Create(&error);
    // A machine without a usable GL context skips the test and reports the reason instead of
    // failing.
    if (!context) GTEST_SKIP() << "no offscreen GL context: " << error;
    // At the reference size the canvas scale is 1, so the pixel positions below can be worked out
    // from canvas units.
    context->SetSize(720, 1280);
    auto renderer = Renderer::Offscreen(*context);
    ASSERT_NE(renderer, nullptr);
    // The engine is given a plain pointer while the test keeps ownership. The renderer is
    // therefore taken out again at the end, before it is destroyed.
    engine->AddSystem(renderer.get());
    SamplePanel s = BuildSample();
    // This frame gives the content its height, so that the offset set next falls inside a range
    // that can be scrolled.
    Frames(1);
    // Part way down the list, as a player would leave it.
    s.list.content->SetAnchoredPosition({0, 64});
    Frames(2);
    ASSERT_NE(gui.GetUIRenderer(), nullptr);
    // Sprites and glyphs share the atlas: a run per clipping change, not per widget.
    EXPECT_LE(gui.GetUIRenderer()->LastDrawCalls(), 4);
    EXPECT_GT(gui.GetUIRenderer()->LastTriangles(), 500);
    engine::Image frame = renderer->ReadPixels();
    ASSERT_EQ(frame.Width(), 720);
    // The panel's cream face between the toggles and the list.
    Color face = frame.GetPixel(80, 640 + 44 + 100);
    EXPECT_NEAR(face.r, 1.0f, 0.08f);
    EXPECT_NEAR(face.b, 0.85f, 0.1f);
    // The green fill of the slider, left of its knob.
    Color fill = frame.GetPixel(320, 640 - 114 + 44);
    EXPECT_GT(fill.g, fill.r + 0.2f);
    // When the variable is set, its value is the path the picture is saved to, for looking at the
    // result by eye. Otherwise nothing is written.
    if (const char* out = std::getenv("COINPUSHER_UI_SAMPLE")) {
        EXPECT_TRUE(frame.SavePng(out));
    }
    engine->RemoveSystem(renderer.get());
}

TEST_F(UiSampleTest, RawImagesShowTheirTextureAndMasksClipOffscreen) {
    std::string error;
    auto context = OffscreenContext::Create(&error);
    if (!context) GTEST_SKIP() << "no offscreen GL context: " << error;
    context->SetSize(720, 1280);
    auto renderer = Renderer::Offscreen(*context);
    ASSERT_NE(renderer, nullptr);
    engine->AddSystem(renderer.get());
    Canvas* canvas = Canvas::Create("Canvas");
    // A picture: red on top, blue below, as a camera's picture would come out.
    engine::Image picture(2, 2, Color::Red());
    // Row 0 of an image is the top one, so setting the two pixels with y 1 makes the lower half
    // blue.
    picture.SetPixel(0, 1, Color::Blue());
    picture.SetPixel(1, 1, Color::Blue());
    RawImage* raw =
        Rect(canvas->GetNode(), "Model", {200, 200}, {-200, 0})->GetNode()->AddComponent<RawImage>();
    // Nearest filtering keeps the two colours apart when 2 pixels are enlarged to 200.
    raw->SetTexture(Texture::FromImage(picture, TextureFilter::Nearest));
    // A white square half outside its viewport.
    RectTransform* view = Rect(canvas->GetNode(), "View", {100, 100}, {200, 0});
    view->GetNode()->AddComponent<RectMask>();
    ImageAt(view->GetNode(), "Square", {100, 100}, {50, 0})->SetColor(Color::White());
    Frames(2);
    engine::Image frame = renderer->ReadPixels();
    // The picture covers x 60 to 260 and y 540 to 740, so these points lie 20 pixels inside its
    // top and bottom edges.
    Color top = frame.GetPixel(160, 560), bottom = frame.GetPixel(160, 720);
    EXPECT_GT(top.r, 0.9f);
    EXPECT_LT(top.b, 0.1f);
    EXPECT_GT(bottom.b, 0.9f);
    // Both this point and the next are inside the square, so the difference between them comes
    // from the mask alone.
    EXPECT_GT(frame.GetPixel(575, 640).g, 0.9f);  // inside the viewport
    EXPECT_LT(frame.GetPixel(625, 640).g, 0.1f);  // clipped away
    engine->RemoveSystem(renderer.get());
}

}  // namespace
