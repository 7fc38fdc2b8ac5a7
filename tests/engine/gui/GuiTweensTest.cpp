/*
 * Checks that tweens on gui elements reach their ends and stop with their targets. Each test
 * builds elements under a canvas, starts tweens through GuiTweens and advances time with the
 * fixture's Seconds or Frames, since nothing moves until frames run.
 */
#include <gtest/gtest.h>

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/GuiTweens.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace engine;

namespace {

class GuiTweensTest : public gui_test::GuiTest {};

TEST_F(GuiTweensTest, AnchoredPositionAndGroupOpacityTweenToTheirEnds) {
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* panel = Rect(canvas->GetNode(), "Panel", {200, 200}, {0, 1280});
    auto* group = panel->GetNode()->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    GuiTweens::AnchorPos(panel, {0, 0}, 0.5f).SetEase(Ease::Linear);
    GuiTweens::Fade(group, 1, 0.5f).SetEase(Ease::Linear);
    // Half of the 0.5 second duration, so a linear tween has gone from 1280 to about 640. The
    // tolerance allows for frame steps.
    Seconds(0.25);
    EXPECT_NEAR(panel->GetAnchoredPosition().y, 640, 30);
    EXPECT_NEAR(group->GetAlpha(), 0.5f, 0.05f);
    // The total is now 0.55 seconds, past the end, so the exact target is expected.
    Seconds(0.3);
    EXPECT_EQ(panel->GetAnchoredPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1);
}

TEST_F(GuiTweensTest, TweensOfAnElementEndWithItAndCanBeKilledByIt) {
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* a = Rect(canvas->GetNode(), "A", {10, 10});
    RectTransform* b = Rect(canvas->GetNode(), "B", {10, 10});
    GuiTweens::AnchorPosX(a, 100, 1);
    GuiTweens::AnchorPosY(b, 100, 1);
    Frames(2);
    EXPECT_EQ(Tweens::Kill(b), 1);
    Object::Destroy(a->GetNode());
    // 120 frames outlast the one second tween, so b would have reached 100 had the kill not
    // worked.
    Frames(120);  // the tween of the destroyed element ends quietly
    EXPECT_LT(b->GetAnchoredPosition().y, 100);
    EXPECT_FALSE(GuiTweens::AnchorPos(nullptr, {1, 1}, 1).IsActive());
}

}  // namespace
