/*
 * Checks how layout groups place and size children, and how a fitter sizes the group's own
 * element. The first two tests call SetLayout directly on a box without a canvas, so they see the
 * group's arithmetic alone. The last one puts the list on a canvas and runs frames, which shows
 * that the layout is also refreshed without an explicit call.
 */
#include <gtest/gtest.h>

#include "engine/gui/ContentSizeFitter.h"
#include "engine/gui/HorizontalLayoutGroup.h"
#include "engine/gui/LayoutElement.h"
#include "engine/gui/VerticalLayoutGroup.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace engine;

namespace {

class LayoutGroupTest : public gui_test::GuiTest {
protected:
    // A 300 x 200 box at the origin (spanning -150..150, -100..100) with three children of the given sizes.
    RectTransform* Box(std::vector<Vector2> sizes) {
        RectTransform* box = RectTransform::Create("Box");
        box->SetSizeDelta({300, 200});
        // The children are named C0, C1 and so on, but the tests find them by index, so the order
        // of creation is the order of layout.
        for (size_t i = 0; i < sizes.size(); ++i)
            Rect(box->GetNode(), "C" + std::to_string(i), sizes[i]);
        return box;
    }
    // World corner 0 is the bottom left and corner 2 the top right. World and box coordinates
    // agree here because the box sits unturned and unscaled at the origin. The type needs its
    // engine:: prefix, as plain Rect is the fixture's helper that makes elements.
    static engine::Rect ChildRect(RectTransform* box, int i) {
        RectTransform* c = RectTransform::Of(box->GetNode()->GetChild(i));
        Vector3 w[4];
        c->GetWorldCorners(w);
        return engine::Rect::MinMax(w[0].x, w[0].y, w[2].x, w[2].y);
    }
};

TEST_F(LayoutGroupTest, AVerticalGroupStacksChildrenFromTheTop) {
    RectTransform* box = Box({{100, 40}, {60, 20}, {80, 30}});
    auto* group = box->GetNode()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the left edge moves in to -140 and the top edge down
    // to 95, which leaves 290 x 195 for the children.
    group->SetPadding({10, 0, 5, 0});
    group->SetSpacing(4);
    // For MiddleCenter the first child, 100 wide, starts at -140 + 95 = -45 with its top at 95 -
    // 48.5 = 46.5, and the second, 60 wide, starts at -25. Each child is aligned across by its own
    // width, while the stack is aligned down as a whole.
    struct Case {
        TextAnchor alignment;
        float firstLeft, firstTop, secondLeft;
    };
    // Content height 40 + 20 + 30 + 2 x 4 = 98 in 195 of room below the top padding.
    const Case cases[] = {{TextAnchor::UpperLeft, -140, 95, -140},
                          {TextAnchor::MiddleCenter, -150 + 10 + (290 - 100) / 2.0f, 95 - (195 - 98) / 2.0f,
                           -150 + 10 + (290 - 60) / 2.0f},
                          {TextAnchor::LowerRight, 150 - 100, -100 + 98, 150 - 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        group->SetChildAlignment(c.alignment);
        group->SetLayout();
        engine::Rect first = ChildRect(box, 0), second = ChildRect(box, 1);
        EXPECT_NEAR(first.XMin(), c.firstLeft, 1e-3f);
        EXPECT_NEAR(first.YMax(), c.firstTop, 1e-3f);
        EXPECT_NEAR(second.XMin(), c.secondLeft, 1e-3f);
        EXPECT_NEAR(second.YMax(), first.YMin() - 4, 1e-3f);
        // The group was not told to control the children's height, so the second child keeps its
        // own 20.
        EXPECT_NEAR(second.height, 20, 1e-3f);
    }
}

TEST_F(LayoutGroupTest, AHorizontalGroupCanShareOutTheWidthAndFillTheHeight) {
    RectTransform* box = Box({{50, 40}, {50, 40}, {50, 40}});
    auto* group = box->GetNode()->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(15);
    group->SetControlChildWidth(true);
    group->SetChildForceExpandWidth(true);
    group->SetControlChildHeight(true);
    group->SetChildForceExpandHeight(true);
    group->SetLayout();
    // (300 - 2 x 15) / 3 = 90 each, the full 200 tall.
    for (int i = 0; i < 3; ++i) {
        engine::Rect r = ChildRect(box, i);
        EXPECT_NEAR(r.width, 90, 1e-3f);
        EXPECT_NEAR(r.height, 200, 1e-3f);
        EXPECT_NEAR(r.XMin(), -150 + i * 105.0f, 1e-3f);
    }
    // An inactive child or one that keeps out of the layout takes no room.
    box->GetNode()->GetChild(1)->SetActive(false);
    box->GetNode()->GetChild(2)->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    group->SetLayout();
    EXPECT_NEAR(ChildRect(box, 0).width, 300, 1e-3f);
}

TEST_F(LayoutGroupTest, AFittedListGrowsWithItsRowsEveryFrame) {
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* list = Rect(canvas->GetNode(), "List", {300, 0});
    auto* group = list->GetNode()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    group->SetPadding({0, 0, 20, 20});
    // The group works out the height its rows need and the fitter on the same node writes it to
    // the element, which starts with a height of 0.
    list->GetNode()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i)
        Rect(list->GetNode(), "Row", {300, 50});
    Frames(1);
    EXPECT_NEAR(list->GetHeight(), 40 + 150 + 20, 1e-3f);
    // The preferred height of 80 counts in place of the rectangle's 50. The rows then add up to 3
    // x 50 + 80 = 230, with three gaps of 10 and 40 of padding: 300.
    Rect(list->GetNode(), "Row", {300, 50})->GetNode()->AddComponent<LayoutElement>()->SetPreferredHeight(80);
    Frames(1);
    EXPECT_NEAR(list->GetHeight(), 40 + 230 + 30, 1e-3f);
}

}  // namespace
