/*
 * Checks the arithmetic that turns anchors, pivot, position and size into a rectangle, and the way
 * back from a moved node to an anchored position. Most expectations are world corners compared
 * with hand-worked numbers, which works because the root element is centred on the origin without
 * turn or scale. Rectangles are mostly read straight after a setter with no frame in between, so
 * they must be up to date on reading. The canvas tests add the scale from reference units to
 * screen pixels.
 */
#include <gtest/gtest.h>

#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace engine;

namespace {

class RectTransformTest : public gui_test::GuiTest {
protected:
    // A root element of 400 x 300 centred on the origin: its rectangle spans (-200, -150) to (200, 150).
    RectTransform* Parent() {
        RectTransform* p = RectTransform::Create("Parent");
        p->SetSizeDelta({400, 300});
        return p;
    }
    // The child's rectangle in the parent's space, read from its world corners.
    static engine::Rect InParent(RectTransform* child) {
        // These are world coordinates, equal to those of the root made by Parent(). For a deeper
        // element the result is therefore still relative to the root, not to its direct parent.
        Vector3 c[4];
        child->GetWorldCorners(c);
        return engine::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
    }
};

void ExpectRect(const engine::Rect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.XMin(), x0, 1e-3f);
    EXPECT_NEAR(r.YMin(), y0, 1e-3f);
    EXPECT_NEAR(r.XMax(), x1, 1e-3f);
    EXPECT_NEAR(r.YMax(), y1, 1e-3f);
}

// One set of layout inputs with the rectangle it must give inside the 400 x 300 parent.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    float x0, y0, x1, y1;  // expected rectangle in the parent's space
};

// The anchors pick a box in the parent, sizeDelta is added to that box's size, and position is the
// offset of the pivot from the matching point of the box. For the top bar the anchors span x -200
// to 200 at y 150. The width is 400 - 40 = 360 and the height 0 + 60, and the pivot, at the middle
// of the top edge, lands on (0, 140), so the bar covers -180 to 180 and 80 to 140. A pivot may lie
// outside: with pivot (2, -1) and size 10 the left edge is 0 - 2 x 10 = -20 and the bottom 0 + 10.
const LayoutCase CASES[] = {
    {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, -50, -25, 50, 25},
    {"top-left point, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, -190, 80, -90, 130},
    {"bottom-right point, centre pivot",
     {1, 0},
     {1, 0},
     {0.5f, 0.5f},
     {-60, 40},
     {100, 50},
     90,
     -135,
     190,
     -85},
    {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, -200, -150, 200, 150},
    {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, -190, -130, 190, 130},
    {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 60}, -180, 80, 180, 140},
    {"stretch, corner pivot, offset", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}, -195, -145, 195, 145},
    {"partial anchors", {0.25f, 0}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, -100, -150, 100, 0},
    {"pivot outside the rectangle", {0.5f, 0.5f}, {0.5f, 0.5f}, {2, -1}, {0, 0}, {10, 10}, -20, 10, -10, 20},
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectangle) {
    RectTransform* parent = Parent();
    for (const LayoutCase& c : CASES) {
        SCOPED_TRACE(c.name);
        // The children pile up under one parent, which is harmless because siblings do not affect
        // each other's rectangles without a layout group.
        RectTransform* child = RectTransform::Create(c.name, parent->GetNode());
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.position);
        ExpectRect(InParent(child), c.x0, c.y0, c.x1, c.y1);
        EXPECT_NEAR(child->GetWidth(), c.x1 - c.x0, 1e-3f);
        EXPECT_NEAR(child->GetHeight(), c.y1 - c.y0, 1e-3f);
        // The position must come back exactly as set, with no rounding from a trip through the
        // node's local position.
        EXPECT_EQ(child->GetAnchoredPosition(), c.position);
    }
}

TEST_F(RectTransformTest, NestedElementsFollowTheirParentWhenItResizes) {
    RectTransform* root = Parent();
    RectTransform* panel = RectTransform::Create("Panel", root->GetNode());
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({-40, -40});
    RectTransform* close = RectTransform::Create("Close", panel->GetNode());
    close->SetAnchors({1, 1}, {1, 1});
    close->SetPivot({1, 1});
    close->SetSizeDelta({50, 50});
    close->SetAnchoredPosition({-10, -10});
    // The panel spans -180 to 180 and -130 to 130. The top right corner of the button is 10 in
    // from there, at (170, 120), and its size of 50 gives the other corner.
    ExpectRect(InParent(close), 120, 70, 170, 120);

    // Only the root changes. The panel becomes 600 - 40 = 560 wide, so its right edge moves from
    // 180 to 280 and the button moves by the same 100.
    root->SetSizeDelta({600, 300});
    ExpectRect(InParent(panel), -280, -130, 280, 130);
    ExpectRect(InParent(close), 220, 70, 270, 120);
    EXPECT_EQ(close->GetAnchoredPosition(), Vector2(-10, -10));
}

