// The tuning widgets on a bare canvas: what each shows when it comes up, and
// what moving its controls changes in the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/gui/Canvas.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/UIFactory.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/debug/AntiAliasingSettings.h"
#include "game/debug/Dragable.h"
#include "game/debug/Fps.h"
#include "game/debug/LightingSettings.h"
#include "game/debug/SliderToRotation.h"
#include "game/debug/SliderToText.h"
#include "game/debug/TuneWindow.h"
#include "tests/engine/gui/GuiTestSupport.h"

namespace TavrelGame::GameShuvel::DebugBuild {
namespace {

using engine::RenderSettings;
using engine::Slider;
using engine::Toggle;
using engine::UIFactory;

// Builds each debug widget on a fresh canvas, moves its controls and reads the result back from
// the render settings, the sun or a target node. Most tests attach the widget and fill in its
// fields inside a BuildScope, and the widget first shows itself with those fields when the scope
// closes. From then on a control's change goes through the widget into the scene, and showing the
// widget again reads the scene back into the controls. The render settings are static and so
// shared by all the tests, which is why they are reset on both sides of each one.
class TuningWidgetsTest : public gui_test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        RenderSettings::Reset();
        canvas = engine::Canvas::Create("Canvas");
    }
    void TearDown() override {
        // Static settings outlive the fixture, so a level or ambient mode set here would otherwise
        // reach the next test.
        RenderSettings::Reset();
        GuiTest::TearDown();
    }
    // A null parent puts the slider directly on the canvas. The range given here is only a
    // starting one: a widget may replace it when it shows itself.
    Slider* MakeSlider(const std::string& name, float lo, float hi, engine::Node* parent = nullptr) {
        Slider* s = UIFactory::MakeSlider(parent ? parent : canvas->GetNode(), name, {300, 40}, {});
        s->SetMinValue(lo);
        s->SetMaxValue(hi);
        return s;
    }
    Toggle* MakeToggle(const std::string& name) {
        return UIFactory::MakeToggle(canvas->GetNode(), name, false);
    }
    // Compares angles one component at a time with 0.05 of slack for rounding. Nothing is wrapped,
    // so 0 and 360 count as different.
    static void Near(engine::Vector3 a, engine::Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 0.05f);
        EXPECT_NEAR(a.y, b.y, 0.05f);
        EXPECT_NEAR(a.z, b.z, 0.05f);
    }

    engine::Canvas* canvas = nullptr;
};

// --- anti-aliasing ---

struct SamplesCase {
    int level;  // asked of the renderer settings
    int shown;  // the toggle that comes up on
};

class AntiAliasingShownTest : public TuningWidgetsTest, public testing::WithParamInterface<SamplesCase> {};

TEST_P(AntiAliasingShownTest, TheTogglesShowTheCurrentLevel) {
    RenderSettings::SetAntiAliasing(GetParam().level);
    engine::Node* node = MakeNode("AA", canvas->GetNode());
    // Hidden before the component is added, so that the showing under test happens at the later
    // SetActive(true), once the toggles and the stale mark are in place.
    node->SetActive(false);
    AntiAliasingSettings* aa = nullptr;
    {
        engine::BuildScope scope;
        aa = node->AddComponent<AntiAliasingSettings>();
        for (int i = 0; i < 4; ++i)
            aa->m_toggles.push_back(MakeToggle("T" + std::to_string(i)));
    }
    aa->m_toggles[3]->SetIsOnWithoutNotify(true);  // left over from before: showing clears it
    // Read back rather than taken from the parameter, because the setting may hold another value
    // than was asked: 3 is stored as 2.
    const int level = RenderSettings::GetAntiAliasing();
    node->SetActive(true);
    // Checks all four, so both a missing mark and one left over are caught. For level 4 only
    // toggle 2 may be on, and the stale toggle 3 must have gone off.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(aa->m_toggles[i]->IsOn(), i == GetParam().shown) << "toggle " << i;
    EXPECT_EQ(RenderSettings::GetAntiAliasing(), level) << "showing changes no level";
}

// Toggle i stands for 2 to the power i samples, so 1, 2, 4 and 8 light toggles 0 to 3.
INSTANTIATE_TEST_SUITE_P(Levels, AntiAliasingShownTest,
                         testing::Values(SamplesCase{1, 0}, SamplesCase{2, 1}, SamplesCase{4, 2},
                                         SamplesCase{8, 3}, SamplesCase{3, 1} /* rounds down to 2 */));

