/*
 * Builds small UI scenes on one canvas, posts pointer input at chosen pixels and checks who
 * received it. Each helper gesture also runs the engine, so a test can read its click counters and
 * the world's event list right afterwards. That list covers the latest frame only, so it has to be
 * read before the next gesture. The scenes vary what decides a hit: drawing order, groups, raycast
 * flags, clipping, and whether a press has become a drag.
 */
#include <gtest/gtest.h>

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/DragHandler.h"
#include "engine/gui/PointerEventData.h"
#include "engine/gui/RectMask.h"
#include "engine/gui/ScrollRect.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace engine;

namespace {

class EventSystemTest : public gui_test::GuiTest {
protected:
    // The base goes first because it sets the screen size and registers the UI systems that the
    // canvas is used with.
    void SetUp() override {
        GuiTest::SetUp();
        canvas = Canvas::Create("Canvas");
    }
    // Types of the world's events this frame.
    std::vector<PointerEvent::Type> WorldTypes() const {
        std::vector<PointerEvent::Type> out;
        for (const PointerEvent& e : events.WorldPointerEvents())
            out.push_back(e.type);
        return out;
    }
    // A full-screen element over everything so far, as a popup's dimmed background.
    UIImage* Overlay(const std::string& name = "Overlay") {
        // The zero size does not last: Stretch then fits the element to the canvas. Being created
        // last makes it the front sibling.
        UIImage* overlay = ImageAt(canvas->GetNode(), name, {0, 0});
        overlay->GetRectTransform()->Stretch();
        // Fully transparent, yet the tests expect it to stop taps: visibility does not decide what
        // is hit.
        overlay->SetColor(Color(0, 0, 0, 0));
        return overlay;
    }

