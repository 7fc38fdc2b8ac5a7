/*
 * Drives toggles, sliders and buttons on a canvas with simulated presses, moves and taps, then
 * checks their values, the events they raised and the tints of their images. The fixture builds a
 * fresh canvas before a test body runs, and its helpers attach listeners that append new values to
 * vectors owned by the test, so an empty or unchanged vector proves that no event was raised.
 * Tints fade over time, so frames are run before a colour is read. Pointer positions are screen
 * pixels, with the canvas centre at (360, 640).
 */
#include <gtest/gtest.h>

#include "engine/automation/AutomationServer.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/EventTrigger.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/ToggleGroup.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace engine;

namespace {

class WidgetTest : public gui_test::GuiTest {
protected:
    void SetUp() override {
        // The base setup comes first, because the canvas is created inside the environment it
        // prepares.
        GuiTest::SetUp();
        canvas = Canvas::Create("Canvas");
    }
    Toggle* ToggleAt(const std::string& name, Vector2 position, std::vector<bool>* changes) {
        UIImage* background = ImageAt(canvas->GetNode(), name, {80, 80}, position);
        auto* toggle = background->GetNode()->AddComponent<Toggle>();
        UIImage* check = ImageAt(background->GetNode(), "Check", {60, 60});
        toggle->SetGraphic(check);
        // The listener keeps the pointer, not a copy, so the vector must outlive the last change
        // of the toggle. A null pointer means no listener is attached.
        if (changes) toggle->OnValueChanged().AddListener([changes](bool on) { changes->push_back(on); });
        return toggle;
    }
    // A slider 400 units wide centred on the screen, with a fill and a handle.
    Slider* SliderAt(std::vector<float>* changes) {
        UIImage* track = ImageAt(canvas->GetNode(), "Slider", {400, 40});
        auto* slider = track->GetNode()->AddComponent<Slider>();
        RectTransform* fillArea = Rect(track->GetNode(), "Fill Area", {0, 0});
        // Both areas are stretched over the track, so an anchor fraction inside them is also a
        // fraction of the track's width.
        fillArea->Stretch();
        UIImage* fill = ImageAt(fillArea->GetNode(), "Fill", {0, 0});
        // The fill lies over the track. Taking it out of raycasts leaves the track and the handle
        // to receive the pointer.
        fill->SetRaycastTarget(false);
        RectTransform* handleArea = Rect(track->GetNode(), "Handle Area", {0, 0});
        handleArea->Stretch();
        UIImage* handle = ImageAt(handleArea->GetNode(), "Handle", {40, 40});
        slider->SetFillRect(fill->GetRectTransform());
        slider->SetHandleRect(handle->GetRectTransform());
        // A zero size delta lets the anchors alone decide the extent of the fill. The handle keeps
        // a width of 40 around its anchor, which is what the drag test grabs.
        slider->GetFillRect()->SetSizeDelta({0, 0});
        slider->GetHandleRect()->SetSizeDelta({40, 0});
        if (changes) slider->OnValueChanged().AddListener([changes](float v) { changes->push_back(v); });
        return slider;
    }
    Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, ATapFlipsAToggleAndRaisesItsValue) {
    std::vector<bool> changes;
    Toggle* toggle = ToggleAt("Sound", {}, &changes);
    Tap({360, 640});
    Tap({360, 640});
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // The silent setter changes the state without an event, so the SetIsOn(true) that follows
    // finds nothing to change and the count stays at the two events from the taps.
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);  // no change, no event
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(toggle->IsOn());

    // The check mark shows the state once its short fade is over.
    Frames(20);
    EXPECT_FLOAT_EQ(toggle->GetGraphic()->GetTintColor().a, 1.0f);
    toggle->SetIsOn(false);
    Frames(20);
    EXPECT_FLOAT_EQ(toggle->GetGraphic()->GetTintColor().a, 0.0f);