// The level comes from scanning the toggles from index 0 and taking the first one on, not from
// whichever changed last. The steps below are ordered to tell these two rules apart.
TEST_F(TuningWidgetsTest, AToggleChangeSetsTheLevelOfTheFirstToggleOn) {
    AntiAliasingSettings* aa = nullptr;
    {
        engine::BuildScope scope;
        aa = MakeNode("AA", canvas->GetNode())->AddComponent<AntiAliasingSettings>();
        for (int i = 0; i < 4; ++i)
            aa->m_toggles.push_back(MakeToggle("T" + std::to_string(i)));
    }
    // Toggle 0 has to be off for the rest of the test, since the first toggle on decides and it
    // would hide the others.
    aa->m_toggles[0]->SetIsOn(false);
    aa->m_toggles[2]->SetIsOn(true);
    EXPECT_EQ(RenderSettings::GetAntiAliasing(), 4);
    // Toggles 2 and 3 are now both on. The scan meets 2 first, so the level stays at 4 although 3
    // is the one that changed.
    aa->m_toggles[3]->SetIsOn(true);
    EXPECT_EQ(RenderSettings::GetAntiAliasing(), 4) << "the first toggle on wins";
    // Leaves only toggle 3, which gives 2 to the power 3, or 8 samples.
    aa->m_toggles[2]->SetIsOn(false);
    EXPECT_EQ(RenderSettings::GetAntiAliasing(), 8);
    aa->m_toggles[3]->SetIsOn(false);
    EXPECT_EQ(RenderSettings::GetAntiAliasing(), 1) << "none on is one sample";
}

// --- ambient light ---

struct LightingParts {
    LightingSettings* settings;
    Toggle* sky;
    Toggle* color;
    Slider* slider;
};

// One slider serves two settings: the ambient intensity in sky mode and the ambient colour in flat
// mode. The test goes through sky, flat, and a second showing in flat mode, and checks that
// neither setting disturbs the other.
TEST_F(TuningWidgetsTest, LightingShowsTheAmbientModeAndTheSliderSetsItsLevel) {
    RenderSettings::SetAmbientMode(engine::AmbientMode::Sky);
    RenderSettings::SetAmbientIntensity(2.5f);
    // Three different channels, so that the slider's 0.3 later can only be the red one.
    RenderSettings::SetAmbientColor({0.3f, 0.6f, 0.9f, 1});
    engine::Node* node = MakeNode("Lighting", canvas->GetNode());
    LightingParts p{};
    {
        engine::BuildScope scope;
        p.sky = MakeToggle("Sky");
        p.color = MakeToggle("Color");
        // Made with a top of 1 on purpose: the 5 expected below shows that the widget sets the
        // range for its mode.
        p.slider = MakeSlider("Level", 0, 1);
        p.settings = node->AddComponent<LightingSettings>();
        p.settings->m_toggleSky = p.sky;
        p.settings->m_toggleColor = p.color;
        p.settings->m_slider = p.slider;
    }
    // Sky lighting: its strength shown, up to 5, not to be moved by the player.
    EXPECT_TRUE(p.sky->IsOn());
    EXPECT_FALSE(p.color->IsOn());
    EXPECT_FLOAT_EQ(p.slider->GetMaxValue(), 5);
    EXPECT_FLOAT_EQ(p.slider->GetValue(), 2.5f);
    EXPECT_FALSE(p.slider->GetInteractable());
    // Not being interactable holds back the player only. A value set from code still reaches the
    // handler and is written to the intensity.
    p.slider->SetValue(4);
    EXPECT_FLOAT_EQ(RenderSettings::GetAmbientIntensity(), 4);

    // The colour toggle: flat colour, the red part shown, up to 1, and the slider greys it.
    p.sky->SetIsOn(false);
    // The sky toggle is already off here, so the two are not on together when this change is
    // handled.
    p.color->SetIsOn(true);
    EXPECT_EQ(RenderSettings::GetAmbientMode(), engine::AmbientMode::Flat);
    EXPECT_FLOAT_EQ(p.slider->GetMaxValue(), 1);
    EXPECT_FLOAT_EQ(p.slider->GetValue(), 0.3f);
    EXPECT_TRUE(p.slider->GetInteractable());
    // The one value is written to all three channels, so the 0.6 green and 0.9 blue from the start
    // are replaced by 0.7 as well.
    p.slider->SetValue(0.7f);
    engine::Color c = RenderSettings::GetAmbientColor();
    EXPECT_FLOAT_EQ(c.r, 0.7f);
    EXPECT_FLOAT_EQ(c.g, 0.7f);
    EXPECT_FLOAT_EQ(c.b, 0.7f);
    EXPECT_FLOAT_EQ(RenderSettings::GetAmbientIntensity(), 4) << "the sky's strength is left alone";

    // Shown again while the scene is in flat mode: the colour toggle is the one on.
    node->SetActive(false);
    // Both toggles are put the wrong way round without notifying, so the ambient mode stays flat
    // and showing the widget has to correct them from it.
    p.sky->SetIsOnWithoutNotify(true);
    p.color->SetIsOnWithoutNotify(false);
    node->SetActive(true);
    EXPECT_FALSE(p.sky->IsOn());
    EXPECT_TRUE(p.color->IsOn());
}

