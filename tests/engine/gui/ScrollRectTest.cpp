/*
 * Checks scrolling of a long list: which rows are culled, how a drag moves the content, and how
 * the list behaves after release and at its ends. SetUp builds viewport, mask, content and rows,
 * and the tests then drive it through pointer calls or by setting the content's position. The
 * content hangs from the top of the viewport, so a y of 0 is the top of the list and larger values
 * scroll down. The screen has the reference size, so one pixel of finger travel is one unit.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/gui/ContentSizeFitter.h"
#include "engine/gui/RawImage.h"
#include "engine/gui/RectMask.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/VerticalLayoutGroup.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace engine;

namespace {

// A list of 20 rows of 100 units in a viewport 300 units tall, centred on a
// 720 x 1280 screen: the viewport spans screen y 490 to 790.
class ScrollRectTest : public gui_test::GuiTest {
protected:
    // The base SetUp has to run first, as the lines after it use what the fixture provides.
    void SetUp() override {
        GuiTest::SetUp();
        events.SetDragThreshold(10);
        Canvas* canvas = Canvas::Create("Canvas");
        UIImage* view = ImageAt(canvas->GetNode(), "Scroll View", {400, 300});
        view->GetNode()->AddComponent<RectMask>();
        scroll = view->GetNode()->AddComponent<ScrollRect>();
        content = Rect(view->GetNode(), "Content", {0, 0});
        // Anchors along the top edge make the content as wide as the viewport, and the pivot on
        // that edge makes it grow downwards when the fitter sets its height. With a centred pivot
        // the first row would move as rows are added.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        auto* layout = content->GetNode()->AddComponent<VerticalLayoutGroup>();
        layout->SetControlChildWidth(true);
        layout->SetChildForceExpandWidth(true);
        content->GetNode()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        scroll->SetContent(content);
        for (int i = 0; i < 20; ++i) {
            RawImage* row = Rect(content->GetNode(), "Row" + std::to_string(i), {400, 100})
                                ->GetNode()
                                ->AddComponent<RawImage>();
            // The index is captured by value because the loop variable is gone by the time the
            // listener runs. Each entry is one change of state, in order, so an empty list means
            // that the row's state never changed.
            row->OnCullStateChanged().AddListener([this, i](bool culled) { changes[i].push_back(culled); });
            rows.push_back(row);
        }
    }
    std::vector<int> Visible() const {
        std::vector<int> out;
        for (int i = 0; i < 20; ++i)
            if (!rows[i]->IsCulled()) out.push_back(i);
        return out;
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<RawImage*> rows;
    std::map<int, std::vector<bool>> changes;
};

TEST_F(ScrollRectTest, RowsOutsideTheViewportAreCulledAndToldSo) {
    Frames(1);
    EXPECT_EQ(content->GetHeight(), 2000);
    EXPECT_EQ(Visible(), (std::vector<int>{0, 1, 2}));
    // A row counts as visible until it is first culled, so row 0 has nothing to report while row 3
    // reports one true.
    EXPECT_TRUE(changes[0].empty());
    EXPECT_EQ(changes[3], std::vector<bool>{true});
    EXPECT_EQ(changes[19], std::vector<bool>{true});

    // Scroll down by 250: row 0 and 1 leave, rows 3 and 4 come in and row 5 stays out.
    changes.clear();
    // The viewport now shows 250 to 550 of the content. Row 2 ends at 300 and row 5 begins at 500,
    // so both are half in view, and row 6 begins at 600.
    content->SetAnchoredPosition({0, 250});
    Frames(1);
    EXPECT_EQ(Visible(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(changes[0], std::vector<bool>{true});
    EXPECT_EQ(changes[1], std::vector<bool>{true});
    EXPECT_TRUE(changes[2].empty());
    EXPECT_EQ(changes[3], std::vector<bool>{false});
    EXPECT_EQ(changes[5], std::vector<bool>{false});  // 50 units of it show
    EXPECT_TRUE(changes[6].empty());
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAndARowPressIsNoClick) {
    int clicks = 0;
    rows[1]->GetNode()->AddComponent<Button>()->OnClick().AddListener([&] { ++clicks; });
    Press({360, 700});
    MoveTo({360, 650});
    MoveTo({360, 600});
    EXPECT_TRUE(scroll->IsDragging());
    // The content follows the finger's whole path from 700 to 600. The drag threshold of 10
    // decides when a drag starts but is not taken off the distance.
    EXPECT_NEAR(content->GetAnchoredPosition().y, 100, 1e-3f);  // the finger moved 100 pixels up
    Release({360, 600});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, ALetGoListGlidesOnAndSlowsDown) {
    Press({360, 780});
    // Six moves of 40 pixels up build a steady speed, which the release hands on to the glide.
    for (int i = 1; i <= 6; ++i)
        MoveTo({360, 780 - 40.0f * i});
    Release({360, 540});
    float atRelease = content->GetAnchoredPosition().y;
    float speed = scroll->GetVelocity().y;
    EXPECT_GT(speed, 1000);  // 40 units a frame is 2400 a second
    Frames(30);
    float later = content->GetAnchoredPosition().y;
    EXPECT_GT(later, atRelease + 100);
    EXPECT_LT(scroll->GetVelocity().y, speed * 0.6f);
    // Ten seconds are plenty for the glide to end, and the speed must be exactly 0, not merely
    // small.
    Frames(600);
    EXPECT_EQ(scroll->GetVelocity().y, 0);
    EXPECT_LE(content->GetAnchoredPosition().y, 1700 + 0.5f);  // inside the end (2000 - 300)
}

TEST_F(ScrollRectTest, PulledPastTheTopItFollowsLessAndSpringsBack) {
    // The list is already at its top, so pulling the finger down by 200 pixels drags it past the
    // end.
    Press({360, 500});
    MoveTo({360, 600});
    MoveTo({360, 700});
    float pulled = content->GetAnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200);  // less than the finger's 200
    // RubberDelta takes the distance past the end and the height of the viewport, and returns how
    // far the content gives way.
    EXPECT_NEAR(pulled, -ScrollRect::RubberDelta(200, 300), 1e-3f);
    Release({360, 700});
    Frames(60);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 0, 0.5f);
    // The normalized position is 1 at the top and 0 at the bottom.
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(ScrollRectTest, AClampedListStopsAtItsEnds) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Press({360, 500});
    MoveTo({360, 700});
    // A clamped list does not give way at all, so the pull of 200 leaves it at 0.
    EXPECT_NEAR(content->GetAnchoredPosition().y, 0, 1e-3f);
    Release({360, 700});
    scroll->SetVerticalNormalizedPosition(0);  // the bottom
    EXPECT_NEAR(content->GetAnchoredPosition().y, 1700, 1e-3f);
}

}  // namespace