    Canvas* canvas = nullptr;
    // Compared as a whole list, so the order counts and an extra Move would fail the test too.
    const std::vector<PointerEvent::Type> TAP{PointerEvent::Type::Down, PointerEvent::Type::Up};
};

TEST_F(EventSystemTest, ATapOverNoUIReachesTheWorld) {
    Tap({360, 640});
    EXPECT_EQ(WorldTypes(), TAP);
    EXPECT_FALSE(events.IsPointerOverUI({360, 640}));
}

TEST_F(EventSystemTest, AnOverlayInFrontKeepsThePointerFromTheWorld) {
    UIImage* overlay = Overlay();
    Tap({360, 640});
    EXPECT_TRUE(WorldTypes().empty());
    EXPECT_TRUE(events.IsPointerOverUI({10, 10}));

    // The same overlay in a group that lets the pointer through stops nothing.
    overlay->GetNode()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Tap({360, 640});
    EXPECT_EQ(WorldTypes(), TAP);

    // A decoration that catches no hits is no overlay either.
    overlay->GetNode()->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    // The group blocks again by now, so only the image's own flag can let this tap through.
    overlay->SetRaycastTarget(false);
    Tap({360, 640});
    EXPECT_EQ(WorldTypes(), TAP);
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockAppliesToEverythingBelowIt) {
    RectTransform* panel = Rect(canvas->GetNode(), "Panel", {400, 400});
    auto* group = panel->GetNode()->AddComponent<CanvasGroup>();
    // The group sits on the panel while the tap lands on its child, so the setting has to be
    // inherited to have an effect.
    group->SetBlocksRaycasts(false);
    int clicks = 0;
    Button* button = ButtonAt(panel->GetNode(), "Button", {200, 100}, {}, &clicks);
    Tap(CentreOf(button->GetNode()->GetComponent<RectTransform>()));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(WorldTypes(), TAP);
}

TEST_F(EventSystemTest, AButtonTakesItsClickAndTheWorldNothing) {
    int clicks = 0;
    Button* button = ButtonAt(canvas->GetNode(), "Button", {200, 100}, {0, 200}, &clicks);
    Vector2 p = CentreOf(RectTransform::Of(button->GetNode()));
    Tap(p);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(WorldTypes().empty());
    // Beside it, the world.
    Tap({p.x + 150, p.y});
    // The button is 200 wide, so 150 from its centre is 50 pixels past its edge and the counter
    // stays at 1.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(WorldTypes(), TAP);
}

TEST_F(EventSystemTest, ANonInteractableButtonSwallowsNothingAndFiresNothing) {
    int back = 0, front = 0;
    ButtonAt(canvas->GetNode(), "Back", {300, 300}, {}, &back);
    Button* frontButton = ButtonAt(canvas->GetNode(), "Front", {100, 100}, {}, &front);
    frontButton->SetInteractable(false);
    Tap({360, 640});
    EXPECT_EQ(front, 0);
    EXPECT_EQ(back, 1);  // the press went through to the button behind

    // Over the world, the pointer reaches the table.
    Button* alone = ButtonAt(canvas->GetNode(), "Alone", {100, 100}, {0, -400}, &front);
    // Its centre is at y = 640 + 400 = 1040, well below "Back", which ends at 790, so no other
    // button can take the press.
    alone->SetInteractable(false);
    Tap(CentreOf(RectTransform::Of(alone->GetNode())));
    EXPECT_EQ(front, 0);
    EXPECT_EQ(WorldTypes(), TAP);

    // A group that makes its widgets non-interactable does the same; the automation click too.
    alone->SetInteractable(true);
    // The button's own flag is on again, which leaves the group as the only reason to refuse the
    // click.
    alone->GetNode()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap(CentreOf(RectTransform::Of(alone->GetNode())));
    // The call returns 1 just as for a usable button, so the refusal shows only in the unchanged
    // counter.
    EXPECT_EQ(alone->GetNode()->SendMessage("AutomationClick"), 1);
    EXPECT_EQ(front, 0);
}

TEST_F(EventSystemTest, SiblingOrderIsDrawingOrderAndDecidesWhoIsHit) {
    int a = 0, b = 0;
    Button* first = ButtonAt(canvas->GetNode(), "A", {200, 200}, {}, &a);
    ButtonAt(canvas->GetNode(), "B", {200, 200}, {}, &b);
    Tap({360, 640});
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    // Both buttons cover the same pixels, so this reordering alone moves the next click from B to
    // A.
    first->GetNode()->SetAsLastSibling();
    Tap({360, 640});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, AHigherSortOrderCanvasIsInFront) {
    int low = 0, high = 0;
    Canvas* top = Canvas::Create("Popups", 10);
    ButtonAt(top->GetNode(), "High", {200, 200}, {}, &high);
    ButtonAt(canvas->GetNode(), "Low", {200, 200}, {}, &low);  // made later, but on the lower canvas
    Tap({360, 640});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}

TEST_F(EventSystemTest, AClickNeedsDownAndUpOnTheSameElement) {
    int a = 0, b = 0;
    ButtonAt(canvas->GetNode(), "A", {100, 100}, {-200, 0}, &a);
    ButtonAt(canvas->GetNode(), "B", {100, 100}, {200, 0}, &b);
    // A spans x 110 to 210 and B 510 to 610, so the press lands inside A and the release inside B.
    Press({160, 640});
    Release({560, 640});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(WorldTypes().empty());  // the press belonged to the UI to the end
}

TEST_F(EventSystemTest, APressHeldByTheWorldStaysTheWorlds) {
    int clicks = 0;
    ButtonAt(canvas->GetNode(), "Button", {100, 100}, {}, &clicks);
    // The button spans y 590 to 690, so this press starts on the world, and the release at 640
    // ends over the button.
    Press({360, 1000});
    EXPECT_EQ(WorldTypes(), std::vector<PointerEvent::Type>{PointerEvent::Type::Down});
    MoveTo({360, 640});
    Release({360, 640});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(WorldTypes(), std::vector<PointerEvent::Type>{PointerEvent::Type::Up});
}

// Counts the drag calls an element gets.
class DragCounter : public Component, public DragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& d) override {
        ++drags;
        // The sum shows whether movement is lost: the move that crosses the threshold must arrive
        // in full, not just the part beyond it.
        total += d.delta;
    }
    void OnEndDrag(PointerEventData&) override { ++ends; }
    int begins = 0, drags = 0, ends = 0;
    Vector2 total;
};