// --- rotation and its labels ---

TEST_F(TuningWidgetsTest, RotationWithoutAYSliderTurnsAboutXAndZOnly) {
    engine::Node* target = MakeNode("Target");
    // Each axis has its own angle, so a slider wired to the wrong one would show up in the
    // readings.
    target->SetLocalEulerAngles({10, 40, 20});
    SliderToRotation* turn = nullptr;
    Slider* x = nullptr;
    Slider* z = nullptr;
    {
        engine::BuildScope scope;
        x = MakeSlider("X", 0, 360);
        z = MakeSlider("Z", 0, 360);
        // The Y slider field is left unset, which is the case under test.
        turn = MakeNode("Turn", canvas->GetNode())->AddComponent<SliderToRotation>();
        turn->m_targetTr = target;
        turn->m_sliderX = x;
        turn->m_sliderZ = z;
    }
    // Shown: the sliders take the target's angles.
    EXPECT_NEAR(x->GetValue(), 10, 0.05f);
    EXPECT_NEAR(z->GetValue(), 20, 0.05f);
    // The whole rotation is written from the sliders, with 0 for the axis that has none: (10, 40,
    // 20) becomes (30, 0, 20), so the target's own 40 about Y is not kept.
    x->SetValue(30);
    Near(target->GetLocalEulerAngles(), {30, 0, 20});
    z->SetValue(45);
    Near(target->GetLocalEulerAngles(), {30, 0, 45});
}

TEST_F(TuningWidgetsTest, SliderTextFormatsWithFourDecimals) {
    // The last digit is rounded, so 0.12346 gives 0.1235. A tiny negative must come out without a
    // minus sign, where plain printf formatting would give -0.0000. As a float, 359.99999 is
    // already 360.
    const std::pair<float, const char*> cases[] = {
        {0.5f, "0.5000"},   {3, "3.0000"},         {12.25f, "12.2500"},     {0.12346f, "0.1235"},
        {-1.5f, "-1.5000"}, {-0.00001f, "0.0000"}, {359.99999f, "360.0000"}};
    for (const auto& [v, text] : cases)
        EXPECT_EQ(SliderToText::Format(v), text) << v;
}

TEST_F(TuningWidgetsTest, SliderTextFindsItsLabelAndSliderAndFollowsEveryChange) {
    Slider* slider = nullptr;
    engine::Text* label = nullptr;
    {
        engine::BuildScope scope;
        slider = MakeSlider("Slider", 0, 5);
        // Set silently and before the label's component exists, so the label can only get 1.2500
        // by reading the slider when it is first shown.
        slider->SetValueWithoutNotify(1.25f);
        label = UIFactory::MakeLabel(slider->GetNode(), "Value", "", 24);
        // No field is filled in: the component has to find the text on its own node and the slider
        // on the node above.
        label->GetNode()->AddComponent<SliderToText>();
    }
    EXPECT_EQ(label->GetText(), "1.2500") << "on showing";
    slider->SetValue(2);
    EXPECT_EQ(label->GetText(), "2.0000");
}

// --- the window, its drag and its frame counter ---

TEST_F(TuningWidgetsTest, TheTuneWindowHidesAtFirstThenTunesTheSunAndCloses) {
    engine::Light* sun = MakeNode("Sun")->AddComponent<engine::Light>();
    sun->SetIntensity(1.5f);
    TuneWindow* window = nullptr;
    Slider* strength = nullptr;
    engine::Button* quit = nullptr;
    {
        engine::BuildScope scope;
        // Placed off centre, so that the (0, 0) expected below proves the window moves itself to
        // the middle.
        engine::RectTransform* rt = Rect(canvas->GetNode(), "Tune", {400, 400}, {120, -80});
        strength = MakeSlider("Strength", 0, 3, rt->GetNode());
        quit = ButtonAt(rt->GetNode(), "Quit", {60, 60}, {150, 150}, nullptr);
        window = rt->GetNode()->AddComponent<TuneWindow>();
        window->m_sun = sun;
        window->m_sunTr = sun->GetNode();
        window->m_sunIntensitySlider = strength;
        window->m_buttonQuit = quit;
    }
    EXPECT_FALSE(window->GetNode()->ActiveSelf()) << "hidden until asked for";
    EXPECT_EQ(TuneWindow::Instance(), window) << "found while hidden";
    EXPECT_EQ(engine::RectTransform::Of(window->GetNode())->GetAnchoredPosition(), engine::Vector2(0, 0));

    window->Show();
    Frames(1);
    EXPECT_FLOAT_EQ(strength->GetValue(), 1.5f) << "the slider shows the sun";
    strength->SetValue(2.25f);
    EXPECT_FLOAT_EQ(sun->GetIntensity(), 2.25f);
    // The slider still stands at 2.25, so the 0.5 seen after the next Show can only have been read
    // from the light.
    sun->SetIntensity(0.5f);  // changed elsewhere while hidden
    Tap(CentreOf(engine::RectTransform::Of(quit->GetNode())));
    EXPECT_FALSE(window->GetNode()->ActiveSelf());
    window->Show();
    EXPECT_FLOAT_EQ(strength->GetValue(), 0.5f) << "read again on every showing";
}

