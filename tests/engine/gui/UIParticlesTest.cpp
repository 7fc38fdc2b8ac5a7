// Sparkles drawn by the UI: they come on real time, fade out after a stop,
// stay within their ring and never catch a tap meant for the button below.
#include "engine/gui/UIParticles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/SpriteSet.h"
#include "engine/time/Time.h"
#include "tests/engine/gui/GuiTestSupport.h"

namespace {

using namespace engine;

class UIParticlesTest : public gui_test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        canvas = Canvas::Create("Canvas");
        sparkles = Rect(canvas->GetNode(), "Sparkles", {100, 100})->GetNode()->AddComponent<UIParticles>();
        sparkles->SetSprite(SpriteSet::Default().Get(SpriteSet::SPARKLE));
    }
    size_t DrawnVertices() {
        gui.BuildFrame();
        return gui.GetDrawList().Vertices().size();
    }
    Canvas* canvas = nullptr;
    UIParticles* sparkles = nullptr;
};

TEST_F(UIParticlesTest, TheyComeOnRealTimeAndFadeOutAfterAStop) {
    UIParticles::Settings& s = sparkles->GetSettings();
    s.rate = 10;
    s.lifetime = 1;
    Frames(30);
    EXPECT_EQ(sparkles->AliveCount(), 0) << "nothing before Play";
    EXPECT_EQ(DrawnVertices(), 0u);

    Time::SetTimeScale(0);  // a paused game still sparkles
    sparkles->Play();
    sparkles->Play();  // playing again starts nothing over
    Seconds(2);
    // Ten a second, each living one second.
    EXPECT_GE(sparkles->AliveCount(), 9);
    EXPECT_LE(sparkles->AliveCount(), 11);
    EXPECT_GT(DrawnVertices(), 0u);

    sparkles->Stop();
    EXPECT_FALSE(sparkles->IsPlaying());
    Seconds(0.5);
    EXPECT_GT(sparkles->AliveCount(), 0) << "the living ones fade out";
    Seconds(0.6);
    EXPECT_EQ(sparkles->AliveCount(), 0);
    EXPECT_EQ(DrawnVertices(), 0u);

    // A stop that clears takes them at once; an element out of sight keeps none.
    sparkles->Play();
    Seconds(0.5);
    sparkles->Stop(true);
    EXPECT_EQ(sparkles->AliveCount(), 0);
    sparkles->Play();
    Seconds(0.5);
    sparkles->GetNode()->SetActive(false);
    EXPECT_EQ(sparkles->AliveCount(), 0);
    Time::SetTimeScale(1);
}

TEST_F(UIParticlesTest, TheyStayWithinTheirCapAndTheirRing) {
    UIParticles::Settings& s = sparkles->GetSettings();
    s.rate = 200;
    s.maxParticles = 5;
    s.radius = 40;
    s.speed = 20;
    s.lifetime = 0.5f;
    s.peakSize = 20;
    sparkles->Play();
    Seconds(1);
    EXPECT_EQ(sparkles->AliveCount(), 5);
    gui.BuildFrame();
    const auto& vertices = gui.GetDrawList().Vertices();
    ASSERT_FALSE(vertices.empty());
    // Born within 1.2 radii, drifting at most 1.4 x speed for a lifetime, half a peak size across.
    const float reach = 40 * 1.2f + 20 * 1.4f * 0.5f + 10 * std::sqrt(2.0f);
    for (const auto& v : vertices)
        EXPECT_LE(std::hypot(v.x - 360, v.y - 640), reach + 0.5f);
}

TEST_F(UIParticlesTest, ATapThroughTheSparklesReachesTheButtonBelow) {
    int clicks = 0;
    Button* button = ButtonAt(canvas->GetNode(), "Button", {100, 100}, {}, &clicks);
    sparkles->GetNode()->SetParent(button->GetNode());
    sparkles->Play();
    Frames(10);
    Tap(CentreOf(RectTransform::Of(button->GetNode())));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