TEST_F(RectTransformTest, ChangingAnchorsOrPivotKeepsTheAnchoredPosition) {
    RectTransform* parent = Parent();
    RectTransform* child = RectTransform::Create("Child", parent->GetNode());
    child->SetSizeDelta({100, 100});
    child->SetAnchoredPosition({10, 20});
    // The anchor point moves from the centre to (-200, -150) while the offset (10, 20) stays, so
    // the element itself jumps: its pivot is now at (-190, -130) and the rectangle reaches 50 to
    // each side.
    child->SetAnchors({0, 0}, {0, 0});
    EXPECT_EQ(child->GetAnchoredPosition(), Vector2(10, 20));
    ExpectRect(InParent(child), -240, -180, -140, -80);
    // The pivot point stays at (-190, -130) but is now the bottom left corner, so the rectangle
    // shifts by half its size.
    child->SetPivot({0, 0});
    ExpectRect(InParent(child), -190, -130, -90, -30);
}

TEST_F(RectTransformTest, MovingTheNodeDirectlyMovesTheAnchoredPosition) {
    // Tweens move nodes; the layout must read the move back rather than undo it.
    RectTransform* parent = Parent();
    RectTransform* child = RectTransform::Create("Child", parent->GetNode());
    // The anchor point is the parent's top left corner (-200, 150). Adding (50, -50) gives the
    // local position (-150, 100).
    child->SetAnchors({0, 1}, {0, 1});
    child->SetAnchoredPosition({50, -50});
    Vector3 local = child->GetNode()->GetLocalPosition();
    EXPECT_EQ(local, Vector3(-150, 100, 0));
    // The way back subtracts the anchor point: -140 + 200 = 60 and 90 - 150 = -60. The depth has
    // no anchor and passes through as 5.
    child->GetNode()->SetLocalPosition({-140, 90, 5});
    EXPECT_EQ(child->GetAnchoredPosition3D(), Vector3(60, -60, 5));
    // A frame runs the layout, which must not write the older position over the moved one.
    Frames(1);
    EXPECT_EQ(child->GetNode()->GetLocalPosition(), Vector3(-140, 90, 5));
}

TEST_F(RectTransformTest, RotationAndScaleTurnTheWorldCorners) {
    RectTransform* parent = Parent();
    RectTransform* child = RectTransform::Create("Child", parent->GetNode());
    child->SetSizeDelta({100, 50});
    child->SetLocalEulerAngles({0, 0, 90});
    child->SetLocalScale({2, 2, 1});
    Vector3 c[4];
    child->GetWorldCorners(c);
    // Bottom-left (-50, -25) scaled to (-100, -50), then turned a quarter counter-clockwise.
    EXPECT_NEAR(c[0].x, 50, 1e-3f);
    EXPECT_NEAR(c[0].y, -100, 1e-3f);
    // The opposite corner (50, 25) becomes (100, 50) by scale and (-50, 100) by the turn.
    EXPECT_NEAR(c[2].x, -50, 1e-3f);
    EXPECT_NEAR(c[2].y, 100, 1e-3f);
}

TEST_F(RectTransformTest, InsetFromAParentEdgeAnchorsToThatEdge) {
    RectTransform* parent = Parent();
    RectTransform* child = RectTransform::Create("Child", parent->GetNode());
    child->SetSizeDelta({40, 40});
    // Each call sets one axis and must leave the other alone. The top edge is at 150 - 10 = 140
    // with 60 below it, and the right edge at 200 - 5 = 195 with 80 to its left. The earlier size
    // of 40 is replaced on both axes.
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 60);
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 80);
    ExpectRect(InParent(child), 115, 80, 195, 140);
}