TEST_F(EventSystemTest, MovingPastTheDragThresholdTurnsAPressIntoADrag) {
    events.SetDragThreshold(10);
    struct Case {
        float move;
        bool click;
        bool drag;
    };
    // With a threshold of 10, a move of 9 is still a click and exactly 10 is already a drag.
    const Case cases[] = {{0, true, false}, {9, true, false}, {10, false, true}, {60, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        int clicks = 0;
        RectTransform* panel = Rect(canvas->GetNode(), "Panel", {400, 400});
        // The press lands on the button, but the drag is expected at the panel, its parent.
        auto* counter = panel->GetNode()->AddComponent<DragCounter>();
        ButtonAt(panel->GetNode(), "Button", {200, 200}, {}, &clicks);
        Press({360, 640});
        MoveTo({360, 640 + c.move});
        // Even the longest move ends at y = 700, inside the button's 540 to 740, so a missing
        // click comes from the drag and not from leaving the button.
        Release({360, 640 + c.move});
        EXPECT_EQ(clicks, c.click ? 1 : 0);
        EXPECT_EQ(counter->begins, c.drag ? 1 : 0);
        EXPECT_EQ(counter->ends, c.drag ? 1 : 0);
        if (c.drag) {
            EXPECT_EQ(counter->total, Vector2(0, c.move));
        }
        // The button's listener holds the address of this round's clicks, so the button must go
        // before that variable does. It also leaves the next round a bare canvas.
        Object::DestroyImmediate(panel->GetNode());
    }
}

TEST_F(EventSystemTest, AButtonPressTurnedIntoADragIsReleasedNotClicked) {
    events.SetDragThreshold(10);
    int clicks = 0;
    RectTransform* list = Rect(canvas->GetNode(), "List", {400, 400});
    list->GetNode()->AddComponent<DragCounter>();
    Button* button = ButtonAt(list->GetNode(), "Row", {400, 100}, {}, &clicks);
    Press({360, 640});
    EXPECT_TRUE(button->IsPressed());
    MoveTo({360, 700});
    EXPECT_FALSE(button->IsPressed());
    // Coming back to the exact press point does not undo the drag, so the release still gives no
    // click.
    MoveTo({360, 640});
    Release({360, 640});
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ElementsClippedAwayByAViewportAreNotHit) {
    // Spans y 540 to 740 on screen. Anchored y grows upwards and screen y downwards, so "Edge" at
    // -120 is centred on 760 and spans 710 to 810.
    RectTransform* viewport = Rect(canvas->GetNode(), "Viewport", {400, 200});
    viewport->GetNode()->AddComponent<RectMask>();
    int clicks = 0;
    ButtonAt(viewport->GetNode(), "Below", {400, 100}, {0, -200}, &clicks);  // wholly below the viewport
    ButtonAt(viewport->GetNode(), "Edge", {400, 100}, {0, -120}, &clicks);   // half inside
    Tap({360, 640 + 200});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(WorldTypes(), TAP);
    Tap({360, 640 + 140});  // the hidden half of "Edge"
    EXPECT_EQ(clicks, 0);
    Tap({360, 640 + 80});  // its visible half
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AutomationClickWorksButtonsLikeATap) {
    int clicks = 0;
    Button* button = ButtonAt(canvas->GetNode(), "Button", {100, 100}, {}, &clicks);
    EXPECT_EQ(button->GetNode()->SendMessage("AutomationClick"), 1);
    // No frame has run since the message was sent, so the click must happen within the call
    // itself.
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    button->GetNode()->SendMessage("AutomationClick");
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AHandlerDestroyingItsElementMidEventIsSafe) {
    int clicks = 0;
    Button* button = ButtonAt(canvas->GetNode(), "Button", {100, 100}, {}, &clicks);
    Node* node = button->GetNode();
    button->OnClick().AddListener([node] { Object::DestroyImmediate(node); });
    // Both taps are queued before a single frame, so the second is handled after the first one's
    // listener has destroyed the button.
    Input::PostTap({360, 640});
    Input::PostTap({360, 640});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(WorldTypes(), TAP);  // the second tap found nothing there
}

}  // namespace