    toggle->SetInteractable(false);
    Tap({360, 640});
    // The automation message obeys the same rule as a pointer: it is ignored while the toggle is
    // not interactable, and flips it from off to on once it is again.
    toggle->GetNode()->SendMessage("AutomationClick");
    EXPECT_FALSE(toggle->IsOn());
    toggle->SetInteractable(true);
    toggle->GetNode()->SendMessage("AutomationClick");
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(WidgetTest, TogglesInAGroupKeepOneOn) {
    auto* group = canvas->GetNode()->AddComponent<ToggleGroup>();
    std::vector<bool> a, b, c;
    Toggle* ta = ToggleAt("A", {-150, 0}, &a);
    Toggle* tb = ToggleAt("B", {0, 0}, &b);
    Toggle* tc = ToggleAt("C", {150, 0}, &c);
    for (Toggle* t : {ta, tb, tc})
        t->SetGroup(group);
    // All three toggles start off, so the group must turn one on, and it picks A. That also raises
    // A's event, which is the leading true in the {true, false} checked after B is tapped.
    group->EnsureValidState();
    EXPECT_TRUE(ta->IsOn());

    Tap(CentreOf(RectTransform::Of(tb->GetNode())));
    EXPECT_FALSE(ta->IsOn());
    EXPECT_TRUE(tb->IsOn());
    EXPECT_EQ(a, (std::vector<bool>{true, false}));
    EXPECT_EQ(b, (std::vector<bool>{true}));

    // Tapping the one that is on cannot leave the group with none.
    Tap(CentreOf(RectTransform::Of(tb->GetNode())));
    EXPECT_TRUE(tb->IsOn());
    EXPECT_EQ(b.size(), 1u);

    // Once switching off is allowed, the same tap that was refused above turns B off and leaves
    // the group with none on. C was never touched, so its vector stays empty.
    group->SetAllowSwitchOff(true);
    Tap(CentreOf(RectTransform::Of(tb->GetNode())));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_TRUE(c.empty());
}

TEST_F(WidgetTest, PressingASliderTrackSetsTheValueThere) {
    std::vector<float> changes;
    Slider* slider = SliderAt(&changes);
    slider->SetMinValue(0);
    slider->SetMaxValue(5);
    // The track spans x 160 to 560 on the 720-pixel screen.
    Tap({160 + 400 * 0.75f, 640});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(slider->GetValue(), 3.75f, 1e-3f);
    EXPECT_NEAR(slider->GetFillRect()->GetAnchorMax().x, 0.75f, 1e-4f);
    EXPECT_NEAR(slider->GetHandleRect()->GetAnchorMin().x, 0.75f, 1e-4f);

    // Turning on whole numbers rounds the current value at once, from 3.75 to 4, without waiting
    // for the next input.
    slider->SetWholeNumbers(true);
    EXPECT_EQ(slider->GetValue(), 4.0f);
    Tap({160 + 400 * 0.3f, 640});
    EXPECT_EQ(slider->GetValue(), 2.0f);  // 1.5 rounds to 2
    Tap({100, 640});                      // off the track's left end: not on the slider at all
    EXPECT_EQ(slider->GetValue(), 2.0f);
}

TEST_F(WidgetTest, DraggingASliderFollowsThePointerWithoutAThreshold) {
    std::vector<float> changes;
    Slider* slider = SliderAt(&changes);
    slider->SetValue(0.5f);
    // SetValue raises an event too, so the record is emptied to leave just what the pointer
    // causes.
    changes.clear();
    // Grabbed on the handle (its centre at x 360): no jump at the press.
    Press({365, 640});
    EXPECT_TRUE(changes.empty());
    MoveTo({367, 640});
    // The press was 5 pixels right of the handle's centre and that offset is kept: (367 - 5 - 160)
    // / 400 = 0.505. A move of 2 pixels is already enough to change the value.
    EXPECT_NEAR(slider->GetValue(), 0.505f, 1e-3f);
    MoveTo({800, 640});  // beyond the end
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    Release({800, 640});
    size_t count = changes.size();
    slider->SetValue(7);  // clamped to the maximum it already has
    EXPECT_EQ(changes.size(), count);
}

TEST_F(WidgetTest, ASliderThatTakesNoInputKeepsItsValue) {
    std::vector<float> changes;
    Slider* slider = SliderAt(&changes);
    slider->SetInteractable(false);
    // A tap and a full drag are both tried, since either could move an interactable slider away
    // from its starting value of 0.
    Tap({500, 640});
    Press({360, 640});
    MoveTo({500, 640});
    Release({500, 640});
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(slider->GetValue(), 0.0f);
}

TEST_F(WidgetTest, AButtonTintsItsImageWhilePressed) {
    Button* button = ButtonAt(canvas->GetNode(), "Button", {200, 100}, {}, nullptr);
    UIImage* image = button->GetNode()->GetComponent<UIImage>();
    Press({360, 640});
    Frames(10);
    EXPECT_EQ(image->GetTintColor(), button->GetColors().pressed);
    Release({360, 640});
    Frames(10);
    EXPECT_EQ(image->GetTintColor(), button->GetColors().normal);
    // The group sits on the button's own node. Disabling it must reach the button and change its
    // tint, although the button's own interactable flag is not touched.
    button->GetNode()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Frames(10);
    EXPECT_EQ(image->GetTintColor(), button->GetColors().disabled);
}

TEST_F(WidgetTest, AListenerThatDestroysItsButtonStopsTheRestQuietly) {
    int second = 0;
    Button* button = ButtonAt(canvas->GetNode(), "Button", {100, 100}, {}, nullptr);
    // The node is fetched before the click and captured by value, so the first listener does not
    // depend on the button it destroys. The event must then notice that its owner is gone and skip
    // the second listener.
    Node* node = button->GetNode();
    button->OnClick().AddListener([node] { Object::DestroyImmediate(node); });
    button->OnClick().AddListener([&] { ++second; });
    Tap({360, 640});
    EXPECT_EQ(second, 0);
}

TEST_F(WidgetTest, TheAutomationProtocolReadsLabelsAndWidgets) {
    Button* button = ButtonAt(canvas->GetNode(), "Play", {200, 80}, {}, nullptr);
    Text* label = RectTransform::Create("Label", button->GetNode())->GetNode()->AddComponent<Text>();
    label->SetText("PLAY");
    Toggle* toggle = ToggleAt("Sound", {0, 200}, nullptr);
    toggle->SetIsOn(true);
    // The text is reported for the node that carries the Text component. The button above it is
    // described as interactable but does not take over its child's label.
    AutomationServer::Json info = AutomationServer::DescribeNode(*label->GetNode());
    EXPECT_EQ(info["text"], "PLAY");
    info = AutomationServer::DescribeNode(*button->GetNode());
    EXPECT_EQ(info["interactable"], true);
    EXPECT_FALSE(info.contains("text"));
    info = AutomationServer::DescribeNode(*toggle->GetNode());
    EXPECT_EQ(info["isOn"], true);

    // A plain element that relays its taps takes the automation click as a tap at its centre.
    UIImage* area = ImageAt(canvas->GetNode(), "Area", {100, 100}, {0, -300});
    Vector2 at;
    area->GetNode()->AddComponent<EventTrigger>()->OnClick().AddListener(
        [&](PointerEventData& d) { at = d.position; });
    // SendMessage returns the number of receivers, here the one trigger. Layout y grows upwards
    // and screen y downwards, so an offset of -300 gives 640 + 300 = 940.
    EXPECT_EQ(area->GetNode()->SendMessage("AutomationClick"), 1);
    EXPECT_EQ(at, Vector2(360, 940));
}

}  // namespace