TEST_F(RectTransformTest, ReparentingKeepsTheElementWhereItIs) {
    RectTransform* a = Parent();
    RectTransform* b = RectTransform::Create("B");
    b->SetSizeDelta({100, 100});
    b->GetNode()->SetLocalPosition({300, 0, 0});
    RectTransform* child = RectTransform::Create("Child", a->GetNode());
    child->SetSizeDelta({10, 10});
    child->SetAnchoredPosition({20, 30});
    // The world position is kept, so the anchored position has to change: 20 - 300 = -280 measured
    // from the centre of the new parent.
    child->GetNode()->SetParent(b->GetNode());
    EXPECT_EQ(child->GetNode()->GetPosition(), Vector3(20, 30, 0));
    EXPECT_EQ(child->GetAnchoredPosition(), Vector2(-280, 30));
    b->SetSizeDelta({200, 200});  // a centred point anchor does not move with the size
    EXPECT_EQ(child->GetNode()->GetPosition(), Vector3(20, 30, 0));
}

// A screen size and match setting, with the scale and the canvas size in reference units that they
// must give.
struct ScreenCase {
    Vector2 screen;
    Canvas::ScreenMatchMode mode;
    float match;
    float scale;
    Vector2 canvasSize;
};

// The reference layout is 720 x 1280. Expand takes the smaller of the width and height ratios, so
// that the whole layout fits, and Shrink the larger: 1080 x 2400 has ratios 1.5 and 1.875.
// Matching blends the ratios by powers, not by a plain average: ratios 2 and 1 at 0.5 give the
// square root of 2, not 1.5. The canvas size is the screen size divided by the scale.
TEST_F(RectTransformTest, CanvasScalesTheReferenceLayoutToTheScreen) {
    const ScreenCase cases[] = {
        {{720, 1280}, Canvas::ScreenMatchMode::Expand, 0, 1.0f, {720, 1280}},
        {{1080, 1920}, Canvas::ScreenMatchMode::Expand, 0, 1.5f, {720, 1280}},
        {{1080, 2400}, Canvas::ScreenMatchMode::Expand, 0, 1.5f, {720, 1600}},
        {{1536, 2048}, Canvas::ScreenMatchMode::Expand, 0, 1.6f, {960, 1280}},
        {{1280, 720}, Canvas::ScreenMatchMode::Expand, 0, 0.5625f, {2275.556f, 1280}},
        {{1080, 2400}, Canvas::ScreenMatchMode::Shrink, 0, 1.875f, {576, 1280}},
        {{1440, 1280}, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421f, {1018.23f, 905.097f}},
        {{1440, 1280}, Canvas::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.0f, {1440, 1280}},
    };
    Canvas* canvas = Canvas::Create("Canvas");
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        canvas->SetScreenMatchMode(c.mode);
        canvas->SetMatchWidthOrHeight(c.match);
        canvas->UpdateForScreen(c.screen);
        EXPECT_NEAR(canvas->GetScaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->GetRectTransform()->GetWidth(), c.canvasSize.x, 0.01f);
        EXPECT_NEAR(canvas->GetRectTransform()->GetHeight(), c.canvasSize.y, 0.01f);
    }
}

TEST_F(RectTransformTest, ElementsOfACanvasLandOnTheScreenAtItsScale) {
    Input::SetScreenSize({1080, 2400});
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* button = RectTransform::Create("Button", canvas->GetNode());
    button->SetAnchors({1, 1}, {1, 1});
    button->SetPivot({1, 1});
    button->SetSizeDelta({100, 100});
    button->SetAnchoredPosition({-20, -20});
    Frames(1);
    // Canvas 720 x 1600 at scale 1.5: the top-right corner sits 30 pixels in from both edges.
    engine::Rect r = button->GetScreenRect();
    EXPECT_NEAR(r.x, 900, 1e-2f);
    EXPECT_NEAR(r.y, 30, 1e-2f);
    EXPECT_NEAR(r.width, 150, 1e-2f);
    EXPECT_NEAR(r.height, 150, 1e-2f);
    Vector2 local;
    // The point is the middle of the button on the screen, 75 pixels from its top right corner on
    // both axes. Local coordinates start at the pivot, count in canvas units and have y pointing
    // up, so 75 / 1.5 gives -50 on each axis.
    ASSERT_TRUE(button->ScreenPointToLocalPoint({975, 105}, local));
    EXPECT_NEAR(local.x, -50, 1e-3f);
    EXPECT_NEAR(local.y, -50, 1e-3f);

    // The window turns: the same layout follows at once.
    Input::SetScreenSize({720, 1280});
    // The scale is now 1, so the same offset of 20 units is 20 pixels and the left edge is 720 -
    // 20 - 100 = 600.
    Frames(1);
    r = button->GetScreenRect();
    EXPECT_NEAR(r.x, 600, 1e-2f);
    EXPECT_NEAR(r.y, 20, 1e-2f);
}

}  // namespace