// Pointer positions are in screen pixels and the anchored position is in canvas units, so the
// expected travel is divided by the scale. At a scale of 2, for example, 90 pixels would be 45
// units.
TEST_F(TuningWidgetsTest, DraggingMovesTheWindowWithThePointer) {
    engine::UIImage* handle = ImageAt(canvas->GetNode(), "Handle", {200, 80}, {0, 0});
    {
        engine::BuildScope scope;
        handle->GetNode()->AddComponent<Dragable>();
    }
    Frames(1);
    const engine::Vector2 start = CentreOf(handle->GetRectTransform());
    const float scale = canvas->GetScaleFactor();
    Press(start);
    MoveTo(start + engine::Vector2{30, 0});
    // Both moves are measured from the press, so the whole travel is (90, 60), not the sum of the
    // two.
    MoveTo(start + engine::Vector2{90, 60});
    Release(start + engine::Vector2{90, 60});
    const engine::Vector2 at = handle->GetRectTransform()->GetAnchoredPosition();
    // Screen y grows downwards, canvas y upwards.
    EXPECT_NEAR(at.x, 90 / scale, 1.0f);
    EXPECT_NEAR(at.y, -60 / scale, 1.0f);
    // Measured on the screen again, where the scale drops out: the handle's centre moves as far as
    // the pointer did.
    EXPECT_NEAR(CentreOf(handle->GetRectTransform()).x, start.x + 90, 1.5f) << "it stays under the finger";
}

TEST_F(TuningWidgetsTest, TheFrameRateIsColouredByHowSmoothItIs) {
    // The cases sit on both sides of each limit: exactly 10 is already choppy and exactly 30
    // already smooth.
    const std::pair<float, engine::Color> cases[] = {{5, Fps::SLOW},    {9.99f, Fps::SLOW},
                                                     {10, Fps::CHOPPY}, {29.9f, Fps::CHOPPY},
                                                     {30, Fps::SMOOTH}, {60, Fps::SMOOTH}};
    for (const auto& [fps, color] : cases)
        EXPECT_EQ(Fps::ColorFor(fps), color) << fps;
    EXPECT_EQ(Fps::Format(59.996f), "60.00 FPS");
    EXPECT_EQ(Fps::Format(7.5f), "7.50 FPS");
}

TEST_F(TuningWidgetsTest, TheFrameRateIsTheAverageOfEachInterval) {
    engine::Text* label = UIFactory::MakeLabel(canvas->GetNode(), "Fps", "", 24);
    Fps* fps = label->GetNode()->AddComponent<Fps>();
    // 29 frames of a sixtieth make about 0.483 s, just short of the half second. The next frame
    // completes it, and 30 frames over 0.5 s give 60.
    Frames(29, 1.0 / 60);
    EXPECT_EQ(label->GetText(), "") << "nothing before the first half second";
    Frames(1, 1.0 / 60);
    EXPECT_EQ(label->GetText(), "60.00 FPS");
    EXPECT_EQ(label->GetColor(), Fps::SMOOTH);
    // Four frames of an eighth fill another half second, which gives 8. If the count were not
    // restarted for each interval, the result would be 34 frames over one second.
    Frames(4, 1.0 / 8);  // a slow stretch
    EXPECT_EQ(label->GetText(), "8.00 FPS");
    EXPECT_EQ(label->GetColor(), Fps::SLOW);
    EXPECT_FLOAT_EQ(fps->m_fps(), 8);
}

TEST_F(TuningWidgetsTest, AFrameCounterWithoutTextSaysSoAndStaysIdle) {
    // Taken before the component is added, so the comparison below shows that something was logged
    // because of it.
    const size_t mark = LogMark();
    Fps* fps = MakeNode("NoText", canvas->GetNode())->AddComponent<Fps>();
    Frames(60);
    EXPECT_FALSE(fps->IsEnabled());
    EXPECT_EQ(fps->m_fps(), 0);
    EXPECT_GT(LogMark(), mark);
    EXPECT_TRUE(Logged("fps: no text on NoText, nothing to show the rate on"));
}

}  // namespace
}  // namespace TavrelGame::GameShuvel::DebugBuild
